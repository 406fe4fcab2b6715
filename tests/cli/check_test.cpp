// quillan-codes --check: the characters that a FANUC control cannot show, through the real
// binary.
#include "tool_runner.h"

#include <gtest/gtest.h>

namespace quillan {
namespace {

using test_support::ChildResult;

TEST(Check, NamesEachCharacterOutsideJisX0208) {
    // Columns count characters from 1, so ① after "A" is at column 2, though it takes three bytes
    // of UTF-8. The first line passes whole and gets no message.
    const ChildResult r = RunTool({"--check"}, "ＮＣ加工 O1234\nA①ⅰ髙\n\uE000x纊\n");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "quillan-codes: line 2, column 2: U+2460 \"①\" 8740 is outside JIS X 0208 "
                     "(nec-row13)\n"
                     "quillan-codes: line 2, column 3: U+2170 \"ⅰ\" FA40 is outside JIS X 0208 "
                     "(ibm-extension)\n"
                     "quillan-codes: line 2, column 4: U+9AD9 \"髙\" FBFC is outside JIS X 0208 "
                     "(ibm-extension)\n"
                     // Private use shows nothing on a terminal: its number alone.
                     "quillan-codes: line 3, column 1: U+E000 F040 is outside JIS X 0208 "
                     "(user-defined)\n"
                     // Code page 932 gives 纊 its IBM code, not the NEC-selected ED40.
                     "quillan-codes: line 3, column 3: U+7E8A \"纊\" FA5C is outside JIS X 0208 "
                     "(ibm-extension)\n");
}

TEST(Check, PassesTextThatAFanucControlShows) {
    const ChildResult r =
        RunTool({"--check"}, "ＮＣプログラム O1234 (主軸回転数 S1200) ｱｲｳ ～−‖\n\n", true);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
    // Arguments are checked as well; 弌 is the first kanji of the second level of JIS X 0208, so it
    // still counts as inside.
    EXPECT_EQ(RunTool({"--check", "A", "弌"}, {}, false).exitCode, 0);
}

TEST(Check, NamesCharactersOutsideCodePage932InTheSameOrder) {
    // The literal is split because "\x81b" would be read as one longer hex number. The cut
    // sequence E3 81 takes a single column, which gives a 1, FF 2, ① 3, E3 81 4, b 5, 😀 6 and ⅰ 7.
    const std::string line = "a\xFF①\xE3\x81"
                             "b😀ⅰ\n";
    const std::string ff = "quillan-codes: line 1, column 2: invalid UTF-8 byte FF\n";
    const std::string circled =
        "quillan-codes: line 1, column 3: U+2460 \"①\" 8740 is outside JIS X 0208 (nec-row13)\n";
    const std::string cut = "quillan-codes: line 1, column 4: invalid UTF-8 sequence E3 81\n";
    const std::string smiley =
        "quillan-codes: line 1, column 6: U+1F600 \"😀\" is not in code page 932\n";
    const std::string roman = "quillan-codes: line 1, column 7: U+2170 \"ⅰ\" FA40 is outside "
                              "JIS X 0208 (ibm-extension)\n";
    const ChildResult r = RunTool({"--check"}, line);
    EXPECT_EQ(r.exitCode, 1);
    // The three kinds of problem come mixed, in the order of the text, not grouped by kind.
    EXPECT_EQ(r.err, ff + circled + cut + smiley + roman);
    // --replace checks the text as the window would hold it: 😀 as "?".
    const ChildResult replaced = RunTool({"--check", "--replace"}, line);
    EXPECT_EQ(replaced.exitCode, 1);
    EXPECT_EQ(replaced.err, ff + circled + cut + roman);
    // The "?" that stands for 😀 is itself inside JIS X 0208, so nothing is left to report.
    EXPECT_EQ(RunTool({"--check", "--replace", "a😀"}, {}, false).exitCode, 0);
}

TEST(Check, CountsColumnsOfCodePage932InputInCharacters) {
    // One single byte and four pairs make five characters: A, 82A0, 8740, 8540 and ED40, in
    // columns 1 to 5.
    const ChildResult r =
        RunTool({"--check", "-e", "cp932"}, "A\x82\xA0\x87\x40\x85\x40\xED\x40\n");
    EXPECT_EQ(r.exitCode, 1);
    // 8540 has no character, so its message gives the code without a U+ number. 纊 keeps the code
    // it had in the input, ED40, where the same character read from UTF-8 is given as FA5C.
    EXPECT_EQ(r.err, "quillan-codes: line 1, column 3: U+2460 \"①\" 8740 is outside JIS X 0208 "
                     "(nec-row13)\n"
                     "quillan-codes: line 1, column 4: 8540 is outside JIS X 0208 (unassigned)\n"
                     "quillan-codes: line 1, column 5: U+7E8A \"纊\" ED40 is outside JIS X 0208 "
                     "(nec-ibm-extension)\n");
}

TEST(Check, FindsTheRightColumnFarIntoALongLine) {
    // Characters are looked at 64 KiB of code page 932 at a time; "A" puts a pair across the
    // first boundary.
    std::string utf8 = "A", cp932 = "A";
    // Makes 80001 bytes of code page 932, more than one piece of 65536. The pairs start at odd
    // offsets, so one has its lead byte at 65535 and its second byte in the next piece.
    for (int i = 0; i < 40000; ++i) {
        utf8 += "あ";
        cp932 += "\x82\xA0";
    }
    // "A" and 40000 times "あ" fill the columns up to 40001.
    const std::string message =
        "quillan-codes: line 1, column 40002: U+2460 \"①\" 8740 is outside JIS X 0208 "
        "(nec-row13)\n";
    // Both encodings must give the same message, as the column counts characters and not the bytes
    // of either.
    EXPECT_EQ(RunTool({"--check"}, utf8 + "①\n").err, message);
    EXPECT_EQ(RunTool({"--check", "-e", "cp932"}, cp932 + "\x87\x40\n").err, message);
}

} // namespace
} // namespace quillan
