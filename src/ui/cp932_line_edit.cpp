#include "cp932_line_edit.h"

#include "quillan/cp932_fit.h"

#include <limits>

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

Cp932LineEdit::Cp932LineEdit(QWidget* parent) : QLineEdit(parent) {
    setMaxLength(std::numeric_limits<int>::max()); // no length limit of its own
    connect(this, &QLineEdit::textChanged, this, &Cp932LineEdit::ReplaceUnmappable);
}

void Cp932LineEdit::ReplaceUnmappable(const QString& text) {
    const Cp932Fitted fitted = FitToCp932(text, cursorPosition());
    if (!fitted.changed) return;
    // Setting the text emits textChanged again, now with nothing left to replace.
    setText(fitted.text);
    setCursorPosition(fitted.cursor);
}

} // namespace quillan
