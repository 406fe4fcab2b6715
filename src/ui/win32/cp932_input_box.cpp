/*
 * Runs text through ui::FitIncomingText, either a whole string at once or, as a filter on an edit
 * box, each piece on its way in.
 */
#include "cp932_input_box.h"

#include "long_edit.h"

#include <utility>

namespace quillan::win32 {

Cp932Input FitCp932Input(std::wstring_view text) {
    ui::IncomingText fitted =
        ui::FitIncomingText({reinterpret_cast<const char16_t*>(text.data()), text.size()}, 0);
    return {std::wstring(fitted.text.begin(), fitted.text.end()), std::move(fitted.note)};
}

void KeepCp932Input(HWND edit, Cp932CameIn cameIn) {
    SetLongEditIncomingFilter(edit, [cameIn = std::move(cameIn)](std::wstring_view incoming) {
        const ui::IncomingText fitted = ui::FitIncomingText(
            {reinterpret_cast<const char16_t*>(incoming.data()), incoming.size()}, 0);
        // An empty callback is skipped, since calling an empty std::function throws.
        if (cameIn) cameIn(fitted);
        return std::wstring(fitted.text.begin(), fitted.text.end());
    });
}

} // namespace quillan::win32
