#include "message_table_dialog.h"

#include "row_table_model.h"

#include "quillan/error.h"
#include "quillan/ui/texts.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

#include <limits>

namespace quillan {

namespace {

QString Qt(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

} // namespace

MessageTableDialog::MessageTableDialog(QWidget* owner)
    : QDialog(owner), model_(new RowTableItemModel(this)), view_(new QTableView(this)),
      summary_(new QLabel(this)), limit_(new QSpinBox(this)),
      open_(new QPushButton(Qt(ui::text::kOpenFile), this)),
      paste_(new QPushButton(Qt(ui::text::kPasteLines), this)),
      copy_(new QPushButton(Qt(ui::text::kCopyAll), this)),
      save_(new QPushButton(Qt(ui::text::kSaveAs), this)) {
    // A window of its own, not a dialog on top of the main window: either comes to the front.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setObjectName("MessageTableDialog");
    setWindowTitle(Qt(ui::text::kMessageTableTitle));
    setAcceptDrops(true);
    view_->setObjectName("messageTable");
    view_->setModel(model_);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setWordWrap(false);
    // Rows of one fixed height: ten thousand lines open and scroll without measuring each.
    view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    view_->verticalHeader()->hide();
    view_->horizontalHeader()->setStretchLastSection(true);
    summary_->setObjectName("summary");
    limit_->setObjectName("limit");
    limit_->setRange(0, std::numeric_limits<std::int32_t>::max());
    limit_->setSpecialValueText("-"); // 0: no limit
    open_->setObjectName("openButton");
    paste_->setObjectName("pasteButton");
    copy_->setObjectName("copyAllButton");
    save_->setObjectName("saveButton");
    for (QPushButton* button : {open_, paste_, copy_, save_})
        button->setAutoDefault(false);

    auto* tools = new QHBoxLayout;
    tools->addWidget(open_);
    tools->addWidget(paste_);
    tools->addStretch();
    tools->addWidget(new QLabel(Qt(ui::text::kLimitLabel), this));
    tools->addWidget(limit_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->addButton(copy_, QDialogButtonBox::ActionRole);
    buttons->addButton(save_, QDialogButtonBox::ActionRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(summary_);
    layout->addWidget(view_);
    layout->addWidget(buttons);
    resize(760, 420);

    connect(open_, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getOpenFileName(this, Qt(ui::text::kOpenFile));
        if (!path.isEmpty()) OpenFile(path);
    });
    connect(paste_, &QPushButton::clicked, this,
            [this] { LoadText(QApplication::clipboard()->text()); });
    connect(copy_, &QPushButton::clicked, this, &MessageTableDialog::CopyAll);
    connect(save_, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getSaveFileName(this, Qt(ui::text::kSaveAs));
        if (!path.isEmpty()) SaveAs(path);
    });

    // The limit the settings file keeps; a change is kept at once.
    const std::optional<std::size_t> kept = table_.TakeKeptLimit();
    limit_->setValue(kept ? static_cast<int>(*kept) : 0);
    connect(limit_, &QSpinBox::valueChanged, this, &MessageTableDialog::SetLimit);
    Refresh();
}

// The view goes before the table it shows: the dialog's children would outlive its members.
MessageTableDialog::~MessageTableDialog() {
    delete view_;
}

void MessageTableDialog::OpenFile(const QString& path) {
    const std::string failure = table_.Open(path.toStdString());
    if (!failure.empty()) ShowFailure(failure);
    Refresh();
}

void MessageTableDialog::LoadText(const QString& lines) {
    table_.Load(lines.toStdString());
    Refresh();
}

void MessageTableDialog::SaveAs(const QString& path) {
    const std::string failure = table_.SaveAs(path.toStdString());
    if (!failure.empty()) ShowFailure(failure);
}

void MessageTableDialog::CopyAll() {
    QApplication::clipboard()->setText(QString::fromStdString(table_.ConvertedText()));
}

void MessageTableDialog::SetLimit(int bytes) {
    const std::optional<std::size_t> limit =
        bytes > 0 ? std::optional<std::size_t>(static_cast<std::size_t>(bytes)) : std::nullopt;
    const std::string failure = table_.ChangeLimit(limit);
    Refresh();
    if (!failure.empty()) ShowFailure(failure);
}

void MessageTableDialog::Refresh() {
    model_->SetTable(table_);
    summary_->setText(QString::fromStdString(table_.Summary()));
    copy_->setEnabled(table_.Loaded());
    save_->setEnabled(table_.Loaded());
}

void MessageTableDialog::ShowFailure(const std::string& message) {
    QMessageBox box(QMessageBox::Warning, windowTitle(), QString::fromStdString(message),
                    QMessageBox::Ok, this);
    box.setObjectName("FailureBox");
    box.exec();
}

// A file dropped onto the window opens.
void MessageTableDialog::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void MessageTableDialog::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.front().isLocalFile()) return;
    event->acceptProposedAction();
    OpenFile(urls.front().toLocalFile());
}

} // namespace quillan
