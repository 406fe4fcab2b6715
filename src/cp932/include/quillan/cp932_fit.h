// What an input box on a code page 932 system holds: text that code page 932 can represent.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quillan {

struct Cp932FittedText {
    std::u16string text;
    std::size_t caret; // in UTF-16 units
    bool changed;
    std::vector<std::u16string> replaced; // what became each "?", in order, as it came
    std::vector<std::size_t> at;          // where each of those "?" is in `text`
};

// `text` with each kana and combining sound mark after it as the one character they make (where
// code page 932 holds it), and each character that code page 932 cannot hold, and each malformed
// piece (a lone surrogate), as one "?"; `caret` moves left by the units that the replacements
// before it saved. Text that fits comes back unchanged.
Cp932FittedText FitUtf16ToCp932(std::u16string_view text, std::size_t caret);

} // namespace quillan
