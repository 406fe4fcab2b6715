// Cases of the code boxes' tooltips that every front end must show the same: a row wrapped into
// lines of groups, and cut short past a cap. The shared tests run them on the wrapping and on a
// fake window's Convert, each front end's tests through its own code boxes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quillan::ui::cases {

// The windows wrap 16 groups to a line and show 320 at most.
inline constexpr std::size_t kTipGroupsPerLine = 16;
inline constexpr std::size_t kTipMaxGroups = 320;

// A row as a code box holds it, typed or pasted there, and its tip.
struct RowTip {
    const char* name;
    std::string_view row;
    std::size_t groupsPerLine;
    std::size_t maxGroups;
    std::string_view tip;
};
inline constexpr RowTip kRowTips[] = {
    {"empty", "", kTipGroupsPerLine, kTipMaxGroups, ""},
    {"blanks only", "   ", kTipGroupsPerLine, kTipMaxGroups, ""},
    {"one group", "41 ", kTipGroupsPerLine, kTipMaxGroups, "41"},
    {"two groups", "41 42 ", kTipGroupsPerLine, kTipMaxGroups, "41 42"},
    {"extra blanks", " 41   82A0 ", kTipGroupsPerLine, kTipMaxGroups, "41 82A0"},
    {"seventeen groups", "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17", kTipGroupsPerLine,
     kTipMaxGroups, "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16\n17"},
    {"wraps", "1 2 3 4 5 ", 2, kTipMaxGroups, "1 2\n3 4\n5"},
    {"exactly the cap", "1 2 3 4 ", 2, 4, "1 2\n3 4"},
    {"past the cap", "1 2 3 4 5 ", 2, 4, "1 2\n3 4\n…"},
};

// The rows Convert gives `count` copies of `character`, each row `count` of its group, and
// their tips at the windows' 16 groups a line and 320 at most.
struct ConvertedTip {
    const char* name;
    std::u16string_view character;
    std::size_t count;
    std::string_view groups[3]; // Shift-JIS, JIS, FANUC
};
inline constexpr ConvertedTip kConvertedTips[] = {
    {"a line and one group", u"あ", 17, {"82A0", "2422", "6422"}},
    {"a line and four groups", u"あ", 20, {"82A0", "2422", "6422"}},
    {"single bytes", u"A", 20, {"41", "41", "41"}},
    {"exactly the cap", u"A", 320, {"41", "41", "41"}},
    {"past the cap", u"あ", 400, {"82A0", "2422", "6422"}},
    {"far past the cap", u"A", 5000, {"41", "41", "41"}},
};

inline std::u16string ConvertedTipInput(const ConvertedTip& c) {
    std::u16string input;
    for (std::size_t i = 0; i < c.count; ++i)
        input += c.character;
    return input;
}

// The tip of the box whose groups are `group`: full lines of 16, the rest on the last line,
// and a line of "…" past 320.
inline std::string ConvertedTipText(const ConvertedTip& c, std::string_view group) {
    std::string tip;
    const std::size_t shown = c.count < kTipMaxGroups ? c.count : kTipMaxGroups;
    for (std::size_t i = 0; i < shown; ++i) {
        if (i > 0) tip += i % kTipGroupsPerLine == 0 ? '\n' : ' ';
        tip += group;
    }
    if (c.count > kTipMaxGroups) tip += "\n…";
    return tip;
}

} // namespace quillan::ui::cases
