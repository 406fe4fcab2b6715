#include "cp932_input_box.h"

#include "long_edit.h"

#include "quillan/cp932_text.h"

#include <utility>

namespace quillan::win32 {

Cp932Input FitCp932Input(std::wstring_view text) {
    const Cp932Bytes converted =
        Utf16ToCp932({reinterpret_cast<const char16_t*>(text.data()), text.size()});
    if (converted.ok()) return {std::wstring(text), {}};
    Cp932Input fitted;
    fitted.text.reserve(text.size());
    std::size_t copied = 0;
    for (const TextProblem& problem : converted.problems) {
        fitted.text.append(text.substr(copied, problem.offset - copied));
        fitted.text.push_back(static_cast<wchar_t>(kCp932Replacement));
        fitted.replaced.emplace_back(text.substr(problem.offset, problem.length));
        copied = problem.offset + problem.length;
    }
    fitted.text.append(text.substr(copied));
    return fitted;
}

void KeepCp932Input(HWND edit, Cp932Replaced replaced) {
    SetLongEditIncomingFilter(edit, [replaced = std::move(replaced)](std::wstring_view incoming) {
        Cp932Input fitted = FitCp932Input(incoming);
        if (replaced && !fitted.replaced.empty()) replaced(fitted.replaced);
        return std::move(fitted.text);
    });
}

} // namespace quillan::win32
