// quillan-codes -r pmc and -d -r pmc: the message form of each line, through the real binary.
#include "tool_runner.h"

#include <gtest/gtest.h>

namespace quillan {
namespace {

using test_support::ChildResult;

// The four input lines show the rule of one output line per input line. In ｱ漢A the codes B1, 02,
// 3441 and 01 share a single pair of @ signs: 02 opens the two-byte codes, 01 closes them, and the
// plain A follows outside. A line that fails keeps its place as an empty line, so later line
// numbers still match the input.
TEST(PmcRow, WritesEachLineInStepWithTheInputAndNamesWhatCannotBeWritten) {
    const ChildResult result = RunTool({"-r", "pmc"}, "ｱ漢A\nmail@x\nA①\n\n");
    EXPECT_EQ(result.exitCode, 1);
    // The failed line is an empty line; the flagged one is still written.
    EXPECT_EQ(result.out, "@B102344101@A\n\nA@022D2101@\n\n");
    EXPECT_EQ(
        result.err,
        "quillan-codes: line 2, column 5: \"@\" cannot be written: \"@\" opens a run of codes\n"
        "quillan-codes: line 3, column 2: \"①\" is outside JIS X 0208 (nec-row13): "
        "written, but a control may not show it\n");
}

// A run holding 0A stays as it is written, since turning it into a line feed would split the
// message in two. In @0224@ the 02 opens two-byte codes and 24 is only half of one, so that line
// comes out empty. The lower-case b1 reads as B1.
TEST(PmcRow, ReadsFormsBackAndKeepsControlCharactersAsRuns) {
    const ChildResult result =
        RunTool({"-d", "-r", "pmc"}, "@022126242201@\nA249.7@0A@\n@0224@\n@b1@\n");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "・あ\nA249.7@0A@\n\nｱ\n");
    EXPECT_EQ(result.err,
              "quillan-codes: line 3, column 4: \"24\" is half a code: digits are left over\n");
}

TEST(PmcRow, TakesCodePage932InAndOut) {
    // The literal is split before A because a hex escape takes every hex digit that follows it, so
    // \xBFA would be read as one escape.
    const ChildResult form = RunTool({"-r", "pmc", "-e", "cp932"}, "\xB1\x8A\xBF"
                                                                   "A\n");
    EXPECT_EQ(form.out, "@B102344101@A\n");
    const ChildResult text = RunTool({"-dr", "pmc", "-e", "cp932"}, "@B102344101@A\n");
    EXPECT_EQ(text.out, "\xB1\x8A\xBF"
                        "A\n");
}

// The limit is inclusive and counts the @ signs and shift codes too. @B102344101@ takes 12 bytes,
// so one more letter makes 13 and passes, while AB makes 14. The long line is still written in
// full.
TEST(PmcRow, FlagsFormsOverTheLimit) {
    const ChildResult result = RunTool({"-r", "pmc", "--max-bytes", "13"}, "ｱ漢A\nｱ漢AB\n");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "@B102344101@A\n@B102344101@AB\n");
    EXPECT_EQ(result.err, "quillan-codes: line 2: the message form is 14 bytes long, over the "
                          "limit of 13\n");
}

TEST(PmcRow, RefusesOptionsThatMeanNothingWithIt) {
    // Each row needs at least two arguments, because the failure message below reads args[0] and
    // args[1].
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"-r", "pmc", "--replace"},
             {"-r", "pmc", "--check"},
             {"--max-bytes", "3"},
             {"-r", "pmc", "--max-bytes", "x"},
             {"--messages", "-r", "jis"},
             {"-o", "out.txt"},
             {"--messages", "--layout", "csv"},
         }) {
        const ChildResult result = RunTool(args, "");
        // Exit code 2 marks a refused command line, as against 1 for input with problems, and
        // nothing may reach standard output.
        EXPECT_EQ(result.exitCode, 2) << args[0] << " " << args[1];
        EXPECT_EQ(result.out, "");
    }
}

} // namespace
} // namespace quillan
