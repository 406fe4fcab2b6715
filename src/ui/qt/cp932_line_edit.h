// A line edit that holds only what code page 932 can: any other character becomes "?" as it
// enters, typed, pasted, dropped or set, as an edit box on a code page 932 system does. Like a
// one-line edit box there, it takes text only up to its first line break. What it fitted is
// reported before it goes in, for the window to say what went.
#pragma once

#include "quillan/cp932_text.h"
#include "quillan/ui/incoming_text.h"

#include "long_line_edit.h"

#include <functional>
#include <utility>

namespace quillan {

class Cp932LineEdit : public LongLineEdit {
    Q_OBJECT
public:
    using IncomingReport = std::function<void(const ui::IncomingText&)>;

    explicit Cp932LineEdit(QWidget* parent = nullptr) : LongLineEdit(parent) {}
    void ReportIncoming(IncomingReport report) { report_ = std::move(report); }

protected:
    QString FilterIncoming(const QString& text) override;

private:
    IncomingReport report_;
};

// Qt's text in code page 932, through the code page 932 text layer.
Cp932Bytes TextToCp932(const QString& text);

} // namespace quillan
