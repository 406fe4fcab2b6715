// quillan-codes --profile and --variants: what text is held against, and simplified Chinese
// brought onto what the control shows, through the real binary.
#include "temp_dir.h"
#include "tool_runner.h"

#include <gtest/gtest.h>

#include <fstream>

namespace quillan {
namespace {

using test_support::ChildResult;

std::string WriteList(const test_support::TempDir& dir, const std::string& name,
                      const std::string& bytes) {
    const std::string path = dir.path() + "/" + name;
    // Binary mode keeps \r\n and the raw code page 932 bytes unchanged. The unnamed stream is
    // destroyed at the end of this statement, which flushes and closes the file before the path
    // goes to the tool.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

TEST(Profile, Iso840NamesLowerCaseKanaAndTheSignsItLacks) {
    // The first line lies wholly within the profile, blank, sign, point and brackets included, so
    // it brings no message. In the second line every character is reported, with columns counted
    // in characters.
    const ChildResult r = RunTool({"--check", "--profile", "iso840"}, "G01 X-1.5 (OK)\nabｱ$¥!\n");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err,
              "quillan-codes: line 2, column 1: U+0061 \"a\" 61 is outside the profile iso840\n"
              "quillan-codes: line 2, column 2: U+0062 \"b\" 62 is outside the profile iso840\n"
              "quillan-codes: line 2, column 3: U+FF71 \"ｱ\" B1 is outside the profile iso840\n"
              "quillan-codes: line 2, column 4: U+0024 \"$\" 24 is outside the profile iso840\n"
              // Code page 932 holds ¥ as 5C, which reads back as "\".
              "quillan-codes: line 2, column 5: U+005C \"\\\" 5C is outside the profile iso840\n"
              "quillan-codes: line 2, column 6: U+0021 \"!\" 21 is outside the profile iso840\n");
}

// The list in either encoding, blanks and line breaks between its characters.
TEST(Profile, ACharacterListNamesExactlyWhatItLacks) {
    const test_support::TempDir dir("quillan-profile");
    // Both files hold the same nine characters. The first is UTF-8 with a byte order mark, which
    // must not count as a character of the list; the second is code page 932 without any mark, so
    // the tool has to tell the encodings apart from the bytes.
    const std::string lists[] = {
        WriteList(dir, "utf8.txt", "\xEF\xBB\xBF主軸 停止\r\n非常\tABC"),
        WriteList(dir, "cp932.txt", "\x8E\xE5\x8E\xB2 \x92\xE2\x8E\x7E\r\n\x94\xF1\x8F\xED\tABC"),
    };
    for (const std::string& list : lists) {
        const ChildResult r =
            RunTool({"--check", "--profile", list}, "主軸停止 ABC\n非常停止中D\n");
        EXPECT_EQ(r.exitCode, 1) << list;
        EXPECT_EQ(r.err,
                  "quillan-codes: line 2, column 5: U+4E2D \"中\" 9286 is outside the "
                  "profile " +
                      list +
                      "\n"
                      "quillan-codes: line 2, column 6: U+0044 \"D\" 44 is outside the profile " +
                      list + "\n")
            << list;
        // Blanks pass without being listed. That covers the ideographic space as well, although
        // neither file contains it.
        EXPECT_EQ(RunTool({"--check", "--profile", list}, "主軸 停止　ABC\n").exitCode, 0);
    }
}

TEST(Profile, TheTableAndThePmcFormFollowTheProfile) {
    // The table only describes, so a character outside the profile leaves the exit code at 0. The
    // mark is a second word in the set column, which keeps the number of columns the same for
    // whatever reads the tab-separated form.
    ChildResult r = RunTool({"--table", "--tsv", "--profile", "iso840"}, "Aa\n");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "char\tunicode\tsjis\tjis\tkuten\tfanuc\tset\n"
                     "A\tU+0041\t41\t41\t\t41\tascii\n"
                     "a\tU+0061\t61\t61\t\t61\tascii outside-profile\n\n");

    // Written, but flagged.
    r = RunTool({"-r", "pmc", "--profile", "iso840"}, "Ab\n");
    // Unlike the table, this mode returns 1 for a character outside the profile, even though the
    // line is written complete.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "Ab\n");
    EXPECT_EQ(r.err, "quillan-codes: line 1, column 2: \"b\" is outside the profile: written, but "
                     "the control may not show it\n");

    // A message table the same: written, the line named.
    r = RunTool({"--messages", "--profile", "iso840"},
                "%@4\n%MA1,1001,1,OIL あ\n%MA2,1002,1,OK\n%\n");
    // The line number counts lines of the whole table, but the column counts within the message
    // text: in "OIL あ" the あ is the fifth character, while in the full line it stands much further
    // right. あ is written as its JIS code 2422 between 02 and 01.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "%@4\n%MA1,1001,1,OIL @02242201@\n%MA2,1002,1,OK\n%\n");
    EXPECT_EQ(r.err, "quillan-codes: line 2, column 5: \"あ\" is outside the profile: written, but "
                     "the control may not show it\n");
}

TEST(Profile, AProfileThatCannotBeReadStopsTheRun) {
    const test_support::TempDir dir("quillan-profile");
    // Building this array also writes the files, as WriteList runs inside the initializers. The
    // missing path is the one entry for which no file is made.
    const struct {
        std::string path;
        std::string said;
    } cases[] = {
        {dir.path() + "/missing.txt", "cannot read the character list"},
        {WriteList(dir, "empty.txt", " \r\n\t"), "the character list holds no character"},
        {WriteList(dir, "binary.txt", "\xFF\xFF"),
         "a character list must be UTF-8 or code page 932 text"},
    };
    for (const auto& c : cases) {
        // The text goes in as the argument x and standard input stays closed, so the profile is
        // the only input that can fail here.
        const ChildResult r = RunTool({"--check", "--profile", c.path, "x"}, {}, false);
        EXPECT_EQ(r.exitCode, 2) << c.path;
        // Only the path and the reason are compared, because the rest of the message is not part
        // of what this test fixes.
        EXPECT_NE(r.err.find(c.path + ": " + c.said), std::string::npos) << r.err;
    }
    // A profile applies to text being checked or written, so it is refused together with decoding
    // before the code 41 is looked at.
    const ChildResult decode = RunTool({"-d", "--profile", "iso840", "41"}, {}, false);
    EXPECT_EQ(decode.exitCode, 2);
    EXPECT_NE(decode.err.find("'--profile' cannot be used with '--decode'"), std::string::npos);
}

// The check only names the variant and still returns 1. With --variants the character is replaced
// before conversion, so the same text succeeds. 力 and 高 need no change, which is why only columns
// 1 and 3 are reported.
TEST(Variants, TheCheckSuggestsThemAndVariantsReplacesASingleOne) {
    ChildResult r = RunTool({"--check", "压力过高"}, {}, false);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "quillan-codes: argument 1, column 1: U+538B \"压\" is not in code page 932 "
                     "(压 → 壓)\n"
                     "quillan-codes: argument 1, column 3: U+8FC7 \"过\" is not in code page 932 "
                     "(过 → 過)\n");

    r = RunTool({"--variants", "-r", "jis", "压力过高"}, {}, false);
    EXPECT_EQ(r.exitCode, 0);
    // The expected row comes from a second run on the already replaced text, so this holds
    // whatever codes those characters have. The message then lists the replacements for one
    // argument in text order, on a single line.
    EXPECT_EQ(r.out, RunTool({"-r", "jis", "壓力過高"}, {}, false).out);
    EXPECT_EQ(r.err, "quillan-codes: argument 1: replaced 压 → 壓, 过 → 過\n");

    // Text that needs no change stays as it is, and says nothing.
    r = RunTool({"--variants", "力高"}, {}, false);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");

    // Several forms: none is chosen for the user.
    r = RunTool({"--variants", "-r", "jis", "关"}, {}, false);
    // An open choice counts as a problem: the character is left alone and the run returns 1. The
    // search stops before the list of variants, so the order and number of them are not fixed
    // here.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("column 1: not replaced, more than one variant: 关 → "), std::string::npos)
        << r.err;

    // Code page 932 input too.
    r = RunTool({"--variants", "--check", "-e", "cp932", "--profile", "iso840"}, "AB\n");
    // Plain ASCII letters need no variant and lie within iso840, so combining all these options
    // still ends with 0.
    EXPECT_EQ(r.exitCode, 0);
}

TEST(Variants, AChineseMessageTableComesOntoJisX0208InOneCommand) {
    // The lines end in \r\n and the closing % has no line end at all; comparing the two outputs
    // below also shows that replacing characters does not disturb either.
    const std::string table = "%@4\r\n%MA1,1001,1,压力过高\r\n%MA2,1002,1,主轴停止\r\n%";
    const ChildResult r = RunTool({"--messages", "--variants"}, table);
    const ChildResult expected =
        RunTool({"--messages"}, "%@4\r\n%MA1,1001,1,壓力過高\r\n%MA2,1002,1,主軸停止\r\n%");
    // The reference run is checked first, since two runs that failed in the same way would also
    // give equal output.
    EXPECT_EQ(expected.exitCode, 0);
    EXPECT_EQ(r.out, expected.out);
    EXPECT_NE(r.err.find("line 2: replaced 压 → 壓, 过 → 過\n"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("line 3: replaced 轴 → 軸\n"), std::string::npos) << r.err;
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

} // namespace
} // namespace quillan
