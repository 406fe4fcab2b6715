// Cases of the per-character table that every front end must show the same: what it lists for
// an input, which rows stand in red, and how it follows the input box once typing pauses. The
// shared tests run them on the table and a fake window, each front end's tests through its own
// table window.
#pragma once

#include "quillan/ui/texts.h"

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace quillan::ui::cases {

struct CharTableListing {
    const char* name;
    std::u16string_view input;
    // The rows' cells, tab-separated, each row ended by LF: what コピー copies under the
    // window's headers, with the window's own line ends.
    std::string_view rows;
    std::initializer_list<std::size_t> redRows; // a FANUC control cannot show them
};
inline constexpr CharTableListing kCharTableListings[] = {
    {"empty", u"", "", {}},
    {"kana, NEC row 13 and ASCII",
     u"あ①A",
     "あ\tU+3042\t82A0\t2422\t04-02\t6422\tJIS非漢字\n"
     "①\tU+2460\t8740\t2D21\t13-01\t6D21\tNEC特殊文字\n"
     "A\tU+0041\t41\t41\t\t41\tASCII\n",
     {1}},
    {"mixed",
     u"あA①\tｱ髙",
     "あ\tU+3042\t82A0\t2422\t04-02\t6422\tJIS非漢字\n"
     "A\tU+0041\t41\t41\t\t41\tASCII\n"
     "①\tU+2460\t8740\t2D21\t13-01\t6D21\tNEC特殊文字\n"
     "\tU+0009\t09\t09\t\t09\tASCII\n"
     "ｱ\tU+FF71\tB1\tB1\t\tB1\t半角カナ\n"
     "髙\tU+9AD9\tFBFC\tF67E\t\t1367E\tIBM拡張文字\n",
     {2, 5}},
};

// The window's headers, tab-separated, ended by `lineEnd`.
inline std::string CharTableHeaderLine(std::string_view lineEnd) {
    std::string line;
    for (const std::string_view header : text::kCharTableHeaders)
        line += (line.empty() ? "" : "\t") + std::string(header);
    return line + std::string(lineEnd);
}

// What コピー copies for a listing: the headers, then the rows, lines ended by `lineEnd`.
inline std::string CharTableCopy(const CharTableListing& c, std::string_view lineEnd) {
    std::string copy = CharTableHeaderLine(lineEnd);
    for (const char unit : c.rows) {
        if (unit == '\n') {
            copy += lineEnd;
        } else {
            copy += unit;
        }
    }
    return copy;
}

// An open table and the input box: opened on `opened`, then each of `typed` put into the box in
// turn, as keys do. Nothing changes until the keys pause; then the table lists the last text
// once, its last row being `lastCharacter`.
struct CharTableFollow {
    const char* name;
    std::u16string_view opened;
    std::initializer_list<std::u16string_view> typed;
    std::size_t rows;
    std::string_view lastCharacter;
    std::size_t fanucUnshown;
    std::string_view summary;
};
inline constexpr CharTableFollow kCharTableFollows[] = {
    {"kana, then NEC row 13",
     u"あ",
     {u"あい", u"あいう", u"あいう①"},
     4,
     "①",
     1,
     "4 文字、うちファナックで表示できない文字 (JIS X 0208 の外の全角文字) 1"},
    {"outside code page 932", u"あ", {u"あい", u"あいう", u"あいう😀"}, 4, "?", 0, "4 文字"},
};

} // namespace quillan::ui::cases
