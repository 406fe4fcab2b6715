/*
 * Lays out the code row, its three kinds, the decoded text and the problem list, and ties them to
 * presenter_. An edit of the row or a newly ticked kind goes to the presenter, which fills the
 * other widgets through the overrides below. Those two signals are connected last, after the first
 * kind is ticked, so building the window tells the presenter nothing.
 */
#include "decode_dialog.h"

#include "quillan/ui/texts.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <limits>
#include <string>

namespace quillan {

namespace {

// Shares its name with Qt's namespace: Qt::Window still resolves, because the lookup before ::
// ignores functions. The size is passed along because a string_view need not end in a null.
QString Qt(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

} // namespace

DecodeDialog::DecodeDialog(QWidget* owner)
    : QDialog(owner), row_(new QLineEdit(this)),
      sjis_(new QRadioButton(Qt(ui::text::kDecodeKinds[0]), this)),
      jis_(new QRadioButton(Qt(ui::text::kDecodeKinds[1]), this)),
      fanuc_(new QRadioButton(Qt(ui::text::kDecodeKinds[2]), this)), text_(new QLineEdit(this)),
      problems_(new QPlainTextEdit(this)), cleanAs_(new QLabel(this)),
      readAs_(new QPushButton(this)) {
    // A window of its own, not a dialog on top of the main window: either comes to the front.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setObjectName("DecodeDialog");
    setWindowTitle(Qt(ui::text::kDecodeTitle));
    row_->setObjectName("codeRow");
    // A QLineEdit stops at 32767 characters by default, which would cut a long row short.
    row_->setMaxLength(std::numeric_limits<int>::max());
    row_->setPlaceholderText(Qt(ui::text::kDecodeRowPlaceholder));
    sjis_->setObjectName("sjisRow");
    jis_->setObjectName("jisRow");
    fanuc_->setObjectName("fanucRow");
    sjis_->setChecked(true);
    text_->setObjectName("decodedText");
    text_->setReadOnly(true);
    problems_->setObjectName("problems");
    problems_->setReadOnly(true);
    problems_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    cleanAs_->setObjectName("cleanAs");
    readAs_->setObjectName("readAs");
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter in the row box
    // would press this one.
    readAs_->setAutoDefault(false);
    // Both stay hidden until SetCleanAs brings a message.
    cleanAs_->hide();
    readAs_->hide();

    auto* kinds = new QButtonGroup(this);
    auto* kindRow = new QHBoxLayout;
    for (QRadioButton* kind : {sjis_, jis_, fanuc_}) {
        kinds->addButton(kind);
        kindRow->addWidget(kind);
    }
    kindRow->addStretch();
    auto* cleanRow = new QHBoxLayout;
    cleanRow->addWidget(cleanAs_);
    cleanRow->addWidget(readAs_);
    cleanRow->addStretch();
    connect(readAs_, &QPushButton::clicked, this, [this] { presenter_.ReadAsClicked(); });

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Enter in the row box must not close the window.
    for (QAbstractButton* button : buttons->buttons()) {
        if (auto* push = qobject_cast<QPushButton*>(button)) push->setAutoDefault(false);
    }
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* form = new QFormLayout;
    form->addRow(Qt(ui::text::kDecodeRowLabel), row_);
    form->addRow(Qt(ui::text::kDecodeKindLabel), kindRow);
    form->addRow(QString(), cleanRow);
    form->addRow(Qt(ui::text::kDecodeTextLabel), text_);
    form->addRow(Qt(ui::text::kDecodeProblemsLabel), problems_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    resize(480, 260);

    // The text follows the row and the kind as they change.
    connect(row_, &QLineEdit::textChanged, this,
            [this](const QString& row) { presenter_.RowEdited(row.toStdString()); });
    connect(kinds, &QButtonGroup::buttonToggled, this,
            [this](QAbstractButton* button, bool checked) {
                // Going from one kind to another toggles two buttons, one off and one on; taking
                // only the second calls KindChosen once per change.
                if (!checked) return;
                presenter_.KindChosen(button == jis_     ? CodeRow::Jis
                                      : button == fanuc_ ? CodeRow::Fanuc
                                                         : CodeRow::ShiftJis);
            });
}

// The reverse of the choice in the buttonToggled handler, with Shift-JIS as the fallback in both;
// a further kind would have to be added to each.
QRadioButton* DecodeDialog::Kind(CodeRow kind) const {
    return kind == CodeRow::Jis ? jis_ : kind == CodeRow::Fanuc ? fanuc_ : sjis_;
}

void DecodeDialog::Open(CodeRow kind) {
    presenter_.Open(kind);
}

// If this changes the tick, buttonToggled fires and the presenter gets KindChosen from within its
// own call; ticking the kind already ticked emits nothing.
void DecodeDialog::TickKind(CodeRow kind) {
    Kind(kind)->setChecked(true);
}

void DecodeDialog::SetText(std::u16string_view text) {
    text_->setText(QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())));
    // setText leaves the cursor at the end, which would scroll a long text to its tail; this shows
    // its beginning.
    text_->setCursorPosition(0);
}

void DecodeDialog::SetProblems(std::string_view lines) {
    problems_->setPlainText(Qt(lines));
}

// The message alone decides: when it is empty, the label and the button both hide, whatever the
// button's text.
void DecodeDialog::SetCleanAs(std::string_view message, std::string_view button) {
    cleanAs_->setText(Qt(message));
    readAs_->setText(Qt(button));
    cleanAs_->setVisible(!message.empty());
    readAs_->setVisible(!message.empty());
}

void DecodeDialog::ShowWithFocusInRow() {
    show();
    raise();
    activateWindow();
    row_->setFocus();
}

} // namespace quillan
