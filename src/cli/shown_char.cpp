#include "shown_char.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace quillan::cli {

namespace {

struct Range {
    char32_t first;
    char32_t last;
};

// Sorted and apart: Unicode's Cc, Cf, Zl and Zp characters and its default-ignorable ones below
// U+40000, surrogates, private use, and the noncharacters U+FDD0 to U+FDEF.
constexpr Range kHidden[] = {
    {0x0000, 0x001F},   {0x007F, 0x009F},   {0x00AD, 0x00AD},   {0x034F, 0x034F},
    {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},   {0x070F, 0x070F},
    {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x115F, 0x1160},   {0x17B4, 0x17B5},
    {0x180B, 0x180F},   {0x200B, 0x200F},   {0x2028, 0x202E},   {0x2060, 0x206F},
    {0x3164, 0x3164},   {0xD800, 0xF8FF},   {0xFDD0, 0xFDEF},   {0xFE00, 0xFE0F},
    {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0},   {0xFFF0, 0xFFFB},   {0x110BD, 0x110BD},
    {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A},
};

// Planes 4 to 13 hold nothing, plane 14 only tags and variation selectors, planes 15 and 16
// private use.
constexpr char32_t kFirstUnshownPlane = 0x40000;

struct Utf8Char {
    char32_t codePoint;
    std::size_t length; // 0: the byte at hand starts no well-formed character
};

// The character at the start of `text`, with overlong forms and surrogates refused.
Utf8Char FirstChar(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) return {lead, 1};
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || text.size() < length) return {0, 0};
    char32_t c = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[k]);
        if ((next & 0xC0) != 0x80) return {0, 0};
        c = c << 6 | (next & 0x3F);
    }
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kSmallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return {0, 0};
    return {c, length};
}

} // namespace

bool ShowsAsItself(char32_t codePoint) {
    if (codePoint >= kFirstUnshownPlane) return false;
    if ((codePoint & 0xFFFE) == 0xFFFE) return false; // the last two of each plane: noncharacters
    const Range* after = std::ranges::upper_bound(kHidden, codePoint, {}, &Range::first);
    return after == std::begin(kHidden) || codePoint > std::prev(after)->last;
}

void AppendQuoted(std::string& message, std::string_view utf8) {
    message.push_back('"');
    while (!utf8.empty()) {
        const Utf8Char c = FirstChar(utf8);
        char escaped[16];
        if (c.length == 0) {
            std::snprintf(escaped, sizeof escaped, "<%02X>", static_cast<unsigned char>(utf8[0]));
            message.append(escaped);
            utf8.remove_prefix(1);
            continue;
        }
        if (ShowsAsItself(c.codePoint)) {
            message.append(utf8.substr(0, c.length));
        } else {
            std::snprintf(escaped, sizeof escaped, "<U+%04X>", static_cast<unsigned>(c.codePoint));
            message.append(escaped);
        }
        utf8.remove_prefix(c.length);
    }
    message.push_back('"');
}

} // namespace quillan::cli
