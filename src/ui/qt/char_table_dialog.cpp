/*
 * Builds the widgets once and then serves as the view of presenter_: the copy button and the copy
 * shortcut call the presenter, which reaches the widgets through the overrides below. Column
 * widths take two steps: the constructor measures them into columnWidths_ and sizes the window to
 * fit, and the first SetRows applies them. The model, the table view and the other widgets are
 * children of the dialog, so Qt deletes them with it.
 */
#include "char_table_dialog.h"

#include "row_table_model.h"

#include "quillan/ui/char_table.h"
#include "quillan/ui/texts.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <string>
#include <vector>

namespace quillan {

CharTableDialog::CharTableDialog(QWidget* owner)
    : QDialog(owner), model_(new RowTableItemModel(this)), table_(new QTableView(this)),
      summary_(new QLabel(this)),
      copy_(new QPushButton(
          QString::fromUtf8(ui::text::kCopy.data(), static_cast<qsizetype>(ui::text::kCopy.size())),
          this)) {
    // A window of its own, not a dialog on top of the main window: either comes to the front.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setObjectName("CharTableDialog");
    setWindowTitle(QString::fromUtf8(ui::text::kCharTableTitle.data(),
                                     static_cast<qsizetype>(ui::text::kCharTableTitle.size())));
    table_->setObjectName("charTable");
    // Setting the model also gives the view its selection model, which SelectedRows() reads.
    table_->setModel(model_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setWordWrap(false);
    // Rows of one fixed height: a view over many thousands of rows then measures none of them.
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // When the user widens the window, the last column takes the spare width.
    table_->horizontalHeader()->setStretchLastSection(true);
    summary_->setObjectName("summary");
    copy_->setObjectName("copyButton");

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->addButton(copy_, QDialogButtonBox::ActionRole);
    // Close emits rejected(), and reject() only hides the window, so the same dialog can be opened
    // again with its column widths kept.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(copy_, &QPushButton::clicked, this, [this] { presenter_.CopyClicked(); });
    // Ctrl+C copies the selected rows whole, not the one cell a table view copies.
    auto* copyRows = new QShortcut(QKeySequence::Copy, table_);
    // The shortcut fires only while the table itself has the focus, so it leaves the copy key
    // alone elsewhere in the window.
    copyRows->setContext(Qt::WidgetShortcut);
    connect(copyRows, &QShortcut::activated, this, [this] { presenter_.CopyKeyPressed(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary_);
    layout->addWidget(table_);
    layout->addWidget(buttons);
    // At its first size every column shows whole, at any font size.
    const QFontMetrics metrics(table_->font());
    constexpr int kCellPadding = 16;
    // Seven digits leave room for row numbers up to 9999999.
    int width = metrics.horizontalAdvance(QString("0000000")) + kCellPadding; // row numbers
    for (int column = 0; column < static_cast<int>(kCharTableColumns); ++column) {
        // The wider of the header and the widest cell decides: at 40 and 55 pixels the column gets
        // 55 + 16 = 71.
        int cell = 0;
        for (const std::string_view text :
             {ui::CharTableModel::Header(static_cast<std::size_t>(column)),
              ui::CharTableModel::WidestCell(static_cast<std::size_t>(column))}) {
            cell = std::max(cell, metrics.horizontalAdvance(QString::fromUtf8(
                                      text.data(), static_cast<qsizetype>(text.size()))));
        }
        // Pushed in column order, since SetRows uses the position in this list as the column
        // number.
        columnWidths_.push_back(cell + kCellPadding);
        width += cell + kCellPadding;
    }
    // Without room for the scroll bar and the frame on both sides, the columns would not quite fit
    // the view.
    width += table_->verticalScrollBar()->sizeHint().width() + 2 * table_->frameWidth();
    const QMargins margins = layout->contentsMargins();
    resize(width + margins.left() + margins.right(), 360);
}

// Runs for each new table, but the widths are set only the first time.
void CharTableDialog::SetRows(const ui::CharTableModel& table) {
    model_->SetTable(table);
    // The columns exist from the first table on; the user's widths stay after that.
    if (!columnsSized_) {
        columnsSized_ = true;
        for (std::size_t column = 0; column < columnWidths_.size(); ++column)
            table_->horizontalHeader()->resizeSection(static_cast<int>(column),
                                                      columnWidths_[column]);
    }
}

void CharTableDialog::SetSummary(std::string_view summary) {
    summary_->setText(QString::fromUtf8(summary.data(), static_cast<qsizetype>(summary.size())));
}

void CharTableDialog::ClearSelection() {
    table_->clearSelection();
}

// show() does nothing for a window that is already open, so raise() and activateWindow() bring
// that one to the front.
void CharTableDialog::ShowWithFocusInList() {
    show();
    raise();
    activateWindow();
    table_->setFocus();
}

// Gives each fully selected row once, and nothing when no row is selected. Qt does not promise
// top-to-bottom order here, so a caller must not count on it.
std::vector<std::size_t> CharTableDialog::SelectedRows() const {
    std::vector<std::size_t> rows;
    for (const QModelIndex& index : table_->selectionModel()->selectedRows())
        rows.push_back(static_cast<std::size_t>(index.row()));
    return rows;
}

// QClipboard::setText reports nothing: the clipboard read back tells whether it took the text.
ui::ClipboardCopy CharTableDialog::PutClipboardText(std::string_view text) {
    const QString copied = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    QApplication::clipboard()->setText(copied);
    return ui::CopiedUnlessRefused(QApplication::clipboard()->text() == copied);
}

// Blocks until the user closes the box, which is why the box can live on the stack; other events
// are still handled meanwhile.
void CharTableDialog::ShowFailure(std::string_view message) {
    QMessageBox box(QMessageBox::Warning, windowTitle(),
                    QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size())),
                    QMessageBox::Ok, this);
    box.setObjectName("FailureBox");
    box.exec();
}

} // namespace quillan
