// Cases of the FANUC row's mark that every front end must show the same: which characters of
// the input a FANUC control cannot show, as the mark lists them under its heading. The shared
// tests run them on a fake window, each front end's tests through its own FANUC box.
#pragma once

#include "quillan/ui/texts.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace quillan::ui::cases {

struct FanucMark {
    const char* name;
    std::u16string_view input;
    // The listed lines, each ended by LF; empty: no mark, the row shows as any other.
    std::string_view listed;
};
inline constexpr FanucMark kFanucMarks[] = {
    {"JIS X 0208 and single bytes", u"あ亜腕A ｱ~", ""},
    {"NEC row 13", u"あ①", "① U+2460 8740 (NEC特殊文字)\n"},
    {"each once", u"①あ①", "① U+2460 8740 (NEC特殊文字)\n"},
    {"each once, in order", u"髙①髙①Ⅰ",
     "髙 U+9AD9 FBFC (IBM拡張文字)\n"
     "① U+2460 8740 (NEC特殊文字)\n"
     "Ⅰ U+2160 8754 (NEC特殊文字)\n"},
    {"after a single byte", u"A①髙",
     "① U+2460 8740 (NEC特殊文字)\n"
     "髙 U+9AD9 FBFC (IBM拡張文字)\n"},
    {"user-defined", u"\uE000", "\uE000 U+E000 F040 (ユーザー定義文字)\n"},
};

// The input that a mark follows with none: the mark goes.
inline constexpr std::u16string_view kFanucClean = u"あ";
inline constexpr std::string_view kFanucCleanRow = "6422";

// The whole mark, as MainFormView::SetFanucMark gets it: the heading, then the lines.
inline std::string FanucMarkText(std::string_view listed) {
    if (listed.empty()) return {};
    std::string mark(text::kFanucUnshownHeading);
    mark += '\n';
    mark += listed.substr(0, listed.size() - 1);
    return mark;
}

// Past fifty characters the mark lists the first fifty and "…": the input is
// kFanucMarkCapInputLength user-defined characters from U+E000.
inline constexpr char16_t kFanucMarkCapFirst = 0xE000;
inline constexpr std::size_t kFanucMarkCapInputLength = 60;
inline constexpr std::size_t kFanucMarkCapListed = 50;
inline constexpr std::string_view kFanucMarkCapLastListed = "\uE031 U+E031 F071 (ユーザー定義文字)";
inline std::u16string FanucMarkCapInput() {
    std::u16string input;
    for (std::size_t i = 0; i < kFanucMarkCapInputLength; ++i)
        input += static_cast<char16_t>(kFanucMarkCapFirst + i);
    return input;
}

} // namespace quillan::ui::cases
