// A window that turns a pasted code row back into text: the row, which kind of row it is
// (Shift-JIS, JIS or FANUC), the text as it is typed, and every group that is no code, with
// its column and why.
#pragma once

#include <QDialog>

#include "quillan/code_texts.h"
#include "quillan/ui/decode_presenter.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QPlainTextEdit;
class QRadioButton;

namespace quillan {

// The window's widgets as the shared behaviour (ui::DecodePresenter) sees them.
class DecodeDialog : public QDialog, private ui::DecodeView {
    Q_OBJECT
public:
    explicit DecodeDialog(QWidget* owner);

    // Shows the window on `kind`, raised, the focus in the row box.
    void Open(CodeRow kind);

private:
    void TickKind(CodeRow kind) override;
    void SetText(std::u16string_view text) override;
    void SetProblems(std::string_view lines) override;
    void SetCleanAs(std::string_view message, std::string_view button) override;
    void ShowWithFocusInRow() override;
    QRadioButton* Kind(CodeRow kind) const;

    QLineEdit* row_;
    QRadioButton* sjis_;
    QRadioButton* jis_;
    QRadioButton* fanuc_;
    QLineEdit* text_;
    QPlainTextEdit* problems_;
    QLabel* cleanAs_;     // which other kind reads the row cleanly
    QPushButton* readAs_; // takes that kind
    ui::DecodePresenter presenter_{*this, "\n"};
};

} // namespace quillan
