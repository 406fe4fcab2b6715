#include "cp932_input_box.h"

#include "long_edit.h"

#include "quillan/cp932_fit.h"

#include <utility>

namespace quillan::win32 {

Cp932Input FitCp932Input(std::wstring_view text) {
    Cp932FittedText fitted =
        FitUtf16ToCp932({reinterpret_cast<const char16_t*>(text.data()), text.size()}, 0);
    Cp932Input input{std::wstring(fitted.text.begin(), fitted.text.end()), {}};
    for (const std::u16string& piece : fitted.replaced)
        input.replaced.emplace_back(piece.begin(), piece.end());
    return input;
}

void KeepCp932Input(HWND edit, Cp932Replaced replaced) {
    SetLongEditIncomingFilter(edit, [replaced = std::move(replaced)](std::wstring_view incoming) {
        Cp932Input fitted = FitCp932Input(incoming);
        if (replaced && !fitted.replaced.empty()) replaced(fitted.replaced);
        return std::move(fitted.text);
    });
}

} // namespace quillan::win32
