// A code point as UTF-8, and the character at a place of UTF-8 text: the one encoder and the one
// decoder the program's text layers share.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quillan {

inline void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

struct ScannedChar {
    bool wellFormed;
    std::size_t length; // code units of the character, or of the malformed piece (at least 1)
    char32_t codePoint; // for well-formed input only
};

inline ScannedChar ScanUtf8(std::string_view text, std::size_t offset) {
    const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byteAt(offset);
    if (first < 0x80) return {true, 1, first};
    // Most Japanese text is three-byte sequences whose lead byte puts no special limit on the
    // second byte: those are checked at once.
    if (first >= 0xE1 && first <= 0xEF && first != 0xED && offset + 2 < text.size()) {
        const unsigned char second = byteAt(offset + 1), third = byteAt(offset + 2);
        if ((second & 0xC0) == 0x80 && (third & 0xC0) == 0x80) {
            return {true, 3,
                    static_cast<char32_t>((first & 0x0F) << 12 | (second & 0x3F) << 6 |
                                          (third & 0x3F))};
        }
    }

    // Well-formed sequences as the Unicode standard's table 3-7 lists them: the second byte's
    // range depends on the first, which rules out overlong forms, surrogates and values past
    // U+10FFFF.
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;
    char32_t value = 0;
    if (first >= 0xC2 && first <= 0xDF) {
        length = 2, value = first & 0x1F;
    } else if (first >= 0xE0 && first <= 0xEF) {
        length = 3, value = first & 0x0F;
        if (first == 0xE0) low = 0xA0;
        if (first == 0xED) high = 0x9F;
    } else if (first >= 0xF0 && first <= 0xF4) {
        length = 4, value = first & 0x07;
        if (first == 0xF0) low = 0x90;
        if (first == 0xF4) high = 0x8F;
    } else {
        return {false, 1, 0};
    }
    // A malformed piece is the longest start of a sequence that could still have been completed,
    // so one broken character is reported once.
    for (std::size_t k = 1; k < length; ++k) {
        if (offset + k >= text.size()) return {false, k, 0};
        const unsigned char next = byteAt(offset + k);
        if (next < low || next > high) return {false, k, 0};
        low = 0x80, high = 0xBF;
        value = value << 6 | (next & 0x3F);
    }
    return {true, length, value};
}

} // namespace quillan
