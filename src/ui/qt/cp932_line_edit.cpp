#include "cp932_line_edit.h"

namespace quillan {

Cp932Bytes TextToCp932(const QString& text) {
    return Utf16ToCp932(
        {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())});
}

// What enters the box: up to its first line break, as a one-line box on Windows keeps a paste,
// and each character outside code page 932 as "?". The box itself never holds a line break.
QString Cp932LineEdit::FilterIncoming(const QString& text) {
    ui::IncomingText fitted = ui::FitIncomingText(
        {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())},
        0);
    if (report_) report_(fitted);
    if (!fitted.changed) return text;
    return QString::fromUtf16(fitted.text.data(), static_cast<qsizetype>(fitted.text.size()));
}

} // namespace quillan
