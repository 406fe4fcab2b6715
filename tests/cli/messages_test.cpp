// quillan-codes --messages: whole message tables, through the real binary.
#include "temp_dir.h"
#include "tool_runner.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace quillan {
namespace {

using test_support::ChildResult;
using test_support::TempDir;

void WriteFile(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

std::string ReadFile(const std::string& path) {
    std::ostringstream content;
    content << std::ifstream(path, std::ios::binary).rdbuf();
    return content.str();
}

// Code page 932 with CRLF, a header, a comment and a line that cannot be converted.
const std::string kTable = "%@4\r\n"
                           "; alarm messages\r\n"
                           "%MA1,1000,1,\x82\xA0\xB1\r\n" // あｱ
                           "%MA2,1001,1,a@b\x8A\xBF\r\n"  // a@b漢
                           "%";
const std::string kConverted = "%@4\r\n"
                               "; alarm messages\r\n"
                               "%MA1,1000,1,@02242201B1@\r\n"
                               "%MA2,1001,1,a@b\x8A\xBF\r\n"
                               "%";

TEST(Messages, ConvertsAFileAndNamesTheLineThatFailed) {
    const TempDir dir;
    const std::string source = dir.path() + "/table.txt";
    WriteFile(source, kTable);
    const ChildResult result = RunTool({"--messages", source}, "", false);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, kConverted);
    EXPECT_EQ(result.err, "quillan-codes: " + source +
                              ": line 4, column 2: \"@\" cannot be written: \"@\" opens a run of "
                              "codes\nquillan-codes: " +
                              source + ": 1 line left as it was\n");
}

TEST(Messages, WritesTheOutputFileAndReadsItBack) {
    const TempDir dir;
    const std::string source = dir.path() + "/table.txt";
    const std::string converted = dir.path() + "/converted.txt";
    WriteFile(source, kTable);
    EXPECT_EQ(RunTool({"--messages", source, "-o", converted}).exitCode, 1);
    EXPECT_EQ(ReadFile(converted), kConverted);
    EXPECT_EQ(ReadFile(source), kTable);
    // Twice changes nothing; -d gives the table back, in the encoding asked for.
    EXPECT_EQ(RunTool({"--messages", converted}).out, kConverted);
    EXPECT_EQ(RunTool({"--messages", "-d", "-e", "cp932", converted}).out, kTable);
}

TEST(Messages, ReadsStandardInputAndTakesTheLayoutAsGiven) {
    const ChildResult plain = RunTool({"--messages", "--layout", "plain"}, "1,2,3,あ\nｱ\n");
    EXPECT_EQ(plain.exitCode, 0);
    EXPECT_EQ(plain.out, "1,2,3,@02242201@\n@B1@\n");
    const ChildResult found = RunTool({"--messages"}, "1,2,3,あ\nｱ\n");
    EXPECT_EQ(found.out, "1,2,3,@02242201@\nｱ\n");
}

TEST(Messages, NamesAMissingFileAndGoesOn) {
    const TempDir dir;
    const std::string source = dir.path() + "/table.txt";
    WriteFile(source, "あ\n");
    const ChildResult result = RunTool({"--messages", dir.path() + "/none.txt", source});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "@02242201@\n");
    EXPECT_EQ(result.err, "quillan-codes: " + dir.path() + "/none.txt: no such file\n");
}

} // namespace
} // namespace quillan
