// A window that turns a pasted code row back into text: the row, which kind of row it is
// (Shift-JIS, JIS or FANUC), the text as it is typed, and every group that is no code, with
// its column and why.
#pragma once

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

namespace quillan {

class DecodeDialog : public QDialog {
    Q_OBJECT
public:
    explicit DecodeDialog(QWidget* owner);

private:
    void Decode();

    QLineEdit* row_;
    QRadioButton* sjis_;
    QRadioButton* jis_;
    QRadioButton* fanuc_;
    QLineEdit* text_;
    QPlainTextEdit* problems_;
};

} // namespace quillan
