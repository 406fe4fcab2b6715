/*
 * Shows the text that a pasted row of character codes stands for, together with a list of the
 * groups that could not be read. Each change of the row or of the code kind runs Decode, which
 * rebuilds both outputs from the widgets' current state, so no decoded result is kept between
 * runs.
 */
#include "decode_dialog.h"

#include "quillan/cp932_text.h"
#include "quillan/decode_codes.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <limits>
#include <string>

namespace quillan {

namespace {

QString GroupErrorText(GroupError error) {
    switch (error) {
    case GroupError::NotHex:
        return QString::fromUtf8("16進数ではありません");
    case GroupError::WrongLength:
        return QString::fromUtf8("桁数が合いません (2 桁か 4 桁、ファナックは 5 桁も)");
    case GroupError::LeadByteAlone:
        return QString::fromUtf8("2バイト文字の1バイト目だけです");
    case GroupError::NotACode:
        return QString::fromUtf8("このコードの文字はありません");
    case GroupError::NotInCodePage932:
        return QString::fromUtf8("コードページ932にない文字です");
    }
    // Reached only by a value outside the cases above; leaving out a default lets the compiler
    // warn about a new error kind.
    return QString::fromUtf8("読めません");
}

} // namespace

DecodeDialog::DecodeDialog(QWidget* owner)
    : QDialog(owner), row_(new QLineEdit(this)),
      sjis_(new QRadioButton(QString::fromUtf8("SJIS"), this)),
      jis_(new QRadioButton(QString::fromUtf8("JIS"), this)),
      fanuc_(new QRadioButton(QString::fromUtf8("FANUC"), this)), text_(new QLineEdit(this)),
      problems_(new QPlainTextEdit(this)) {
    setObjectName("DecodeDialog");
    setWindowTitle(QString::fromUtf8("コードから文字に戻す"));
    row_->setObjectName("codeRow");
    // QLineEdit stops at 32767 characters by default, which would cut a long pasted row.
    row_->setMaxLength(std::numeric_limits<int>::max());
    row_->setPlaceholderText(QString::fromUtf8("82A0 41 など、コードの列を貼り付け"));
    sjis_->setObjectName("sjisRow");
    jis_->setObjectName("jisRow");
    fanuc_->setObjectName("fanucRow");
    // Ticked before the signals are connected, so this does not run Decode. One kind is thus
    // chosen from the start.
    sjis_->setChecked(true);
    text_->setObjectName("decodedText");
    text_->setReadOnly(true);
    problems_->setObjectName("problems");
    problems_->setReadOnly(true);
    problems_->setLineWrapMode(QPlainTextEdit::NoWrap);

    auto* kinds = new QButtonGroup(this);
    auto* kindRow = new QHBoxLayout;
    for (QRadioButton* kind : {sjis_, jis_, fanuc_}) {
        kinds->addButton(kind);
        kindRow->addWidget(kind);
    }
    kindRow->addStretch();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Enter in the row box must not close the window.
    for (QAbstractButton* button : buttons->buttons()) {
        if (auto* push = qobject_cast<QPushButton*>(button)) push->setAutoDefault(false);
    }
    // Close has the reject role, so its click arrives as rejected.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* form = new QFormLayout;
    form->addRow(QString::fromUtf8("コード"), row_);
    form->addRow(QString::fromUtf8("種類"), kindRow);
    form->addRow(QString::fromUtf8("文字"), text_);
    form->addRow(QString::fromUtf8("問題"), problems_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    resize(480, 260);

    // The text follows the row and the kind as they change.
    connect(row_, &QLineEdit::textChanged, this, &DecodeDialog::Decode);
    // Changing the kind toggles two buttons, one off and one on; acting only on the ticked one
    // decodes once per change.
    connect(kinds, &QButtonGroup::buttonToggled, this, [this](QAbstractButton*, bool checked) {
        if (checked) Decode();
    });
}

void DecodeDialog::Decode() {
    // Shift JIS is what remains when neither of the other two is ticked.
    const CodeRow kind = jis_->isChecked()     ? CodeRow::Jis
                         : fanuc_->isChecked() ? CodeRow::Fanuc
                                               : CodeRow::ShiftJis;
    // Problem offsets and lengths count bytes in this UTF-8 string, so the same string must serve
    // for decoding, for the columns and for cutting out groups. In "あ 8G" the group starts at byte
    // 4, after two characters, and so is reported at column 3.
    const std::string row = row_->text().toStdString();
    const DecodedRow decoded = DecodeCodeRow(kind, row);
    const UnicodeText<char16_t> text = Cp932ToUtf16(decoded.bytes);
    // The length is passed along, so a zero character in the decoded text does not end it early.
    text_->setText(QString::fromUtf16(text.text.data(), static_cast<qsizetype>(text.text.size())));
    // setText leaves the cursor at the end, which would scroll a long text to its tail.
    text_->setCursorPosition(0);

    QString lines;
    for (const GroupProblem& problem : decoded.problems) {
        // Columns count characters from 1, as the row box shows them.
        const auto column = Utf8CharCount(row, problem.offset) + 1;
        const QString group = QString::fromStdString(row.substr(problem.offset, problem.length));
        if (!lines.isEmpty()) lines += u'\n';
        // The group and the error text are filled in by one arg call, so a "%3" typed into the row
        // is shown as it stands and not taken for a placeholder.
        lines += QString::fromUtf8("%1 文字目 「%2」: %3")
                     .arg(column)
                     .arg(group, GroupErrorText(problem.error));
    }
    // Set even when empty, which clears the problems of the previous row.
    problems_->setPlainText(lines);
}

} // namespace quillan
