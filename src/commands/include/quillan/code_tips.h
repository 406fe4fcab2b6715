// The code boxes' tooltips as UTF-8 text, for windows without Qt: a row wrapped into lines of
// groups, and the characters of the input that a FANUC control cannot show.
#pragma once

#include "quillan/char_info.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quillan {

// The row's groups, `groupsPerLine` to a line, lines ending in LF. Past `maxGroups` groups a
// line of "…" ends it, so that hovering over a long row costs no more than over a short one.
// Empty for a row without groups.
std::string WrapCodeRow(std::string_view row, std::size_t groupsPerLine = 16,
                        std::size_t maxGroups = 320);
// The same for a row as a window holds it, in UTF-16: only what the tip shows is read, so a
// row of millions of characters is not converted first.
std::string WrapCodeRow(std::u16string_view row, std::size_t groupsPerLine = 16,
                        std::size_t maxGroups = 320);

// The characters of a code page 932 text that a FANUC control cannot show, each once, in the
// order they first come; `more` when there were others past the limit.
struct FanucUnshownChars {
    std::vector<CharInfo> chars;
    bool more = false;

    bool empty() const { return chars.empty(); }
};
FanucUnshownChars FindFanucUnshownChars(std::string_view cp932, std::size_t limit = 50);
// The same for any measure: the characters `shows` refuses.
FanucUnshownChars FindUnshownChars(std::string_view cp932, std::size_t limit,
                                   bool (*shows)(const CharInfo& info, const void* context),
                                   const void* context);

} // namespace quillan
