// What each character of a text is: its codes in every row, its row and cell in JIS X 0208,
// and the character set it comes from. A FANUC control shows only JIS X 0208 characters.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillan {

enum class CharSet {
    Ascii,            // 00-7F
    JisX0201Katakana, // half-width katakana A1-DF
    OtherSingleByte,  // 80, A0, FD-FF
    JisX0208NonKanji, // rows 1-8
    JisX0208Level1,   // rows 16-47
    JisX0208Level2,   // rows 48-84
    NecRow13,         // NEC special characters: circled numbers, units, ...
    NecIbmExtension,  // NEC-selected IBM extensions, lead bytes ED and EE
    IbmExtension,     // IBM extensions, lead bytes FA-FC
    UserDefined,      // lead bytes F0-F9
    Unassigned,       // a pair that code page 932 does not assign
};

// "ascii", "jis-x0208-level1", ...
std::string_view CharSetName(CharSet set);

// Whether a FANUC control can show the character: single bytes and JIS X 0208.
bool FanucCanShow(CharSet set);

struct Kuten {
    int row;  // 1-94
    int cell; // 1-94
};

struct CharInfo {
    std::size_t offset; // bytes into the code page 932 text
    std::string bytes;  // the character's code page 932 bytes (1 or 2)
    std::string text;   // the character as UTF-8; U+FFFD where it has none
    char32_t codePoint; // 0 where it has none
    std::string sjis;   // the groups of each row, without their blank
    std::string jis;
    std::string fanuc;
    std::optional<Kuten> kuten; // double-byte codes of rows 1-94 only
    CharSet set;
};

// Whether the character stands for a Unicode character: raw code page 932 input may hold bytes
// that stand for none. (A code point of 0 is U+0000 only for the NUL byte.)
inline bool HasCodePoint(const CharInfo& info) {
    return info.codePoint != 0 || info.bytes == std::string_view("\0", 1);
}

// The set of one character's code page 932 bytes (1 or 2), without describing the rest of it.
CharSet ClassifyCharacter(std::string_view bytes);

// One entry per character of the code page 932 text, split as the engine splits it; a lead
// byte at the very end has no character.
std::vector<CharInfo> DescribeCharacters(std::string_view cp932);

// "RR-CC", as 04-02 for あ.
std::string FormatKuten(const Kuten& kuten);
// "U+3042"
std::string FormatCodePoint(char32_t codePoint);

} // namespace quillan
