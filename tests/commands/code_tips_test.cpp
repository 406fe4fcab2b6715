// The code boxes' tips as plain text: wrapping a row, and the FANUC list of characters.
#include "quillan/code_tips.h"

#include <gtest/gtest.h>

#include <string>

namespace quillan {
namespace {

TEST(WrapCodeRowTest, PutsTheGivenNumberOfGroupsOnALineAndStopsAtTheCap) {
    EXPECT_EQ(WrapCodeRow(""), "");
    EXPECT_EQ(WrapCodeRow("   "), "");
    EXPECT_EQ(WrapCodeRow("82A0 41 "), "82A0 41");
    EXPECT_EQ(WrapCodeRow("1 2 3 4 5 ", 2), "1 2\n3 4\n5");
    EXPECT_EQ(WrapCodeRow("1  2 3 4 ", 2, 3), "1 2\n3\n…"); // extra blanks count for nothing
    EXPECT_EQ(WrapCodeRow("1 2 3 ", 2, 3), "1 2\n3");       // exactly the cap: no ellipsis
}

// A window's row as it holds it, in UTF-16, wraps the same; anything past ASCII typed into a
// box shows as "?".
TEST(WrapCodeRowTest, ReadsAUtf16RowAsItsAsciiText) {
    EXPECT_EQ(WrapCodeRow(u""), "");
    EXPECT_EQ(WrapCodeRow(u"82A0 41 "), "82A0 41");
    EXPECT_EQ(WrapCodeRow(u"1  2 3 4 ", 2, 3), "1 2\n3\n…");
    EXPECT_EQ(WrapCodeRow(u"82A0 あ4 "), "82A0 ?4");
}

TEST(FanucUnshownTest, ListsEachCharacterOnceInOrderUpToTheLimit) {
    // ① (87 40) and Ⅰ (87 54) are NEC row 13; あ and A a FANUC control shows.
    const std::string text = "\x87\x40\x82\xA0"
                             "A\x87\x54\x87\x40";
    const FanucUnshownChars all = FindFanucUnshownChars(text);
    ASSERT_EQ(all.chars.size(), 2u);
    EXPECT_EQ(all.chars[0].sjis, "8740");
    EXPECT_EQ(all.chars[1].sjis, "8754");
    EXPECT_FALSE(all.more);

    const FanucUnshownChars one = FindFanucUnshownChars(text, 1);
    ASSERT_EQ(one.chars.size(), 1u);
    EXPECT_TRUE(one.more);

    EXPECT_TRUE(FindFanucUnshownChars("\x82\xA0"
                                      "A\x82")
                    .empty()); // a lone lead byte at the end
}

} // namespace
} // namespace quillan
