#include "cp932_line_edit.h"

#include "quillan/cp932_fit.h"
#include "quillan/ui/replaced_note.h"
#include "quillan/ui/text_lines.h"

#include <QToolTip>

namespace quillan {

Cp932Bytes TextToCp932(const QString& text) {
    return Utf16ToCp932(
        {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())});
}

Cp932Fitted FitToCp932(const QString& text, int cursor) {
    Cp932FittedText fitted = FitUtf16ToCp932(
        {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())},
        static_cast<std::size_t>(cursor));
    if (!fitted.changed) return {text, cursor, false, {}};
    return {QString::fromUtf16(fitted.text.data(), static_cast<qsizetype>(fitted.text.size())),
            static_cast<int>(fitted.caret), true, std::move(fitted.replaced)};
}

// What enters the box: up to its first line break, as a one-line box on Windows keeps a paste,
// and each character outside code page 932 as "?". The box itself never holds a line break.
QString Cp932LineEdit::FilterIncoming(const QString& text) {
    const std::u16string_view line = ui::FirstLine(std::u16string_view(
        reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())));
    Cp932Fitted fitted = FitToCp932(text.left(static_cast<qsizetype>(line.size())), 0);
    if (!fitted.replaced.empty()) ShowReplaced(fitted.replaced);
    return fitted.text;
}

// Which characters went, said at the box and kept in its tooltip: no box to click away.
void Cp932LineEdit::ShowReplaced(const std::vector<std::u16string>& replaced) {
    const QString note = QString::fromStdString(ui::ReplacedNote(replaced));
    setToolTip(note);
    if (isVisible()) QToolTip::showText(mapToGlobal(rect().bottomLeft()), note, this);
}

} // namespace quillan
