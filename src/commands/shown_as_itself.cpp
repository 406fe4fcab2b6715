#include "quillan/shown_as_itself.h"

#include <algorithm>
#include <iterator>

namespace quillan {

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

} // namespace

bool ShowsAsItself(char32_t codePoint) {
    if (codePoint >= kFirstUnshownPlane) return false;
    if ((codePoint & 0xFFFE) == 0xFFFE) return false; // the last two of each plane: noncharacters
    const Range* after = std::upper_bound(std::begin(kHidden), std::end(kHidden), codePoint,
                                          [](char32_t c, const Range& r) { return c < r.first; });
    return after == std::begin(kHidden) || codePoint > std::prev(after)->last;
}

} // namespace quillan
