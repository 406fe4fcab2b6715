#include "cp932_input_box.h"

#include "first_line.h"
#include "utf16_units.h"

#include "quillan/cp932_fit.h"

#include <commctrl.h>

#include <optional>
#include <string>
#include <string_view>

namespace quillan::win32 {

namespace {

std::wstring Fitted(std::wstring_view text) {
    const Cp932FittedText fitted =
        FitUtf16ToCp932({reinterpret_cast<const char16_t*>(text.data()), text.size()}, 0);
    if (!fitted.changed) return std::wstring(text);
    return {fitted.text.begin(), fitted.text.end()};
}

// The clipboard's text up to its first line break replaces the selection, undoably.
void PasteFirstLine(HWND edit) {
    if (GetWindowLongPtrW(edit, GWL_STYLE) & ES_READONLY) return;
    if (!OpenClipboard(edit)) return;
    std::optional<std::wstring> text;
    if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = std::wstring(FirstLine(chars));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    if (!text) return; // nothing to paste
    SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text->c_str()));
}

// A typed character, which the box gets one UTF-16 unit at a time: a surrogate pair waits for
// its second half and goes in as one "?", as does a half without the other.
struct TypedCharacters {
    wchar_t pendingHigh = 0;
};

LRESULT TypeFitted(HWND edit, UINT message, wchar_t c, LPARAM lParam) {
    if (c >= 0x20 && c != 0x7F) c = Fitted({&c, 1})[0]; // control characters are keys
    return DefSubclassProc(edit, message, c, lParam);
}

LRESULT CALLBACK Cp932InputProcedure(HWND edit, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR id, DWORD_PTR data) {
    auto* typed = reinterpret_cast<TypedCharacters*>(data);
    switch (message) {
    case WM_PASTE:
        PasteFirstLine(edit);
        return 0;
    case WM_SETTEXT:
    case EM_REPLACESEL: {
        if (!lParam) break;
        const std::wstring fitted = Fitted(reinterpret_cast<const wchar_t*>(lParam));
        return DefSubclassProc(edit, message, wParam, reinterpret_cast<LPARAM>(fitted.c_str()));
    }
    case WM_CHAR:
    case WM_IME_CHAR: {
        const auto c = static_cast<wchar_t>(wParam);
        const wchar_t high = typed->pendingHigh;
        typed->pendingHigh = 0;
        if (high && IsLowSurrogate(c)) return TypeFitted(edit, message, L'?', lParam);
        if (high) TypeFitted(edit, message, L'?', lParam);
        if (IsHighSurrogate(c)) {
            typed->pendingHigh = c;
            return 0;
        }
        return TypeFitted(edit, message, IsLowSurrogate(c) ? L'?' : c, lParam);
    }
    case WM_NCDESTROY:
        RemoveWindowSubclass(edit, &Cp932InputProcedure, id);
        delete typed;
        break;
    default:
        break;
    }
    return DefSubclassProc(edit, message, wParam, lParam);
}

} // namespace

void KeepCp932Input(HWND edit) {
    auto* typed = new TypedCharacters;
    if (!SetWindowSubclass(edit, &Cp932InputProcedure, 0, reinterpret_cast<DWORD_PTR>(typed)))
        delete typed;
}

} // namespace quillan::win32
