#include "quillan/ui/code_box_tip.h"

#include "code_row_tip_cases.h"
#include "fake_form_view.h"

#include "quillan/code_tips.h"
#include "quillan/ui/settings_store.h"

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

    // A row as a box holds it, in either encoding.
    for (const cases::RowTip& c : cases::kRowTips) {
        EXPECT_EQ(WrapCodeRow(c.row, c.groupsPerLine, c.maxGroups), c.tip) << c.name;
        const std::u16string row16(c.row.begin(), c.row.end());
        EXPECT_EQ(WrapCodeRow(row16, c.groupsPerLine, c.maxGroups), c.tip) << c.name;
        if (c.groupsPerLine == cases::kTipGroupsPerLine && c.maxGroups == cases::kTipMaxGroups) {
            EXPECT_EQ(CodeBoxToolTip(row16), c.tip) << c.name;
        }
    }

    // The rows Convert puts into the boxes: none needs reading in full for its tip.
    for (const cases::ConvertedTip& c : cases::kConvertedTips) {
        test::FakeFormView view;
        SettingsFileStore unused("", "");
        MainForm form(view, unused);
        view.input = cases::ConvertedTipInput(c);
        form.Convert();
        for (const CodeBox box : {CodeBox::ShiftJis, CodeBox::Jis, CodeBox::Fanuc}) {
            const std::string& row = view.rows[box];
            const std::u16string row16(row.begin(), row.end());
            EXPECT_EQ(CodeBoxToolTip(row16, view.fanucMark),
                      cases::ConvertedTipText(c, c.groups[static_cast<int>(box)]))
                << c.name;
        }
    }
}

} // namespace
} // namespace quillan::ui
