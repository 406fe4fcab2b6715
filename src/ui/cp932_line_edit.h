// A line edit that holds only what code page 932 can: any other character becomes "?" as it
// enters, typed, pasted, dropped or set, as an edit box on a code page 932 system does. Like a
// one-line edit box there, it takes text only up to its first line break.
#pragma once

#include "quillan/cp932_text.h"

#include <QLineEdit>

namespace quillan {

class Cp932LineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit Cp932LineEdit(QWidget* parent = nullptr);

private:
    void FitText();
};

// Qt's text in code page 932, through the code page 932 text layer.
Cp932Bytes TextToCp932(const QString& text);

// The text with each character outside code page 932 as "?", and where `cursor` moves to.
struct Cp932Fitted {
    QString text;
    int cursor;
    bool changed;
};
Cp932Fitted FitToCp932(const QString& text, int cursor);

// Whether `c` ends a line: CR, LF, vertical tab, form feed, NEL, U+2028 and U+2029.
bool IsLineBreak(QChar c);

// Text that came in with a line break, cut as a one-line box takes it: what came in ends at
// `cursor` (a paste, a drop, an insert) or is the whole text (a set text, which leaves the
// cursor at the end). Of the new part only what stands before its first line break stays; the
// text after the cursor stays too. The box never holds a line break, so the first one found
// lies in the new part.
Cp932Fitted CutAtLineBreak(const QString& text, int cursor);

} // namespace quillan
