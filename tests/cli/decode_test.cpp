// quillan-codes --decode: code rows back into text, through the real binary.
#include "tool_runner.h"

#include <gtest/gtest.h>

namespace quillan {
namespace {

using test_support::ChildResult;

TEST(Decode, GivesBackTheTextOfEachRow) {
    // Kanji, full-width and half-width letters, NEC and IBM extensions, a user-defined
    // character (U+E000, five FANUC digits) and ～, which code page 932 gives back as U+FF5E.
    const std::string sample = "ＮＣ加工 O1234;\nｱｲｳ ①ⅰ髙～￢\n\uE000 user\n\n";
    for (const char* row : {"sjis", "jis", "fanuc"}) {
        const ChildResult rows = RunTool({"-r", row}, sample);
        ASSERT_EQ(rows.exitCode, 0) << row;
        const ChildResult text = RunTool({"--decode", "-r", row}, rows.out);
        EXPECT_EQ(text.exitCode, 0) << row;
        EXPECT_EQ(text.err, "") << row;
        EXPECT_EQ(text.out, sample) << row;
    }
}

TEST(Decode, ReadsGroupsInEveryUsualForm) {
    const struct {
        std::vector<std::string> args;
        std::string row;
        std::string text;
    } cases[] = {
        {{"-d"}, "82A0 41", "あA"},
        {{"-d"}, "82a0 41", "あA"},
        {{"-d"}, "0x82A0,0X41", "あA"},
        {{"-d"}, "82A041", "あA"},
        {{"-d"}, "\t82A0\t, 41 ,, ", "あA"},
        {{"-d"}, "", ""},
        {{"-d"}, "8160 EEEF F040", "～ⅰ\uE000"},
        {{"-d", "-r", "sjis"}, "8140", "　"},
        {{"-d", "-r", "jis"}, "2422 41 2D21", "あA①"},
        {{"-dr", "jis"}, "2422", "あ"},
        {{"--decode", "--row=fanuc"}, "6422 41 11f21 13321", "あA\uE000ⅰ"},
    };
    for (const auto& c : cases) {
        const ChildResult r = RunTool(c.args, c.row + "\n");
        EXPECT_EQ(r.exitCode, 0) << c.row;
        EXPECT_EQ(r.err, "") << c.row;
        EXPECT_EQ(r.out, c.text + "\n") << c.row;
    }
}

TEST(Decode, NamesEachBadGroupWithItsLineAndColumn) {
    const struct {
        std::vector<std::string> args;
        std::string row;
        std::string messages; // after "quillan-codes: line 2, "
    } cases[] = {
        {{"-d"}, "82A0 8540", "column 6: \"8540\": not in code page 932"},
        {{"-d"}, "41 zz 42", "column 4: \"zz\": not a hex number"},
        {{"-d"}, "41 123", "column 4: \"123\": a group has 2, 4 or 5 hex digits"},
        {{"-d"}, "41 82", "column 4: \"82\": a lead byte without its second byte"},
        {{"-d", "-r", "jis"}, "7F7F", "column 1: \"7F7F\": no character has this code"},
        {{"-d", "-r", "fanuc"}, "6422 82A04", "column 6: \"82A04\": no character has this code"},
        // Columns count characters, not bytes.
        {{"-d"},
         "８２Ａ０ 8540",
         "column 1: \"８２Ａ０\": not a hex number\n"
         "quillan-codes: line 2, column 6: \"8540\": not in code page 932"},
        // Characters that would act on the terminal or not show are given by number.
        {{"-d"}, "82\u200BA0", "column 1: \"82<U+200B>A0\": not a hex number"},
        {{"-d"}, "41 \x1B[2J", "column 4: \"<U+001B>[2J\": not a hex number"},
        {{"-d"}, "41 \xFF\xFE", "column 4: \"<FF><FE>\": not a hex number"},
    };
    for (const auto& c : cases) {
        const ChildResult r = RunTool(c.args, "41\n" + c.row + "\n42\n");
        EXPECT_EQ(r.exitCode, 1) << c.row;
        EXPECT_EQ(r.out, "A\n\nB\n") << c.row;
        EXPECT_EQ(r.err, "quillan-codes: line 2, " + c.messages + "\n") << c.row;
    }
}

TEST(Decode, WritesCodePage932BytesWhenAsked) {
    EXPECT_EQ(RunTool({"-d", "-e", "cp932"}, "82A0 41 8160 F040\n").out,
              "\x82\xA0\x41\x81\x60\xF0\x40\n");
    EXPECT_EQ(RunTool({"-d", "-r", "fanuc", "--encoding=cp932"}, "6422 13321\n").out,
              "\x82\xA0\xFA\x40\n");
}

std::string Repeat(std::string_view piece, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

TEST(Decode, ReadsLongRowsWithoutCuttingAGroup) {
    // Rows are decoded in pieces of 64 KiB that end at a separator. (EXPECT_TRUE: a failure
    // would print 60 KB of text.)
    const std::string text = Repeat("あ", 20000) + "\n";
    EXPECT_TRUE(RunTool({"-d"}, Repeat("82A0 ", 20000) + "\n").out == text) << "separated";
    EXPECT_TRUE(RunTool({"-d"}, Repeat("82A0", 20000) + "\n").out == text) << "run together";
    // "zz" stands across the first 64 KiB: one group, named once, in the right column.
    const ChildResult r = RunTool({"-d"}, Repeat("41 ", 21845) + "zz " + Repeat("41 ", 10) + "\n");
    EXPECT_EQ(r.out, "\n");
    EXPECT_EQ(r.err, "quillan-codes: line 1, column 65536: \"zz\": not a hex number\n");
}

} // namespace
} // namespace quillan
