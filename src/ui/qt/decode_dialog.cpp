#include "decode_dialog.h"

#include "quillan/ui/decode_form.h"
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
    readAs_->setAutoDefault(false);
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
    connect(readAs_, &QPushButton::clicked, this, [this] {
        if (cleanKind_) Kind(*cleanKind_)->setChecked(true);
    });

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
    connect(row_, &QLineEdit::textChanged, this, &DecodeDialog::Decode);
    connect(kinds, &QButtonGroup::buttonToggled, this, [this](QAbstractButton*, bool checked) {
        if (checked) Decode();
    });
}

QRadioButton* DecodeDialog::Kind(CodeRow kind) const {
    return kind == CodeRow::Jis ? jis_ : kind == CodeRow::Fanuc ? fanuc_ : sjis_;
}

void DecodeDialog::Open(CodeRow kind) {
    Kind(kind)->setChecked(true);
    show();
    raise();
    activateWindow();
    row_->setFocus();
}

void DecodeDialog::Decode() {
    const CodeRow kind = jis_->isChecked()     ? CodeRow::Jis
                         : fanuc_->isChecked() ? CodeRow::Fanuc
                                               : CodeRow::ShiftJis;
    const ui::DecodeShown shown = ui::DecodeForWindow(kind, row_->text().toStdString());
    text_->setText(
        QString::fromUtf16(shown.text.data(), static_cast<qsizetype>(shown.text.size())));
    text_->setCursorPosition(0);
    problems_->setPlainText(QString::fromStdString(ui::JoinLines(shown.problems, "\n")));
    cleanKind_ = shown.cleanAs;
    if (cleanKind_) {
        cleanAs_->setText(QString::fromStdString(ui::CleanAsMessage(*cleanKind_)));
        readAs_->setText(QString::fromStdString(ui::CleanAsButton(*cleanKind_)));
    }
    cleanAs_->setVisible(cleanKind_.has_value());
    readAs_->setVisible(cleanKind_.has_value());
}

} // namespace quillan
