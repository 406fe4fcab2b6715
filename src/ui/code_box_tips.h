// The code boxes' tooltips: a row wrapped into lines of groups, and the characters of the input
// that a FANUC control cannot show.
#pragma once

#include "quillan/char_info.h"

#include <QString>
#include <QStringView>

#include <cstddef>
#include <string_view>
#include <vector>

namespace quillan {

// The row's groups, `groupsPerLine` to a line. Past `maxGroups` groups a line of "…" ends it,
// so that hovering over a long row costs no more than over a short one. Empty for a row
// without groups.
QString CodeRowToolTip(QStringView row, int groupsPerLine = 16, int maxGroups = 320);

// The characters of a text that a FANUC control cannot show, each once, in the order they first
// come; `more` when there were others past the limit.
struct FanucUnshown {
    std::vector<CharInfo> chars;
    bool more = false;

    bool empty() const { return chars.empty(); }
};
FanucUnshown FindFanucUnshown(std::string_view cp932, std::size_t limit = 50);

// A heading, then one line per character: "① U+2460 8740 (nec-row13)"; "…" when there were more.
QString FanucUnshownToolTip(const FanucUnshown& unshown);

} // namespace quillan
