#include "cp932_line_edit.h"

#include <algorithm>

namespace quillan {

Cp932Bytes TextToCp932(const QString& text) {
    return Utf16ToCp932(
        {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())});
}

Cp932Fitted FitToCp932(const QString& text, int cursor) {
    const Cp932Bytes converted = TextToCp932(text);
    if (converted.ok()) return {text, cursor, false};

    // Rebuild the text with one "?" for each problem; a character before the cursor that took
    // two UTF-16 units now takes one, so the cursor moves left by the difference.
    QString fitted;
    fitted.reserve(text.size());
    std::size_t copied = 0;
    int newCursor = cursor;
    for (const TextProblem& problem : converted.problems) {
        fitted.append(QStringView(text).mid(static_cast<qsizetype>(copied),
                                            static_cast<qsizetype>(problem.offset - copied)));
        fitted.append(QLatin1Char(kCp932Replacement));
        if (problem.offset + problem.length <= static_cast<std::size_t>(cursor)) {
            newCursor -= static_cast<int>(problem.length) - 1;
        }
        copied = problem.offset + problem.length;
    }
    fitted.append(QStringView(text).mid(static_cast<qsizetype>(copied)));
    return {fitted, newCursor, true};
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
