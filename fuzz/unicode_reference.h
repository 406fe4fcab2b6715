// UTF-8 and UTF-16 written out from the Unicode standard's rules, for the fuzz targets to check
// the converters against.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace fuzz {

struct ReferenceChar {
    bool wellFormed;
    std::size_t length; // bytes of the character, or of the malformed piece
    char32_t codePoint; // for well-formed characters
};

// The character at `offset`. Table 3-7 of the standard gives the second byte's range for each
// first byte; a malformed piece is the longest start of a sequence that could still have been
// completed (the standard's "maximal subpart"), or the single byte that starts none.
inline ReferenceChar ReferenceUtf8Char(std::string_view text, std::size_t offset) {
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned first = at(offset);
    if (first <= 0x7F) return {true, 1, first};
    std::size_t length = 0;
    unsigned low = 0x80, high = 0xBF;
    if (first >= 0xC2 && first <= 0xDF) {
        length = 2;
    } else if (first == 0xE0) {
        length = 3, low = 0xA0;
    } else if (first == 0xED) {
        length = 3, high = 0x9F;
    } else if (first >= 0xE1 && first <= 0xEF) {
        length = 3;
    } else if (first == 0xF0) {
        length = 4, low = 0x90;
    } else if (first == 0xF4) {
        length = 4, high = 0x8F;
    } else if (first >= 0xF1 && first <= 0xF3) {
        length = 4;
    } else {
        return {false, 1, 0};
    }
    char32_t value = first & (0xFF >> (length + 1));
    for (std::size_t k = 1; k < length; ++k) {
        if (offset + k >= text.size() || at(offset + k) < low || at(offset + k) > high)
            return {false, k, 0};
        value = value << 6 | (at(offset + k) & 0x3F);
        low = 0x80, high = 0xBF;
    }
    return {true, length, value};
}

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

inline void AppendUtf16(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
    } else {
        out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
        out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    }
}

inline std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t unit = text[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (text[++i] - 0xDC00));
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

} // namespace fuzz
