#include "cp932_input_box.h"

#include "long_edit.h"

#include "quillan/ui/incoming_text.h"

#include <utility>

namespace quillan::win32 {

Cp932Input FitCp932Input(std::wstring_view text) {
    ui::IncomingText fitted =
        ui::FitIncomingText({reinterpret_cast<const char16_t*>(text.data()), text.size()}, 0);
    return {std::wstring(fitted.text.begin(), fitted.text.end()), std::move(fitted.note)};
}

void KeepCp932Input(HWND edit, Cp932Replaced replaced) {
    SetLongEditIncomingFilter(edit, [replaced = std::move(replaced)](std::wstring_view incoming) {
        Cp932Input fitted = FitCp932Input(incoming);
        if (replaced && !fitted.note.empty()) replaced(fitted.note);
        return std::move(fitted.text);
    });
}

} // namespace quillan::win32
