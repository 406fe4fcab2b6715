/*
 * Shows the characters of a text in a table, with a count above it and a button that copies the
 * table. ShowText refills the model and rewrites the summary from it; CopyTable reads the same
 * model, so the clipboard gets what was last shown.
 */
#include "char_table_dialog.h"

#include "char_table_model.h"
#include "cp932_line_edit.h"

#include "quillan/char_table_text.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace quillan {

// Everything created here has the dialog as its parent, which deletes it; that includes the model,
// since a view does not take ownership of the model it is given.
CharTableDialog::CharTableDialog(QWidget* owner)
    : QDialog(owner), model_(new CharTableModel(this)), table_(new QTableView(this)),
      summary_(new QLabel(this)), copy_(new QPushButton(QString::fromUtf8("コピー"), this)) {
    setObjectName("CharTableDialog");
    setWindowTitle(QString::fromUtf8("文字ごとのコード"));
    table_->setObjectName("charTable");
    table_->setModel(model_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setWordWrap(false);
    // Rows of one fixed height: a view over many thousands of rows then measures none of them.
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The height comes from the dialog's font at construction, plus 6 pixels of room.
    table_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    table_->horizontalHeader()->setStretchLastSection(true);
    summary_->setObjectName("summary");
    copy_->setObjectName("copyButton");

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The action role leaves the dialog open after a click, whereas Close carries the reject role
    // and ends it.
    buttons->addButton(copy_, QDialogButtonBox::ActionRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(copy_, &QPushButton::clicked, this, &CharTableDialog::CopyTable);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary_);
    layout->addWidget(table_);
    layout->addWidget(buttons);
    resize(560, 360);
}

void CharTableDialog::ShowText(const QString& text) {
    model_->SetText(TextToCp932(text).bytes);
    // Taken after SetText, so that both counts describe the new text.
    const auto& chars = model_->Chars();
    const auto outside = std::count_if(
        chars.begin(), chars.end(), [](const CharInfo& info) { return !FanucCanShow(info.set); });
    QString summary = QString::fromUtf8("%1 文字").arg(chars.size());
    // The second part of the summary appears only if at least one character fails the check.
    if (outside > 0) {
        summary +=
            QString::fromUtf8("、うちファナックで表示できない文字 (JIS X 0208 の外の全角文字) %1")
                .arg(outside);
    }
    summary_->setText(summary);
}

void CharTableDialog::CopyTable() {
    // Copies every row as tab-separated text, whatever is selected in the table.
    QApplication::clipboard()->setText(QString::fromStdString(CharTableTsv(model_->Chars())));
}

} // namespace quillan
