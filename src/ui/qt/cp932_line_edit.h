// A line edit that holds only what code page 932 can: any other character becomes "?" as it
// enters, typed, pasted, dropped or set, as an edit box on a code page 932 system does. Like a
// one-line edit box there, it takes text only up to its first line break.
#pragma once

#include "quillan/cp932_text.h"

#include "long_line_edit.h"

#include <string>
#include <vector>

namespace quillan {

class Cp932LineEdit : public LongLineEdit {
    Q_OBJECT
public:
    explicit Cp932LineEdit(QWidget* parent = nullptr) : LongLineEdit(parent) {}

protected:
    QString FilterIncoming(const QString& text) override;

private:
    void ShowReplaced(const std::string& replacedNote);
};

// Qt's text in code page 932, through the code page 932 text layer.
Cp932Bytes TextToCp932(const QString& text);

} // namespace quillan
