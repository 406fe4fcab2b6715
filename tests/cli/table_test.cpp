// quillan-codes --table: one line per character, through the real binary.
#include "tool_runner.h"

#include <gtest/gtest.h>

namespace quillan {
namespace {

using test_support::ChildResult;

TEST(Table, TabSeparatedGivesEveryColumn) {
    const ChildResult r = RunTool({"--table", "--tsv"}, "あA\n\nⅰｱ\t\n");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, "char\tunicode\tsjis\tjis\tkuten\tfanuc\tset\n"
                     "あ\tU+3042\t82A0\t2422\t04-02\t6422\tjis-x0208-non-kanji\n"
                     "A\tU+0041\t41\t41\t\t41\tascii\n"
                     "\n"
                     "\n" // the empty line's characters: none
                     "ⅰ\tU+2170\tFA40\tF321\t\t13321\tibm-extension\n"
                     "ｱ\tU+FF71\tB1\tB1\t\tB1\tjis-x0201-katakana\n"
                     // A tab in the char column would break the line: its number names it.
                     "\tU+0009\t09\t09\t\t09\tascii\n"
                     "\n");
}

TEST(Table, AlignsColumnsCountingWideCharactersTwice) {
    const ChildResult r = RunTool({"--table", "あA", "ⅰ髙ｱ"}, {}, false);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "char  unicode  sjis  jis   kuten  fanuc  set\n"
                     "あ    U+3042   82A0  2422  04-02  6422   jis-x0208-non-kanji\n"
                     "A     U+0041   41    41           41     ascii\n"
                     "\n"
                     "ⅰ     U+2170   FA40  F321         13321  ibm-extension\n"
                     "髙    U+9AD9   FBFC  F67E         1367E  ibm-extension\n"
                     "ｱ     U+FF71   B1    B1           B1     jis-x0201-katakana\n"
                     "\n");
}

TEST(Table, ShowsCodePage932BytesThatStandForNoCharacter) {
    const ChildResult r = RunTool({"--table", "--tsv", "-e", "cp932"}, "\x85\x40\x82\n");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "char\tunicode\tsjis\tjis\tkuten\tfanuc\tset\n"
                     "\t\t8540\t2921\t09-01\t6921\tunassigned\n" // the final 82 has no character
                     "\n");
}

// A user-defined character is private use: no font shows it as itself, so its number names it,
// in the aligned table, the tab-separated one and the windows' table alike.
TEST(Table, NamesAUserDefinedCharacterByItsNumberAlone) {
    const ChildResult tsv = RunTool({"--table", "--tsv"}, "\uE000\n");
    EXPECT_EQ(tsv.out, "char\tunicode\tsjis\tjis\tkuten\tfanuc\tset\n"
                       "\tU+E000\tF040\tDF21\t\t11F21\tuser-defined\n"
                       "\n");
    const ChildResult aligned = RunTool({"--table", "\uE000"}, {}, false);
    EXPECT_NE(aligned.out.find("\n      U+E000   F040"), std::string::npos) << aligned.out;
}

TEST(Table, PrintsTheHeaderEvenForNoInput) {
    EXPECT_EQ(RunTool({"--table", "--tsv"}, "").out,
              "char\tunicode\tsjis\tjis\tkuten\tfanuc\tset\n");
}

} // namespace
} // namespace quillan
