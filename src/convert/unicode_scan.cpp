#include "unicode_scan.h"

#include "quillan/code_texts.h"

namespace quillan::detail {

ScannedChar ScanUtf8(std::string_view text, std::size_t offset) {
    const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byteAt(offset);
    if (first < 0x80) return {true, 1, first};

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

ScannedChar ScanUtf16(std::u16string_view text, std::size_t offset) {
    const char16_t unit = text[offset];
    if (unit < 0xD800 || unit > 0xDFFF) return {true, 1, unit};
    if (unit <= 0xDBFF && offset + 1 < text.size()) {
        const char16_t next = text[offset + 1];
        if (next >= 0xDC00 && next <= 0xDFFF) {
            return {true, 2, 0x10000 + ((char32_t{unit} - 0xD800) << 10) + (next - 0xDC00)};
        }
    }
    return {false, 1, 0}; // a lone surrogate
}

ScannedChar ScanCp932(std::string_view bytes, std::size_t offset) {
    const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    if (IsLeadByte(byteAt(offset)) && offset + 1 < bytes.size()) {
        const unsigned char trail = byteAt(offset + 1);
        const bool trailInRange =
            (trail >= 0x40 && trail <= 0x7E) || (trail >= 0x80 && trail <= 0xFC);
        // An unassigned pair is one unknown character; a lead byte before a byte that cannot
        // be a trail byte is broken on its own and the next byte is read afresh.
        if (trailInRange) return {false, 2, 0};
    }
    return {false, 1, 0};
}

} // namespace quillan::detail
