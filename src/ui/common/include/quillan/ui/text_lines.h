// Line breaks in a window's UTF-16 text: a one-line box takes a paste only up to its first.
#pragma once

#include <string_view>

namespace quillan::ui {

// CR, LF, vertical tab, form feed, NEL, U+2028 and U+2029.
constexpr bool IsLineBreak(char32_t c) {
    return c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f' || c == 0x0085 || c == 0x2028 ||
           c == 0x2029;
}

// The text up to its first line break: a spreadsheet cell comes with a trailing CR LF.
template <typename Unit> std::basic_string_view<Unit> FirstLine(std::basic_string_view<Unit> text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsLineBreak(static_cast<char32_t>(text[i]))) return text.substr(0, i);
    }
    return text;
}

} // namespace quillan::ui
