// The text up to its first line break, for a paste into a one-line box: a spreadsheet cell comes
// with a trailing CR LF, and a box of one line has no use for what follows a break.
#pragma once

#include <string_view>

namespace quillan::win32 {

inline bool IsLineBreak(wchar_t c) {
    return c == L'\r' || c == L'\n' || c == L'\v' || c == L'\f' || c == 0x0085 || c == 0x2028 ||
           c == 0x2029;
}

inline std::wstring_view FirstLine(std::wstring_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsLineBreak(text[i])) return text.substr(0, i);
    }
    return text;
}

} // namespace quillan::win32
