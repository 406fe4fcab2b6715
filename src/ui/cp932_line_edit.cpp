#include "cp932_line_edit.h"

#include <algorithm>
#include <limits>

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

Cp932Fitted CutAtLineBreak(const QString& text, int cursor) {
    const auto found = std::find_if(text.cbegin(), text.cend(), IsLineBreak);
    if (found == text.cend()) return {text, cursor, false};
    const int lineBreak = static_cast<int>(found - text.cbegin());
    // With the break after the cursor the new part cannot be told apart: keep up to the break.
    QString cut = text.left(lineBreak);
    if (cursor > lineBreak) cut.append(QStringView(text).mid(cursor));
    return {cut, lineBreak, true};
}

Cp932LineEdit::Cp932LineEdit(QWidget* parent) : QLineEdit(parent) {
    setMaxLength(std::numeric_limits<int>::max()); // no length limit of its own
    // The text is read back rather than taken from the signal: a fitted text set inside the
    // handler reaches later receivers first, and the signal's own copy is then out of date.
    connect(this, &QLineEdit::textChanged, this, &Cp932LineEdit::FitText);
}

void Cp932LineEdit::FitText() {
    const Cp932Fitted cut = CutAtLineBreak(text(), cursorPosition());
    const Cp932Fitted fitted = FitToCp932(cut.text, cut.cursor);
    if (!cut.changed && !fitted.changed) return;
    // Setting the text emits textChanged again, now with nothing left to change.
    setText(fitted.text);
    setCursorPosition(fitted.cursor);
}

} // namespace quillan
