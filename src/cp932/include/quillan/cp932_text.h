// Unicode text to and from code page 932 bytes, exactly as glibc iconv's "CP932" maps them, on
// every platform: the tables are generated from it (scripts/generate-cp932-tables).
//
// Nothing is ever silently turned into another character: every character that code page 932
// cannot hold, and every malformed piece of input, is reported with its position. The caller
// chooses whether that is an error or whether the replacement character stands in for it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillan {

enum class TextProblemKind {
    Unmappable, // a well-formed character that the target encoding cannot hold
    Malformed,  // bytes or code units that are not valid in the source encoding
};

struct TextProblem {
    TextProblemKind kind;
    std::size_t offset; // in code units of the input: bytes for UTF-8 and CP932, UTF-16 units
    std::size_t length; // code units taken by the character or the malformed piece
    char32_t codePoint; // the character, for Unmappable; 0 for Malformed

    friend bool operator==(const TextProblem&, const TextProblem&) = default;
};

struct Cp932Bytes {
    std::string bytes; // each problem replaced by "?" (0x3F), the character Windows substitutes
    std::vector<TextProblem> problems;

    bool ok() const { return problems.empty(); }
};

template <typename Unit> struct UnicodeText {
    std::basic_string<Unit> text; // each problem replaced by U+FFFD
    std::vector<TextProblem> problems;

    bool ok() const { return problems.empty(); }
};

inline constexpr char kCp932Replacement = '?';

Cp932Bytes Utf8ToCp932(std::string_view utf8);
// One character's code: 0x00-0xFF for a single byte, lead << 8 | trail for a pair; nullopt when
// code page 932 has none. For asking of one character at a time, without a text around it.
std::optional<std::uint16_t> Cp932CodeOf(char32_t c);
Cp932Bytes Utf16ToCp932(std::u16string_view utf16);

UnicodeText<char> Cp932ToUtf8(std::string_view cp932);
UnicodeText<char16_t> Cp932ToUtf16(std::string_view cp932);

// Whether every byte is part of a well-formed UTF-8 character (no overlong forms, no
// surrogates), and whether every byte is part of a character that code page 932 maps.
bool IsUtf8Text(std::string_view bytes);
bool IsCp932Text(std::string_view bytes);

// How many characters (code points) the first `offset` bytes of UTF-8 text hold; for columns in
// messages. Malformed bytes count one each.
std::size_t Utf8CharCount(std::string_view utf8, std::size_t offset);

} // namespace quillan
