#include "quillan/ui/code_box_tip.h"

#include "quillan/code_tips.h"

#include <gtest/gtest.h>

#include <string>

namespace quillan::ui {
namespace {

// The desktop windows hold a row as UTF-16, the page wraps it from UTF-8: both give the same
// tooltip.
struct TipCase {
    std::string_view row;
    std::u16string_view row16;
    std::string_view fanucMark;
    std::string tip;
};

TEST(CodeBoxToolTip, ShowsTheWrappedRowUnderTheFanucMark) {
    const std::string mark = "FANUCで表示できない文字: ①";
    const TipCase cases[] = {
        {"", u"", "", ""},
        {"82A0 41", u"82A0 41", "", "82A0 41"},
        {"", u"", mark, mark},
        {"82A0 41", u"82A0 41", mark, mark + "\n\n82A0 41"},
        {"1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17", u"1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17",
         "", "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16\n17"},
    };
    for (const TipCase& c : cases) {
        EXPECT_EQ(CodeBoxToolTip(WrapCodeRow(c.row), c.fanucMark), c.tip) << c.row;
        EXPECT_EQ(CodeBoxToolTip(c.row16, c.fanucMark), c.tip) << c.row;
    }
}

} // namespace
} // namespace quillan::ui
