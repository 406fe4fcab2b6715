#include "cp932_line_edit.h"

#include "quillan/cp932_fit.h"

#include <algorithm>

namespace quillan {

Cp932Bytes TextToCp932(const QString& text) {
    return Utf16ToCp932(
        {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())});
}

Cp932Fitted FitToCp932(const QString& text, int cursor) {
    const Cp932FittedText fitted = FitUtf16ToCp932(
        {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())},
        static_cast<std::size_t>(cursor));
    if (!fitted.changed) return {text, cursor, false};
    return {QString::fromUtf16(fitted.text.data(), static_cast<qsizetype>(fitted.text.size())),
            static_cast<int>(fitted.caret), true};
}

bool IsLineBreak(QChar c) {
    switch (c.unicode()) {
    case u'\n':
    case u'\v':
    case u'\f':
    case u'\r':
    case 0x0085:
    case 0x2028:
    case 0x2029:
        return true;
    default:
        return false;
    }
}

// What enters the box: up to its first line break, as a one-line box on Windows keeps a paste,
// and each character outside code page 932 as "?". The box itself never holds a line break.
QString Cp932LineEdit::FilterIncoming(const QString& text) {
    const auto lineBreak = std::find_if(text.cbegin(), text.cend(), IsLineBreak);
    return FitToCp932(text.left(static_cast<qsizetype>(lineBreak - text.cbegin())), 0).text;
}

} // namespace quillan
