#include "cp932_line_edit.h"

#include "quillan/ui/incoming_text.h"

#include <QToolTip>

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
    if (!fitted.note.empty()) ShowReplaced(fitted.note);
    if (!fitted.changed) return text;
    return QString::fromUtf16(fitted.text.data(), static_cast<qsizetype>(fitted.text.size()));
}

// Which characters went, said at the box and kept in its tooltip: no box to click away.
void Cp932LineEdit::ShowReplaced(const std::string& replacedNote) {
    const QString note = QString::fromStdString(replacedNote);
    setToolTip(note);
    if (isVisible()) QToolTip::showText(mapToGlobal(rect().bottomLeft()), note, this);
}

} // namespace quillan
