// Reading one character at a given position of UTF-8, UTF-16 or code page 932 input, so that a
// spot where iconv stopped can be told apart: a character it cannot map, or malformed input.
#pragma once

#include <cstddef>
#include <string_view>

namespace quillan::detail {

struct ScannedChar {
    bool wellFormed;
    std::size_t length; // code units of the character, or of the malformed piece (at least 1)
    char32_t codePoint; // for well-formed Unicode input only
};

ScannedChar ScanUtf8(std::string_view text, std::size_t offset);
ScannedChar ScanUtf16(std::u16string_view text, std::size_t offset);
// Code page 932 input where iconv stopped is malformed; this tells how many bytes it spans.
ScannedChar ScanCp932(std::string_view bytes, std::size_t offset);

} // namespace quillan::detail
