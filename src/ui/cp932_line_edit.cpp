#include "cp932_line_edit.h"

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

QString Cp932LineEdit::FilterIncoming(const QString& text) {
    return FitToCp932(text, 0).text;
}

} // namespace quillan
