// Cases of the decode window that every front end must show the same: a row read as a kind, the
// text it gives and the groups it cannot read. The shared tests run them on the presenter, each
// front end's tests through its own window.
#pragma once

#include "quillan/code_texts.h"

#include <string>
#include <string_view>

namespace quillan::ui::cases {

struct Decoded {
    const char* name;
    CodeRow kind;
    std::string_view row;
    std::u16string_view text;
    // One line per group it cannot read, each ended by LF; a window joins them with its own
    // line break.
    std::string_view problems;
};
inline constexpr Decoded kDecoded[] = {
    {"Shift-JIS", CodeRow::ShiftJis, "82A0 41", u"あA", ""},
    {"run together", CodeRow::ShiftJis, "82A041", u"あA", ""},
    {"kanji", CodeRow::ShiftJis, "8ABF 8E9A", u"漢字", ""},
    {"JIS", CodeRow::Jis, "2422 41", u"あA", ""},
    {"FANUC", CodeRow::Fanuc, "6422 41 6D21", u"あA①", ""},
    {"FANUC five digits", CodeRow::Fanuc, "1367E", u"髙", ""},
    {"FANUC five digits after four", CodeRow::Fanuc, "6422 1367E", u"あ髙", ""},
    // A 00 group does not cut the text short.
    {"a 00 group", CodeRow::ShiftJis, "41 00 42", u"A␀B", ""},
    {"bad group kept in place", CodeRow::ShiftJis, "82A0 8G 41", u"あ〓A",
     "6 文字目 「8G」: 16進数ではありません\n"},
    {"too many digits", CodeRow::Fanuc, "6422 123", u"あ〓",
     "6 文字目 「123」: 桁数が合いません (2 桁か 4 桁、ファナックは 5 桁も)\n"},
    {"every bad group", CodeRow::Jis, "123 2422 82", u"〓あ〓",
     "1 文字目 「123」: 桁数が合いません (2 桁か 4 桁、ファナックは 5 桁も)\n"
     "10 文字目 「82」: 2バイト文字の1バイト目だけです\n"},
    {"not hex and a lone lead byte", CodeRow::ShiftJis, "82A0 zz 82", u"あ〓〓",
     "6 文字目 「zz」: 16進数ではありません\n"
     "9 文字目 「82」: 2バイト文字の1バイト目だけです\n"},
    {"bad groups among good ones", CodeRow::ShiftJis, "82A0 41 zz 8740 82", u"あA〓①〓",
     "9 文字目 「zz」: 16進数ではありません\n"
     "17 文字目 「82」: 2バイト文字の1バイト目だけです\n"},
    {"not hex and no such code", CodeRow::Jis, "2422 zz 7F7F", u"あ〓〓",
     "6 文字目 「zz」: 16進数ではありません\n"
     "9 文字目 「7F7F」: このコードの文字はありません\n"},
    {"columns count characters", CodeRow::ShiftJis, "８２ 41 x", u"〓A〓",
     "1 文字目 「８２」: 16進数ではありません\n"
     "7 文字目 「x」: 16進数ではありません\n"},
    {"kana in the row", CodeRow::ShiftJis, "あ 82A0", u"〓あ",
     "1 文字目 「あ」: 16進数ではありません\n"},
    {"no such code", CodeRow::Jis, "7F7F", u"〓",
     "1 文字目 「7F7F」: このコードの文字はありません\n"},
    {"not in code page 932", CodeRow::ShiftJis, "85A0", u"〓",
     "1 文字目 「85A0」: コードページ932にない文字です\n"},
};

// The problem lines joined by `lineBreak`, as a window's box holds them.
inline std::string ProblemsJoined(std::string_view problems, std::string_view lineBreak) {
    std::string joined;
    for (std::size_t start = 0; start < problems.size();) {
        std::size_t end = problems.find('\n', start);
        if (end == std::string_view::npos) end = problems.size();
        if (!joined.empty()) joined += lineBreak;
        joined += problems.substr(start, end - start);
        start = end + 1;
    }
    return joined;
}

} // namespace quillan::ui::cases
