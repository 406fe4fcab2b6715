// Reading one character at a given position of UTF-16 input (UTF-8: quillan/utf8.h), and the
// extent of a malformed piece of code page 932 input. Inline: the converters call these once per
// character.
#pragma once

#include "cp932_tables.h"

#include "quillan/utf8.h"

#include <cstddef>
#include <string_view>

namespace quillan::detail {

using quillan::ScannedChar;
using quillan::ScanUtf8;

inline ScannedChar ScanUtf16(std::u16string_view text, std::size_t offset) {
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

// Bytes taken by the malformed piece of code page 932 at `offset`, where no character could be
// decoded: an unassigned pair is one unknown character; a lead byte before a byte that cannot
// be a trail byte is broken on its own, and the next byte is read afresh.
inline std::size_t MalformedCp932Length(std::string_view bytes, std::size_t offset) {
    if (cp932::IsLeadByte(static_cast<unsigned char>(bytes[offset])) && offset + 1 < bytes.size()) {
        const auto trail = static_cast<unsigned char>(bytes[offset + 1]);
        if ((trail >= 0x40 && trail <= 0x7E) || (trail >= 0x80 && trail <= 0xFC)) return 2;
    }
    return 1;
}

} // namespace quillan::detail
