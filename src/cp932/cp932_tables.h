// Code page 932 mapping tables and their lookups. The tables are generated from glibc iconv's
// "CP932" (scripts/generate-cp932-tables), so every platform maps exactly as glibc does.
#pragma once

#include <cstddef>
#include <cstdint>

namespace quillan::cp932 {

// Lead bytes open a double-byte character: 0x81-0x9F and 0xE0-0xFC.
constexpr bool IsLeadByte(unsigned char b) {
    return static_cast<unsigned char>(b - 0x81) <= 0x9F - 0x81 ||
           static_cast<unsigned char>(b - 0xE0) <= 0xFC - 0xE0;
}

// Decoding gives one UTF-16 unit per character: code page 932 holds nothing outside the BMP.
inline constexpr char16_t kNoChar = 0xFFFF;

// Trail bytes of mapped pairs lie in 0x40-0xFC; a row of the pair table covers that range.
inline constexpr unsigned kTrailFirst = 0x40;
inline constexpr unsigned kTrailCount = 0xFC - kTrailFirst + 1;

// Single bytes: the character, or kNoChar for a lead byte or a byte that is no character.
extern const char16_t kDecodeSingle[256];
// Pairs: a row per lead byte, shared where rows are equal; row 0, all kNoChar, serves every byte
// that is no lead byte too, so any byte may be looked up as a lead.
extern const std::uint8_t kDecodeRowOfLead[256];
extern const char16_t kDecodeRows[][kTrailCount];

// Encoding gives a code: 0x00-0xFF for a single byte, lead << 8 | trail for a pair.
inline constexpr std::uint16_t kNoCode = 0xFFFF;

// The encoding is not stored whole: each character takes the first code, in code order, that
// decodes to it, except for these. That keeps 50 KB of table out of every build (the browser page
// carries the tables twice).
struct EncodeException {
    char16_t codePoint;
    std::uint16_t code; // kNoCode: the character has none
};
extern const EncodeException kEncodeExceptions[];
extern const std::size_t kEncodeExceptionCount;

// Every BMP code point's code, made from the tables above on first use.
const std::uint16_t* MakeEncodeTable();
inline const std::uint16_t* EncodeTable() {
    static const std::uint16_t* const table = MakeEncodeTable();
    return table;
}

inline char16_t DecodeSingle(unsigned char b) {
    return kDecodeSingle[b];
}

inline char16_t DecodePair(unsigned char lead, unsigned char trail) {
    const unsigned column = static_cast<unsigned>(trail) - kTrailFirst;
    if (column >= kTrailCount) return kNoChar;
    return kDecodeRows[kDecodeRowOfLead[lead]][column];
}

inline std::uint16_t Encode(char16_t c) {
    return EncodeTable()[c];
}

} // namespace quillan::cp932
