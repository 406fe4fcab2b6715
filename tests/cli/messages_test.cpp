// quillan-codes --messages: whole message tables, through the real binary.
#include "temp_dir.h"
#include "tool_runner.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>

#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quillan {
namespace {

using test_support::ChildResult;
using test_support::TempDir;

// Binary mode keeps every CR and LF as given, which the line-end checks depend on. The stream is a
// temporary, so it is flushed and closed at the end of the statement, before a tool run can read
// the file.
void WriteFile(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

// A file that cannot be opened gives the same empty string as an empty one, so the checks compare
// with text that is not empty.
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
// The kana line shows how a run of codes is built: 02 opens the two-byte codes, 2422 is あ, 01
// closes them, and B1 is the half-width ｱ in one byte. The line with its own "@" keeps its code
// page 932 bytes.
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

// Exit status 1 does not mean that no output was written: the line that failed is copied through
// and the others are converted.
TEST(Messages, WritesTheOutputFileAndReadsItBack) {
    const TempDir dir;
    const std::string source = dir.path() + "/table.txt";
    const std::string converted = dir.path() + "/converted.txt";
    WriteFile(source, kTable);
    EXPECT_EQ(RunTool({"--messages", source, "-o", converted}).exitCode, 1);
    EXPECT_EQ(ReadFile(converted), kConverted);
    // With -o the input itself must stay as it was.
    EXPECT_EQ(ReadFile(source), kTable);
    // Twice changes nothing; -d gives the table back, in the encoding asked for.
    EXPECT_EQ(RunTool({"--messages", converted}).out, kConverted);
    // Decoding takes 2422 back to the bytes 82 A0 and leaves the "a@b" line alone, so the result
    // equals the first table byte for byte, CR LF included.
    EXPECT_EQ(RunTool({"--messages", "-d", "-e", "cp932", converted}).out, kTable);
}

// The plain layout converts any line, so the lone ｱ becomes @B1@. Without --layout the tool
// settles on one from the input, and here the line that lacks the three leading fields is passed
// through.
TEST(Messages, ReadsStandardInputAndTakesTheLayoutAsGiven) {
    const ChildResult plain = RunTool({"--messages", "--layout", "plain"}, "1,2,3,あ\nｱ\n");
    EXPECT_EQ(plain.exitCode, 0);
    EXPECT_EQ(plain.out, "1,2,3,@02242201@\n@B1@\n");
    const ChildResult found = RunTool({"--messages"}, "1,2,3,あ\nｱ\n");
    EXPECT_EQ(found.out, "1,2,3,@02242201@\nｱ\n");
}

// The hostile tables of the core's tests, through the program: the right forms, or the line
// named and the exit status 1; never a wrong code with status 0.
TEST(Messages, MessyTablesConvertRightOrFail) {
    // The kana case is ambiguous: D0 BD is one Cyrillic letter in UTF-8 (code 275F) but two
    // half-width kana in code page 932. It is converted as UTF-8 and still has to exit with 1. The
    // repeated number is similar: both lines are converted, yet the run fails. A CR is accepted as
    // a line end only where the table has no other kind.
    const struct {
        std::string name;
        std::string input;
        // This is the whole of standard output even where the status is 1, so it also fixes that a
        // line in doubt comes through unchanged.
        std::string out;
        int exitCode;
    } cases[] = {
        {"a Latin-1 sign in a UTF-8 table", "; \xA9\n%MA1,1001,1,非常停止中\n",
         "; \xA9\n%MA1,1001,1,@0248733E6F44643B5F436601@\n", 1},
        {"a UTF-8 line in a code page 932 table",
         "%MA1,1001,1,\x82\xA0\n%MA2,1002,1,\x82\xA2\n%MA3,1003,1,非常\n",
         "%MA1,1001,1,@02242201@\n%MA2,1002,1,@02242401@\n%MA3,1003,1,非常\n", 1},
        {"kana that read as UTF-8 too", "%MA1,1001,1,\xD0\xBD\n", "%MA1,1001,1,@02275F01@\n", 1},
        {"a CR alone", "%MA1,1001,1,あ\r%MA2,1002,1,い\n", "%MA1,1001,1,あ\r%MA2,1002,1,い\n", 1},
        {"CR CR LF", "%MA1,1001,1,あ\r\r\n", "%MA1,1001,1,あ\r\r\n", 1},
        {"lines that end in CR alone", "%MA1,1001,1,あ\r", "%MA1,1001,1,@02242201@\r", 0},
        {"blanks after the commas", "%MA2, 1002, 1, 主軸停止\n", "%MA2, 1002, 1, 主軸停止\n", 1},
        {"a field missing", "%MA3,1003,油圧低下\n", "%MA3,1003,油圧低下\n", 1},
        {"a repeated number", "%MA1,1001,1,あ\n%MA2,1001,1,い\n",
         "%MA1,1001,1,@02242201@\n%MA2,1001,1,@02242401@\n", 1},
        {"a mnemonic file", "%@3\nRD,1,1,い\n%@4\n%MA1,1001,1,う\n",
         "%@3\nRD,1,1,い\n%@4\n%MA1,1001,1,@02242601@\n", 0},
    };
    for (const auto& c : cases) {
        const ChildResult r = RunTool({"--messages"}, c.input);
        EXPECT_EQ(r.out, c.out) << c.name;
        EXPECT_EQ(r.exitCode, c.exitCode) << c.name << "\n" << r.err;
        // A failing run must also say something on standard error; the exact words are left to
        // other tests.
        if (c.exitCode == 1) {
            EXPECT_NE(r.err, "") << c.name;
        }
    }
}

// Several inputs make one output only when every one of them can be read and they share an
// encoding and line end; otherwise nothing is written, and an output file is left as it was.
TEST(Messages, JoinsInputsOnlyWhenAllAreReadAndAlike) {
    const TempDir dir;
    const std::string a = dir.path() + "/a.txt", b = dir.path() + "/b.txt";
    const std::string sjis = dir.path() + "/sjis.txt", crlf = dir.path() + "/crlf.txt";
    const std::string bom = dir.path() + "/bom.txt", out = dir.path() + "/out.txt";
    // Two inputs start with a BOM and b has none, so the joined case shows both that a BOM in a
    // later input is dropped and that its absence is no difference in encoding.
    WriteFile(a, "\xEF\xBB\xBFあ\n");
    WriteFile(bom, "\xEF\xBB\xBFい\n");
    WriteFile(b, "う\n");
    WriteFile(sjis, "\x82\xA0\n");
    WriteFile(crlf, "あ\r\n");
    const struct {
        std::vector<std::string> inputs;
        // Given without the program name in front and the line end behind, which the comparison
        // adds. Where inputs differ, the message names the later file first and then the one it is
        // compared with.
        std::string error; // empty: joined
    } cases[] = {
        {{a, bom, b}, ""},
        {{a, dir.path() + "/missing.txt"},
         dir.path() + "/missing.txt: no such file\nquillan-codes: nothing written: an input "
                      "could not be read"},
        {{a, sjis},
         sjis + " is code page 932 with LF line ends, " + a +
             " UTF-8 with LF line ends: they cannot be joined into one output "
             "(convert each with --output-dir or --in-place); nothing written"},
        {{a, crlf},
         crlf + " is UTF-8 with CR LF line ends, " + a +
             " UTF-8 with LF line ends: they cannot be joined into one output "
             "(convert each with --output-dir or --in-place); nothing written"},
    };
    for (const auto& c : cases) {
        // Written anew for each case, because the joined case overwrites it and the others must
        // find "kept" to prove that the file was not touched.
        WriteFile(out, "kept\n");
        std::vector<std::string> args = {"--messages", "-o", out};
        args.insert(args.end(), c.inputs.begin(), c.inputs.end());
        const ChildResult toFile = RunTool(args);
        // Removes elements 1 and 2, "-o" and its file name, so that the same inputs go to standard
        // output.
        args.erase(args.begin() + 1, args.begin() + 3);
        const ChildResult toOutput = RunTool(args);
        if (c.error.empty()) {
            // One BOM, at the start.
            const std::string joined = "\xEF\xBB\xBF@02242201@\n@02242401@\n@02242601@\n";
            EXPECT_EQ(toFile.exitCode, 0) << toFile.err;
            EXPECT_EQ(ReadFile(out), joined);
            EXPECT_EQ(toOutput.out, joined);
            continue;
        }
        EXPECT_EQ(toFile.exitCode, 1) << c.error;
        EXPECT_EQ(toFile.err, "quillan-codes: " + c.error + "\n");
        EXPECT_EQ(ReadFile(out), "kept\n") << c.error;
        EXPECT_EQ(toOutput.exitCode, 1) << c.error;
        // The first input is readable in each of these cases, so empty output shows that nothing
        // is sent before all inputs have been checked.
        EXPECT_EQ(toOutput.out, "") << c.error;
    }
    // A misspelt input creates no output file.
    const ChildResult typo =
        RunTool({"--messages", dir.path() + "/tabel.txt", "-o", dir.path() + "/table.txt"});
    EXPECT_EQ(typo.exitCode, 1);
    // No file called table.txt was made in this folder before, so if it opens now, the tool
    // created it.
    EXPECT_EQ(std::ifstream(dir.path() + "/table.txt").good(), false);
}

// "-" is standard input and "-o -" standard output; a FIFO, a link to a table and /dev/stdin
// are read as tables.
TEST(Messages, ReadsStandardInputFifosAndLinks) {
    const TempDir dir;
    const std::string table = dir.path() + "/table.txt", link = dir.path() + "/link.txt";
    WriteFile(table, "あ\n");
    ASSERT_EQ(::symlink(table.c_str(), link.c_str()), 0);
    EXPECT_EQ(RunTool({"--messages", "-", "-o", "-"}, "い\n").out, "@02242401@\n");
    EXPECT_EQ(RunTool({"--messages", link}).out, "@02242201@\n");
    const ChildResult devStdin = RunTool({"--messages", "/dev/stdin"}, "う\n");
    EXPECT_EQ(devStdin.exitCode, 0) << devStdin.err;
    EXPECT_EQ(devStdin.out, "@02242601@\n");
    const std::string fifo = dir.path() + "/fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Opening a FIFO for writing blocks until a reader opens it, so the write needs its own thread
    // while this one runs the tool. The join must come after RunTool; the thread also holds a
    // reference to the path, which has to outlive it.
    std::thread writer([&fifo] { std::ofstream(fifo, std::ios::binary) << "え\n"; });
    const ChildResult fromFifo = RunTool({"--messages", fifo});
    writer.join();
    EXPECT_EQ(fromFifo.out, "@02242801@\n");
    EXPECT_EQ(RunTool({"--messages", dir.path()}).err,
              "quillan-codes: " + dir.path() +
                  ": is a folder\nquillan-codes: nothing converted: "
                  "an input could not be read\n");
}

// -o onto a link writes where it leads; the file keeps its mode and its other names.
TEST(Messages, WritesOverAFileAsCpWould) {
    const TempDir dir;
    const std::string table = dir.path() + "/table.txt", target = dir.path() + "/target.txt";
    const std::string link = dir.path() + "/link.txt", other = dir.path() + "/other.txt";
    WriteFile(table, "あ\n");
    WriteFile(target, "old\n");
    ::chmod(target.c_str(), 0640);
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    // A hard link is a second name for the same file. It shows the new text only if the tool
    // writes into that file; a new file renamed over the target would leave "old" here.
    ASSERT_EQ(::link(target.c_str(), other.c_str()), 0);
    EXPECT_EQ(RunTool({"--messages", table, "-o", link}).exitCode, 0);
    struct stat linkInfo {
    }, targetInfo{};
    // lstat looks at the link itself, where stat would follow it, so this catches a link that was
    // replaced by a plain file.
    ASSERT_EQ(::lstat(link.c_str(), &linkInfo), 0);
    EXPECT_TRUE(S_ISLNK(linkInfo.st_mode));
    ASSERT_EQ(::stat(target.c_str(), &targetInfo), 0);
    // The mask drops the file type bits and leaves the permissions, which can then be compared
    // with the 0640 set above.
    EXPECT_EQ(targetInfo.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadFile(target), "@02242201@\n");
    EXPECT_EQ(ReadFile(other), "@02242201@\n");
}

// Many tables at once, each to its own file: into a folder under the same names, or in place
// with the old one kept as FILE~. A table that cannot be read is named and the others go on.
TEST(Messages, ConvertsManyTablesApart) {
    const TempDir dir;
    const std::string a = dir.path() + "/a.txt", b = dir.path() + "/b.txt";
    const std::string out = dir.path() + "/out";
    ASSERT_EQ(::mkdir(out.c_str(), 0755), 0);
    WriteFile(a, "あ\n");
    WriteFile(b, "\x82\xA2\r\n"); // い in code page 932: each keeps its own encoding
    // The missing table stands between the two good ones, so b.txt in the folder proves that the
    // run went on past it.
    const ChildResult toFolder =
        RunTool({"--messages", "--output-dir", out, a, dir.path() + "/none.txt", b});
    EXPECT_EQ(toFolder.exitCode, 1);
    EXPECT_EQ(toFolder.err, "quillan-codes: " + dir.path() + "/none.txt: no such file\n");
    EXPECT_EQ(ReadFile(out + "/a.txt"), "@02242201@\n");
    EXPECT_EQ(ReadFile(out + "/b.txt"), "@02242401@\r\n");
    EXPECT_EQ(ReadFile(a), "あ\n");

    // Both inputs end in a.txt and would land on the same path in the folder. The second one
    // exists, as the first run made it.
    const ChildResult twice = RunTool({"--messages", "--output-dir", out, a, out + "/a.txt"});
    EXPECT_EQ(twice.exitCode, 1);
    EXPECT_EQ(twice.err, "quillan-codes: " + out +
                             "/a.txt would be written for two inputs; "
                             "nothing written\n");

    // The earlier runs wrote only into the folder, so a and b still hold their first contents,
    // which the backups must show.
    const ChildResult inPlace = RunTool({"--messages", "--in-place", "--backup", a, b});
    EXPECT_EQ(inPlace.exitCode, 0) << inPlace.err;
    EXPECT_EQ(ReadFile(a), "@02242201@\n");
    EXPECT_EQ(ReadFile(a + "~"), "あ\n");
    EXPECT_EQ(ReadFile(b + "~"), "\x82\xA2\r\n");
}

// What was taken is said with --verbose; a table whose encoding cannot be told is converted as
// the default says, but the run fails so that nobody takes it unseen.
TEST(Messages, SaysWhatItTookAndFailsWhereItCouldNotTell) {
    const TempDir dir;
    const std::string table = dir.path() + "/table.txt";
    // The bytes 82 A0 are not valid UTF-8, so this line settles the encoding. The "%@4" line is
    // plain ASCII and counts for neither, hence 0 lines and 1 line in the message.
    WriteFile(table, "%@4\r\n%MA1,1001,1,\x82\xA0\r\n");
    const ChildResult verbose = RunTool({"--messages", "--verbose", table});
    EXPECT_EQ(verbose.exitCode, 0);
    EXPECT_EQ(verbose.err, "quillan-codes: " + table +
                               ": code page 932 (from its lines: 0 lines read as UTF-8, 1 line "
                               "only as code page 932), CR LF line ends, layout tool, FANUC "
                               "mnemonic sections (only %@4 converted)\n");
    const ChildResult kana = RunTool({"--messages"}, "%MA1,1001,1,\xD0\xBD\n");
    EXPECT_EQ(kana.exitCode, 1);
    EXPECT_EQ(kana.err, "quillan-codes: standard input: its encoding cannot be told (every line "
                        "that is not ASCII reads as UTF-8 and as code page 932): read as UTF-8; "
                        "say which with -e utf-8 or -e cp932\n");
    // The same bytes as before, but with the encoding stated there is no doubt left: they are two
    // half-width kana, written as D0BD without 02 and 01, and the run succeeds.
    const ChildResult stated = RunTool({"--messages", "-e", "cp932"}, "%MA1,1001,1,\xD0\xBD\n");
    EXPECT_EQ(stated.exitCode, 0);
    EXPECT_EQ(stated.out, "%MA1,1001,1,@D0BD@\n");
}

// One message measured three ways: its form @B102344101@A is 13 bytes, its code page 932 text 1 +
// 2 + 1 = 4 bytes, and it has 3 characters. A limit of 4 lets the 4 bytes pass, so the limit
// itself is allowed; 3 does not.
TEST(Messages, HoldsTheLimitAgainstWhatItIsToldTo) {
    const struct {
        std::string basis;
        std::string message; // empty: within the limit
    } cases[] = {
        {"form", "the message form is 13 bytes long, over the limit of 4"},
        {"bytes", ""},
        {"chars", ""},
    };
    for (const auto& c : cases) {
        const ChildResult r =
            RunTool({"--messages", "--max-bytes", "4", "--limit-on", c.basis}, "ｱ漢A\n");
        EXPECT_EQ(r.exitCode, c.message.empty() ? 0 : 1) << c.basis;
        EXPECT_EQ(r.err, c.message.empty() ? "" : "quillan-codes: line 1: " + c.message + "\n");
    }
    EXPECT_EQ(RunTool({"--messages", "--max-bytes", "3", "--limit-on", "bytes"}, "ｱ漢A\n").err,
              "quillan-codes: line 1: the message is 4 bytes long (in code page 932), over the "
              "limit of 3\n");
}

// Status 2 sets a wrong command line apart from a conversion that failed, which gives 1. The
// expected messages speak of the options alone, although names such as "a" are not set up as files
// here.
TEST(Messages, UsageErrorsExitWithTwo) {
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--messages", "--in-place"}, "option '--in-place' needs FILE arguments"},
        {{"--messages", "--output-dir", "d", "-"},
         "option '--output-dir' cannot take standard input (-)"},
        {{"--messages", "--in-place", "-o", "x", "a"},
         "options '--output', '--output-dir' and '--in-place' cannot be used together"},
        {{"--messages", "--backup", "a"}, "option '--backup' needs '--in-place'"},
        {{"--messages", "--limit-on", "chars", "a"}, "option '--limit-on' needs '--max-bytes'"},
        {{"--messages", "--limit-on", "words"},
         "invalid basis 'words' for '--limit-on' (use form, bytes or chars)"},
        {{"--verbose", "a"}, "option '--verbose' needs '--messages'"},
        {{"--in-place", "a"}, "option '--in-place' needs '--messages'"},
    };
    for (const auto& c : cases) {
        const ChildResult r = RunTool(c.args, "");
        EXPECT_EQ(r.exitCode, 2) << c.message;
        EXPECT_EQ(r.err, "quillan-codes: " + c.message +
                             "\nTry 'quillan-codes --help' for more information.\n");
    }
}

// What goes to a terminal is for reading: a code page 932 table's lines that stay as they are
// show as text there, not as bytes of another encoding.
TEST(Messages, ATerminalShowsACodePage932TableAsText) {
    const TempDir dir;
    const std::string table = dir.path() + "/table.txt";
    WriteFile(table, "; \x96\xFB\x88\xB3\r\n%MA1,1001,1,\x82\xA0\r\n"); // ; 油圧 / あ
    int terminal = -1;
    // The child gets the new terminal as its standard input, output and error, so the tool finds
    // itself writing to a terminal, which RunTool's captured output would not show.
    const pid_t child = ::forkpty(&terminal, nullptr, nullptr, nullptr);
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::execl(kTool.c_str(), kTool.c_str(), "--messages", table.c_str(), nullptr);
        ::_exit(127);
    }
    std::string shown;
    char buffer[4096];
    // Read to the end before waiting for the child: one that fills the terminal's buffer would
    // block and never exit. On Linux the read fails with EIO once the child's side is closed, so
    // the loop stops on an error as well as on 0.
    for (ssize_t got; (got = ::read(terminal, buffer, sizeof buffer)) > 0;)
        shown.append(buffer, static_cast<std::size_t>(got));
    ::close(terminal);
    int status = 0;
    ::waitpid(child, &status, 0);
    // If the tool could not be started, the child exits with 127 and fails here. WIFEXITED comes
    // first because the exit status means nothing after a signal.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << shown;
    // Searched for rather than compared whole, since the terminal may change line ends and carries
    // standard error in the same stream.
    EXPECT_NE(shown.find("; 油圧"), std::string::npos) << shown;
    EXPECT_NE(shown.find("%MA1,1001,1,@02242201@"), std::string::npos) << shown;
}

} // namespace
} // namespace quillan
