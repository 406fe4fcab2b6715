// Cases of the main window's behaviour that every front end must show the same: the shared
// tests run them on a fake window, each front end's tests through its own widgets.
#pragma once

#include "quillan/ui/main_form.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace quillan::ui::cases {

// The stored clipboard choice and the radio button it ticks as the window shows; a value outside
// 0-3 ticks none and is kept as it came.
struct ShownChoice {
    std::int32_t flg;
    std::optional<Choice> ticked;
};
inline constexpr ShownChoice kShownChoices[] = {
    {0, Choice::RadioButton4}, {1, Choice::RadioButton1}, {2, Choice::RadioButton2},
    {3, Choice::RadioButton3}, {7, std::nullopt},         {-1, std::nullopt},
};

// Clicks in this order and the choice each leaves.
struct ClickedChoice {
    Choice clicked;
    std::int32_t flg;
};
inline constexpr ClickedChoice kClickedChoices[] = {{Choice::RadioButton3, 3},
                                                    {Choice::RadioButton1, 1},
                                                    {Choice::RadioButton4, 0},
                                                    {Choice::RadioButton2, 2}};

// Convert of kConvertInput: the rows, and which one goes onto the clipboard for each choice
// (none: the clipboard keeps what it held).
inline constexpr std::u16string_view kConvertInput = u"あA";
inline constexpr std::string_view kConvertShiftJis = "82A0 41 ";
inline constexpr std::string_view kConvertJis = "2422 41 ";
inline constexpr std::string_view kConvertFanuc = "6422 41 ";
struct ConvertCopy {
    std::int32_t flg;
    std::optional<CodeBox> copied;
};
inline constexpr ConvertCopy kConvertCopies[] = {
    {1, CodeBox::ShiftJis}, {2, CodeBox::Jis}, {3, CodeBox::Fanuc}, {0, std::nullopt},
    {4, std::nullopt},      {7, std::nullopt}, {-1, std::nullopt},
};
constexpr std::string_view ConvertRow(CodeBox box) {
    return box == CodeBox::ShiftJis ? kConvertShiftJis
           : box == CodeBox::Jis    ? kConvertJis
                                    : kConvertFanuc;
}

// Text coming into the input box (a paste) and what the box keeps of it.
struct Incoming {
    const char* name;
    std::u16string_view text;
    std::u16string_view kept;
};
inline constexpr Incoming kIncoming[] = {
    {"spreadsheet cell", u"12\r\n", u"12"},
    {"CR LF inside", u"x\r\ny", u"x"},
    {"LF", u"x\ny", u"x"},
    {"CR", u"x\ry", u"x"},
    {"vertical tab", u"x\vy", u"x"},
    {"form feed", u"x\fy", u"x"},
    {"NEL", u"x\u0085y", u"x"},
    {"U+2028", u"x\u2028y", u"x"},
    {"U+2029", u"x\u2029y", u"x"},
    {"break first", u"\r\nx", u""},
    {"several lines", u"x\ny\nz", u"x"},
    {"kana", u"あ\r\n", u"あ"},
    {"outside code page 932 too", u"😀x\r\n", u"?x"},
    {"a lone surrogate", u"\xDC00x", u"?x"},
    {"a tab stays", u"a\tb\n", u"a\tb"},
};

} // namespace quillan::ui::cases
