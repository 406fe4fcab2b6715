// In every mode a line that fails leaves empty lines in its place, so that output stays in
// step with input, and the exit status says that something failed.
#include "tool_runner.h"

#include <gtest/gtest.h>

namespace quillan {
namespace {

using test_support::ChildResult;

TEST(FailedLines, LeaveEmptyLinesInEveryMode) {
    const std::string bad = "A\nx😀\nB\n";
    const std::string smiley =
        "quillan-codes: line 2, column 2: U+1F600 \"😀\" is not in code page 932\n";
    const std::string tsvHeader = "char\tunicode\tsjis\tjis\tkuten\tfanuc\tset\n";
    const std::string header = "char  unicode  sjis  jis   kuten  fanuc  set\n";
    const struct {
        std::vector<std::string> args;
        std::string input;
        std::string out;
        std::string err;
    } cases[] = {
        // Three lines for each input line, empty ones for a line that fails.
        {{}, bad, Rows("41 ", "41 ", "41 ") + "\n\n\n" + Rows("42 ", "42 ", "42 "), smiley},
        {{"-r", "fanuc"}, bad, "41 \n\n42 \n", smiley},
        {{"--decode"},
         "41\n4G\n42\n",
         "A\n\nB\n",
         "quillan-codes: line 2, column 1: \"4G\": not a hex number\n"},
        // Each line's characters end with an empty line; a line that fails gives that alone.
        {{"--table", "--tsv"},
         bad,
         tsvHeader + "A\tU+0041\t41\t41\t\t41\tascii\n\n\nB\tU+0042\t42\t42\t\t42\tascii\n\n",
         smiley},
        {{"--table"},
         bad,
         header + "A     U+0041   41    41           41     ascii\n\n\n" +
             "B     U+0042   42    42           42     ascii\n\n",
         smiley},
        // --check never prints on standard output.
        {{"--check"}, bad, "", smiley},
    };
    for (const auto& c : cases) {
        const std::string name = c.args.empty() ? "three rows" : c.args[0];
        const ChildResult r = RunTool(c.args, c.input);
        EXPECT_EQ(r.exitCode, 1) << name;
        EXPECT_EQ(r.out, c.out) << name;
        EXPECT_EQ(r.err, c.err) << name;
    }
}

TEST(FailedLines, NameTheArgumentThatFails) {
    const ChildResult r = RunTool({"-d", "41", "4", "42"}, {}, false);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "A\n\nB\n");
    EXPECT_EQ(r.err,
              "quillan-codes: argument 2, column 1: \"4\": a group has 2, 4 or 5 hex digits\n");
}

} // namespace
} // namespace quillan
