// Code page 932 mapping tables and their lookups. The tables are generated from glibc iconv's
// "CP932" (scripts/generate-cp932-tables), so every platform maps exactly as glibc does.
#pragma once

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

// BMP code points in blocks of 1 << kEncodeBlockBits, shared where blocks are equal; block 0 is
// all kNoCode.
inline constexpr unsigned kEncodeBlockBits = 7;
inline constexpr unsigned kEncodeBlockSize = 1u << kEncodeBlockBits;
extern const std::uint8_t kEncodeBlockOf[0x10000 >> kEncodeBlockBits];
extern const std::uint16_t kEncodeBlocks[][kEncodeBlockSize];

inline char16_t DecodeSingle(unsigned char b) {
    return kDecodeSingle[b];
}

inline char16_t DecodePair(unsigned char lead, unsigned char trail) {
    const unsigned column = static_cast<unsigned>(trail) - kTrailFirst;
    if (column >= kTrailCount) return kNoChar;
    return kDecodeRows[kDecodeRowOfLead[lead]][column];
}

inline std::uint16_t Encode(char16_t c) {
    return kEncodeBlocks[kEncodeBlockOf[c >> kEncodeBlockBits]][c & (kEncodeBlockSize - 1)];
}

} // namespace quillan::cp932
