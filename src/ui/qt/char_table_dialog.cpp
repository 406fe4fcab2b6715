#include "char_table_dialog.h"

#include "char_table_model.h"

#include "quillan/ui/texts.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace quillan {

CharTableDialog::CharTableDialog(QWidget* owner)
    : QDialog(owner), model_(new CharTableItemModel(this)), table_(new QTableView(this)),
      summary_(new QLabel(this)),
      copy_(new QPushButton(
          QString::fromUtf8(ui::text::kCopy.data(), static_cast<qsizetype>(ui::text::kCopy.size())),
          this)) {
    setObjectName("CharTableDialog");
    setWindowTitle(QString::fromUtf8(ui::text::kCharTableTitle.data(),
                                     static_cast<qsizetype>(ui::text::kCharTableTitle.size())));
    table_->setObjectName("charTable");
    table_->setModel(model_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setWordWrap(false);
    // Rows of one fixed height: a view over many thousands of rows then measures none of them.
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    table_->horizontalHeader()->setStretchLastSection(true);
    summary_->setObjectName("summary");
    copy_->setObjectName("copyButton");

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->addButton(copy_, QDialogButtonBox::ActionRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(copy_, &QPushButton::clicked, this, &CharTableDialog::CopyTable);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary_);
    layout->addWidget(table_);
    layout->addWidget(buttons);
    resize(560, 360);
}

void CharTableDialog::ShowTable(const ui::CharTableModel& table) {
    model_->SetTable(table);
    summary_->setText(QString::fromStdString(table.Summary()));
}

void CharTableDialog::CopyTable() {
    if (const ui::CharTableModel* table = model_->Table())
        QApplication::clipboard()->setText(QString::fromStdString(table->Tsv()));
}

} // namespace quillan
