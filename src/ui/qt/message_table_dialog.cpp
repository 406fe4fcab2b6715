/*
 * Lays out a Qt window around a table of message rows and carries traffic both ways between its
 * widgets and the presenter. User actions go from widget signals into presenter_, which answers
 * through the overridden view methods: new rows, summary, enabled buttons, prompts, failures. File
 * prompts and clipboard reads hand their result back by calling the presenter again, not by
 * returning it. The presenter is constructed before the widgets, so it is started only once the
 * constructor has built and connected them. Text crosses this boundary as UTF-8.
 */
#include "message_table_dialog.h"

#include "row_table_model.h"

#include "quillan/ui/texts.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

namespace quillan {

namespace {

// The length is passed because a string_view need not end in a zero byte. The function can share
// its name with Qt's namespace: a name followed by :: is looked up among namespaces and types
// only, so Qt::Window still means Qt's own.
QString Qt(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string Utf8(const QString& text) {
    return text.toStdString();
}

constexpr int kFormColumn = 3; // PMCメッセージ: takes the width the window has to spare

} // namespace

// Each widget gets this window as its parent, so Qt deletes it along with the window and the
// pointer members own nothing.
MessageTableDialog::MessageTableDialog(QWidget* owner)
    : QDialog(owner), presenter_(*this), model_(new RowTableItemModel(this)),
      view_(new QTableView(this)), summary_(new QLabel(this)), limitOn_(new QComboBox(this)),
      pastedFormLabel_(new QLabel(Qt(ui::text::kSaveFormLabel), this)),
      pastedForm_(new QComboBox(this)), limit_(new QLineEdit(this)),
      problemsOnly_(new QCheckBox(Qt(ui::text::kProblemsOnly), this)),
      variants_(new QCheckBox(Qt(ui::text::kReplaceVariants), this)),
      replaceRow_(new QPushButton(Qt(ui::text::kReplaceRow), this)),
      next_(new QPushButton(Qt(ui::text::kNextProblem), this)),
      open_(new QPushButton(Qt(ui::text::kOpenFile), this)),
      paste_(new QPushButton(Qt(ui::text::kPasteLines), this)),
      copy_(new QPushButton(Qt(ui::text::kCopyAll), this)),
      save_(new QPushButton(Qt(ui::text::kSaveAs), this)) {
    // A window of its own, not a dialog on top of the main window: either comes to the front.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setObjectName("MessageTableDialog");
    setWindowTitle(Qt(ui::text::kMessageTableTitle));
    // Without this Qt delivers no drag or drop events, and dragEnterEvent and dropEvent would not
    // run.
    setAcceptDrops(true);
    view_->setObjectName("messageTable");
    view_->setModel(model_);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setWordWrap(false);
    view_->setTabKeyNavigation(false); // Tab goes on to the next control, arrows move in rows
    // Rows of one fixed height: ten thousand lines open and scroll without measuring each.
    view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Six pixels of room over the font's height: a 16 pixel font gives rows of 22.
    view_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    view_->verticalHeader()->hide();
    view_->horizontalHeader()->setStretchLastSection(false);
    summary_->setObjectName("summary");
    limitOn_->setObjectName("limitOn");
    // The order of the items is part of the contract: an item's index is cast straight to
    // LimitBasis, and back in SetLimitBasis, so the texts must stand in the order of the enum's
    // values.
    for (const std::string_view basis : ui::text::kLimitBases)
        limitOn_->addItem(Qt(basis));
    pastedForm_->setObjectName("pastedForm");
    // The same holds here: the index is cast to and from ui::PastedSaveForm.
    for (const std::string_view form : ui::text::kSaveForms)
        pastedForm_->addItem(Qt(form));
    limit_->setObjectName("limit");
    // Room for ten digits in the current font, plus 12 pixels for the frame and margins.
    limit_->setMaximumWidth(fontMetrics().horizontalAdvance("0000000000") + 12);
    problemsOnly_->setObjectName("problemsOnly");
    variants_->setObjectName("replaceVariants");
    replaceRow_->setObjectName("replaceRow");
    next_->setObjectName("nextProblem");
    open_->setObjectName("openButton");
    paste_->setObjectName("pasteButton");
    copy_->setObjectName("copyAllButton");
    save_->setObjectName("saveButton");

    auto* tools = new QHBoxLayout;
    tools->addWidget(open_);
    tools->addWidget(paste_);
    tools->addWidget(problemsOnly_);
    tools->addWidget(next_);
    tools->addStretch();
    tools->addWidget(new QLabel(Qt(ui::text::kLimitOnLabel), this));
    tools->addWidget(limitOn_);
    tools->addWidget(new QLabel(Qt(ui::text::kLimitLabel), this));
    tools->addWidget(limit_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    auto* saving = new QHBoxLayout;
    saving->addWidget(variants_); // what is written: beside how it is saved
    saving->addWidget(replaceRow_);
    saving->addWidget(pastedFormLabel_);
    saving->addWidget(pastedForm_);
    saving->addStretch();
    buttons->addButton(copy_, QDialogButtonBox::ActionRole);
    buttons->addButton(save_, QDialogButtonBox::ActionRole);
    // No button takes Enter: in the limit box it applies the limit, and the window stays.
    for (QAbstractButton* button :
         buttons->buttons() + QList<QAbstractButton*>{open_, paste_, next_, replaceRow_}) {
        // The list holds QAbstractButton pointers, but auto-default belongs to QPushButton, hence
        // the cast. In a dialog push buttons are auto-default from the start, so one added later
        // must be put in this list too.
        if (auto* push = qobject_cast<QPushButton*>(button)) push->setAutoDefault(false);
    }
    // Close has the reject role, so it arrives here as rejected and takes the same way out as
    // Escape.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(summary_);
    layout->addWidget(view_);
    auto* bottom = new QHBoxLayout;
    bottom->addLayout(saving);
    bottom->addWidget(buttons);
    layout->addLayout(bottom);
    resize(820, 420);

    connect(open_, &QPushButton::clicked, this, [this] { presenter_.Open(); });
    connect(paste_, &QPushButton::clicked, this, [this] { presenter_.Paste(); });
    connect(copy_, &QPushButton::clicked, this, [this] { presenter_.CopyAll(); });
    connect(save_, &QPushButton::clicked, this, [this] { presenter_.SaveAs(); });
    // The current row is read at the moment of the click, so the search starts from where the user
    // is then.
    connect(next_, &QPushButton::clicked, this, [this] { presenter_.NextProblem(CurrentRow()); });
    auto* nextKey = new QShortcut(QKeySequence(Qt::Key_F8), this);
    connect(nextKey, &QShortcut::activated, this, [this] { presenter_.NextProblem(CurrentRow()); });
    // Ctrl+V pastes lines, but in the limit box, which takes its own paste first.
    auto* pasteKey = new QShortcut(QKeySequence::Paste, this);
    connect(pasteKey, &QShortcut::activated, this, [this] { presenter_.Paste(); });
    connect(problemsOnly_, &QCheckBox::toggled, this,
            [this](bool only) { presenter_.ShowProblemsOnly(only); });
    connect(variants_, &QCheckBox::toggled, this,
            [this](bool on) { presenter_.ReplaceVariants(on); });
    connect(replaceRow_, &QPushButton::clicked, this,
            [this] { presenter_.ReplaceRowVariants(CurrentRow()); });
    // textEdited reports the user's typing only. SetLimitText writes to the box with setText,
    // which does not raise it, so the presenter's own text never comes back as input; textChanged
    // would bring it back.
    connect(limit_, &QLineEdit::textEdited, this,
            [this](const QString& text) { presenter_.LimitTyped(Utf8(text)); });
    connect(limit_, &QLineEdit::returnPressed, this,
            [this] { presenter_.LimitEntered(Utf8(limit_->text())); });
    // activated fires for a choice by the user, not for setCurrentIndex, so SetPastedSaveForm and
    // SetLimitBasis can set the boxes without calling back into the presenter.
    connect(pastedForm_, &QComboBox::activated, this, [this](int index) {
        presenter_.PastedSaveFormChosen(static_cast<ui::PastedSaveForm>(index));
    });
    connect(limitOn_, &QComboBox::activated, this,
            [this](int index) { presenter_.LimitBasisChosen(static_cast<LimitBasis>(index)); });
    // Tab goes along the window as it reads: the tools, the list, then the buttons below it.
    QWidget* order[] = {open_,
                        paste_,
                        problemsOnly_,
                        next_,
                        limitOn_,
                        limit_,
                        view_,
                        variants_,
                        replaceRow_,
                        pastedForm_,
                        copy_,
                        save_,
                        buttons->button(QDialogButtonBox::Close)};
    // Links each widget to the one before it: 13 entries make 12 pairs. The pairs must be set in
    // this order, as each call builds on the chain left by the last.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    view_->setFocus(); // the window opens on its list
    // Runs after the connections and before the stretch setting below: the model reports no
    // columns until RowsChanged gives it a table, and a resize mode can be set only on a column
    // that exists.
    presenter_.Start();
    // After the first rows: the form column then takes the spare width.
    view_->horizontalHeader()->setSectionResizeMode(kFormColumn, QHeaderView::Stretch);
}

// The view goes before the table it shows: the dialog's children would outlive its members.
MessageTableDialog::~MessageTableDialog() {
    // Members are destroyed before the QObject base deletes the children, so the presenter would
    // go while the view could still ask for rows. Deleting a child also takes it off its parent's
    // list, so it is not deleted twice.
    delete view_;
}

// Takes the same path as a file picked in AskFileToOpen, without the prompt.
void MessageTableDialog::OpenFile(const QString& path) {
    presenter_.OpenFile(Utf8(path));
}

void MessageTableDialog::SaveAs(const QString& path) {
    presenter_.SaveTo(Utf8(path));
}

// The model keeps the table's address and resets, which also clears the view's current row:
// CurrentRow is empty afterwards until a row is selected again.
void MessageTableDialog::RowsChanged(const ui::MessageTableModel& table) {
    model_->SetTable(table);
}

void MessageTableDialog::SetSummary(std::string_view summary) {
    summary_->setText(Qt(summary));
}

void MessageTableDialog::SetLimitText(std::string_view text) {
    limit_->setText(Qt(text));
}

void MessageTableDialog::SetLimitBasis(LimitBasis basis) {
    limitOn_->setCurrentIndex(static_cast<int>(basis));
}

// Covers the buttons that work on existing rows; Open and Paste stay usable, since they are how
// rows get in.
void MessageTableDialog::EnableTableActions(bool enabled) {
    copy_->setEnabled(enabled);
    save_->setEnabled(enabled);
    next_->setEnabled(enabled);
    replaceRow_->setEnabled(enabled);
}

// The row counts the rows the model now shows. Focus moves to the list so that the arrow keys go
// on from there.
void MessageTableDialog::SelectRow(std::size_t row) {
    view_->selectRow(static_cast<int>(row));
    view_->scrollTo(model_->index(static_cast<int>(row), 0));
    view_->setFocus();
}

// Empty when no row is current, as after a reset, so the presenter must handle having no starting
// row.
std::optional<std::size_t> MessageTableDialog::CurrentRow() const {
    const QModelIndex current = view_->currentIndex();
    if (!current.isValid()) return std::nullopt;
    return static_cast<std::size_t>(current.row());
}

void MessageTableDialog::AskFileToOpen() {
    const QString path = QFileDialog::getOpenFileName(this, Qt(ui::text::kOpenFile));
    // A cancelled prompt gives an empty path, and then the presenter is not called at all.
    if (!path.isEmpty()) presenter_.OpenFile(Utf8(path));
}

// The choice is set even when the box is hidden, so it is already right when offered later. The
// label hides along with its box.
void MessageTableDialog::SetPastedSaveForm(ui::PastedSaveForm form, bool offered) {
    pastedForm_->setCurrentIndex(static_cast<int>(form));
    pastedForm_->setVisible(offered);
    pastedFormLabel_->setVisible(offered);
}

void MessageTableDialog::AskFileToSave(std::string_view folder, std::string_view name) {
    // Folder "/data" and name "a.txt" start the prompt at "/data/a.txt"; with no folder the bare
    // name is suggested and Qt picks the place.
    const QString start = folder.empty() ? Qt(name) : QDir(Qt(folder)).filePath(Qt(name));
    const QString path = QFileDialog::getSaveFileName(this, Qt(ui::text::kSaveAs), start);
    if (!path.isEmpty()) presenter_.SaveTo(Utf8(path));
}

void MessageTableDialog::ReadClipboard() {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    // Qt may return null when the clipboard cannot be read, which is reported as a failure. A
    // clipboard that holds no text is different: it reaches Pasted as an empty string.
    if (!data) {
        presenter_.PasteFailed();
        return;
    }
    presenter_.Pasted(Utf8(data->text()));
}

ui::ClipboardCopy MessageTableDialog::PutClipboardText(std::string_view text) {
    const QString copied = Qt(text);
    QApplication::clipboard()->setText(copied);
    // setText reports no error, so the text is read back and compared; a mismatch, as when another
    // program holds the clipboard, counts as refused.
    return ui::CopiedUnlessRefused(QApplication::clipboard()->text() == copied);
}

// Blocks until the box is dismissed, though events still run meanwhile.
void MessageTableDialog::ShowFailure(std::string_view message) {
    QMessageBox box(QMessageBox::Warning, windowTitle(), Qt(message), QMessageBox::Ok, this);
    box.setObjectName("FailureBox");
    box.exec();
}

// A file dropped onto the window opens; text dropped is taken as pasted lines.
void MessageTableDialog::dragEnterEvent(QDragEnterEvent* event) {
    // A drag not accepted here never reaches dropEvent.
    if (event->mimeData()->hasUrls() || event->mimeData()->hasText()) event->acceptProposedAction();
}

void MessageTableDialog::dropEvent(QDropEvent* event) {
    const QMimeData* data = event->mimeData();
    const QList<QUrl> urls = data->urls();
    // A local file wins over any text that comes with it, and only the first is opened: of three
    // files dropped, two are ignored. A web link is not local, so it falls through to its text.
    if (!urls.isEmpty() && urls.front().isLocalFile()) {
        event->acceptProposedAction();
        presenter_.OpenFile(Utf8(urls.front().toLocalFile()));
    } else if (data->hasText()) {
        event->acceptProposedAction();
        presenter_.Pasted(Utf8(data->text()));
    }
}

} // namespace quillan
