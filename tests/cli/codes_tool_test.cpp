// Drives the built quillan-codes binary through real pipes: the default mode, options and
// streams.
#include "child_process.h"
#include "temp_dir.h"
#include "tool_runner.h"

#include "quillan/code_texts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace quillan {
namespace {

using test_support::ChildIo;
using test_support::ChildResult;
using test_support::RunChild;

TEST(CodesTool, ConvertsEachArgument) {
    // Each text gives three rows, in the order Shift-JIS, JIS and FANUC. An empty argument still
    // gives its three rows, empty, so the results can be matched to the arguments by position.
    const ChildResult r = RunTool({"あA", "", "ｱ 1"}, {}, false);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, Rows("82A0 41 ", "2422 41 ", "6422 41 ") + Rows("", "", "") +
                         Rows("B1 20 31 ", "B1 20 31 ", "B1 20 31 "));
    EXPECT_EQ(r.err, "");
}

TEST(CodesTool, TextAfterDoubleDashIsNoOption) {
    // The first -r is the option and the one after the dashes is text: "-" is 2D and "r" is 72.
    const ChildResult r = RunTool({"-r", "jis", "--", "-r"}, {}, false);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "2D 72 \n");
}

TEST(CodesTool, SplitsStandardInputIntoLines) {
    struct Case {
        const char* name;
        std::string input;
        std::string output;
    };
    // A line ends at LF, and one CR right before that end goes with it. "A\r\r\n" is therefore cut
    // to "A\r\r" and then to "A\r", which gives 41 0D. The end of the input acts like an LF when
    // something stands after the last one, so "A\n\r" has a second, empty line, while "A\nB\n" has
    // no third.
    const Case cases[] = {
        {"no input", "", ""},
        {"LF", "A\nB\n", "41 \n42 \n"},
        {"CR LF", "A\r\nB\r\n", "41 \n42 \n"},
        {"last line without LF", "A\nB", "41 \n42 \n"},
        {"empty lines", "\n\n", "\n\n"},
        {"CR inside a line is data", "A\rB\n", "41 0D 42 \n"},
        {"CR CR LF keeps one CR", "A\r\r\n", "41 0D \n"},
        {"CR at the very end ends the line", "A\r", "41 \n"},
        {"CR CR at the very end keeps one CR", "A\r\r", "41 0D \n"},
        {"a lone CR at the end is an empty line", "A\n\r", "41 \n\n"},
        {"only a CR", "\r", "\n"},
    };
    for (const Case& c : cases) {
        const ChildResult r = RunTool({"-r", "sjis"}, c.input);
        EXPECT_EQ(r.exitCode, 0) << c.name;
        EXPECT_EQ(r.out, c.output) << c.name;
    }
}

// Notepad, Excel's "CSV UTF-8" and PowerShell 5.1 write one; raw code page 932 has none to skip.
TEST(CodesTool, SkipsAByteOrderMarkThatStartsUtf8Input) {
    const std::string bom = "\xEF\xBB\xBF";
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string input;
        std::string output;
    };
    const Case cases[] = {
        // Later, U+FEFF is a character, and not one of code page 932.
        {"codes", {"-r", "sjis"}, bom + "A\n" + bom + "B\n", "41 \n\n"},
        {"only a mark", {"-r", "sjis"}, bom, "\n"},
        {"decode", {"-d"}, bom + "82A0 41\n", "あA\n"},
        {"check", {"--check"}, bom + "A\n", ""},
        {"raw code page 932 is handed on", {"-e", "cp932", "-r", "sjis"}, bom + "\n", "EFBB BF \n"},
    };
    for (const Case& c : cases) {
        const ChildResult r = RunTool(c.args, c.input);
        EXPECT_EQ(r.out, c.output) << c.name;
        EXPECT_EQ(r.err.find("line 1,"), std::string::npos) << c.name << ": " << r.err;
    }
}

TEST(CodesTool, PrintsTheChosenRowOnly) {
    struct Case {
        std::vector<std::string> args;
        std::string output;
    };
    // The value may follow as its own argument, after "=", or joined to the short letter.
    const Case cases[] = {
        {{"-r", "sjis"}, "82A0 41 \n"},
        {{"--row", "jis"}, "2422 41 \n"},
        {{"--row=fanuc"}, "6422 41 \n"},
        {{"-rfanuc"}, "6422 41 \n"},
    };
    for (const Case& c : cases) {
        const ChildResult r = RunTool(c.args, "あA\n");
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.out, c.output) << c.args[0];
    }
}

TEST(CodesTool, RawCodePage932InputReachesTheEngineUnchanged) {
    // Every byte value but LF, in one line, invalid pairs included.
    std::string line;
    // LF is left out because it would end the line. The CR stays, as it stands in the middle and
    // is thus data.
    for (int b = 0; b < 256; ++b) {
        if (b != '\n') line.push_back(static_cast<char>(b));
    }
    // The engine, called directly with the same bytes, gives the expected rows, so the test shows
    // that the tool passes them on unchanged whatever they convert to.
    const TCodeTexts expected = ConvertToCodes(line);
    // Two more lines follow: one that ends in CR LF, and a lone lead byte without its second half,
    // which gives empty rows but no error.
    const ChildResult r = RunTool({"-e", "cp932"}, line + "\n" + "\x82\xA0\x41\r\n\x82");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, Rows(expected.ShiftJis, expected.Jis, expected.Fanuc) +
                         Rows("82A0 41 ", "2422 41 ", "6422 41 ") + Rows("", "", ""));
}

TEST(CodesTool, ReportsCharactersOutsideCodePage932AndGoesOn) {
    // Both characters are reported, at columns 5 and 7, so the first one doesn't end the search.
    // The line they are in gives an empty row, which keeps the output in step with the input, and
    // B is converted after it.
    const ChildResult r = RunTool({"-r", "sjis"}, "A\nab c😀d\U00020BB7\nB\n");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "41 \n\n42 \n");
    EXPECT_EQ(r.err,
              "quillan-codes: line 2, column 5: U+1F600 \"😀\" is not in code page 932\n"
              "quillan-codes: line 2, column 7: U+20BB7 \"\U00020BB7\" is not in code page 932\n");
}

TEST(CodesTool, NamesTheArgumentThatFails) {
    // Arguments are counted among the texts alone: "A" is 1 and "x😀" is 2, whatever options come
    // before them.
    const ChildResult r = RunTool({"-r", "sjis", "A", "x😀"}, {}, false);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "41 \n\n");
    EXPECT_EQ(r.err,
              "quillan-codes: argument 2, column 2: U+1F600 \"😀\" is not in code page 932\n");
}

TEST(CodesTool, ReplaceConvertsThemAsQuestionMarks) {
    // 3F is the code of "?". A replaced character is no error, so the exit code is 0 and nothing
    // is reported.
    const ChildResult r = RunTool({"--replace", "-r", "sjis"}, "a😀b\n");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "61 3F 62 \n");
    EXPECT_EQ(r.err, "");
}

// Encodes one code point as UTF-8 in one to four bytes: U+20BB7 gives F0 A0 AE B7. The value isn't
// checked, so callers must pass no surrogates and nothing above U+10FFFF.
std::string Utf8(char32_t c) {
    if (c < 0x80) return std::string(1, static_cast<char>(c));
    if (c < 0x800) return {static_cast<char>(0xC0 | c >> 6), static_cast<char>(0x80 | (c & 0x3F))};
    if (c < 0x10000) {
        return {static_cast<char>(0xE0 | c >> 12), static_cast<char>(0x80 | (c >> 6 & 0x3F)),
                static_cast<char>(0x80 | (c & 0x3F))};
    }
    return {static_cast<char>(0xF0 | c >> 18), static_cast<char>(0x80 | (c >> 12 & 0x3F)),
            static_cast<char>(0x80 | (c >> 6 & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
}

TEST(CodesTool, NamesInvisibleAndControlCharactersByNumberOnly) {
    struct Case {
        char32_t c;
        bool shown; // between quotes after its number
    };
    // Many entries sit on both sides of a border, so that a range that is off by one shows up:
    // U+200A is printed and U+200B is not, U+202E is not and U+202F is. None of them is in code
    // page 932, as the message expected for each requires.
    const Case cases[] = {
        {0x0080, false},  {0x009F, false},  {0x00AD, false},   {0x00E9, true},    {0x061C, false},
        {0x05D0, true},   {0x200A, true},   {0x200B, false},   {0x200F, false},   {0x2027, true},
        {0x2028, false},  {0x2029, false},  {0x202A, false},   {0x202E, false},   {0x202F, true},
        {0x2060, false},  {0x2066, false},  {0x2069, false},   {0x206F, false},   {0x2070, true},
        {0xE758, false},  {0xF8FF, false},  {0xFDD0, false},   {0xFE0F, false},   {0xFEFF, false},
        {0xFFF9, false},  {0xFFFB, false},  {0xFFFC, true},    {0xFFFD, true},    {0xFFFE, false},
        {0xFFFF, false},  {0x1D173, false}, {0x1F600, true},   {0x1FFFF, false},  {0x20BB7, true},
        {0x50000, false}, {0xF0000, false}, {0x10FFFD, false}, {0x10FFFF, false},
    };
    std::string input, expected;
    int line = 0;
    for (const Case& c : cases) {
        // The "a" puts the character in column 2, and each case has its own line, so a wrong
        // answer can be traced to its entry by the line number.
        input += "a" + Utf8(c.c) + "b\n";
        char number[16];
        // At least four digits, more where needed: U+00AD but U+10FFFD. The longest text is 8
        // characters, well within the buffer.
        std::snprintf(number, sizeof number, "U+%04X", static_cast<unsigned>(c.c));
        expected += "quillan-codes: line " + std::to_string(++line) + ", column 2: " + number +
                    (c.shown ? " \"" + Utf8(c.c) + "\"" : "") + " is not in code page 932\n";
    }
    const ChildResult r = RunTool({"-r", "sjis"}, input);
    EXPECT_EQ(r.exitCode, 1);
    // Every line holds a character that can't be converted, so the output is one empty row for
    // each.
    EXPECT_EQ(r.out, std::string(std::size(cases), '\n'));
    EXPECT_EQ(r.err, expected);
}

TEST(CodesTool, ReportsInvalidUtf8EvenWithReplace) {
    // --replace is for characters that code page 932 lacks; broken bytes stay errors. The cut E3
    // 81 counts as one column, so "x" is 3 and FF is 4.
    const ChildResult r = RunTool({"--replace", "-r", "sjis"}, "A\nあ\xE3\x81x\xFF\nB\n");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "41 \n\n42 \n");
    EXPECT_EQ(r.err, "quillan-codes: line 2, column 2: invalid UTF-8 sequence E3 81\n"
                     "quillan-codes: line 2, column 4: invalid UTF-8 byte FF\n");
}

// A file saved by a Japanese Windows program: one line says what to do, not only each byte.
TEST(CodesTool, InputThatReadsAsCodePage932SaysToUseItOnce) {
    const ChildResult r = RunTool({"-r", "sjis"}, "\x82\xA0\n\x83\x41\nA\n");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "\n\n41 \n");
    EXPECT_EQ(r.err, "quillan-codes: line 1, column 1: invalid UTF-8 byte 82\n"
                     "quillan-codes: line 1, column 2: invalid UTF-8 byte A0\n"
                     "quillan-codes: the input reads as code page 932 (Shift-JIS): use -e cp932\n"
                     "quillan-codes: line 2, column 1: invalid UTF-8 byte 83\n");
    // Broken UTF-8 that is no code page 932 either gets no such line.
    EXPECT_EQ(RunTool({"-r", "sjis"}, "\xFF\n").err,
              "quillan-codes: line 1, column 1: invalid UTF-8 byte FF\n");
}

TEST(CodesTool, UsageErrorsExitWithTwo) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // Covers unknown options, bad or missing values, values given to options that take none, and
    // pairs that exclude each other. The message names an option by its long form even when the
    // short one was typed, as in "-d" with "--check".
    const Case cases[] = {
        {{"-x"}, "invalid option '-x'"},
        {{"--rows=jis"}, "unrecognized option '--rows'"},
        {{"--row=kanji"}, "invalid row 'kanji' (use sjis, jis, fanuc or pmc)"},
        {{"-r"}, "option '-r' needs a value"},
        {{"--encoding"}, "option '--encoding' needs a value"},
        {{"-e", "latin1"}, "invalid encoding 'latin1' (use utf-8 or cp932)"},
        {{"--replace=yes"}, "option '--replace' takes no value"},
        {{"--check=yes"}, "option '--check' takes no value"},
        {{"-d", "--check"}, "options '--decode' and '--check' cannot be used together"},
        {{"--table", "-d"}, "options '--table' and '--decode' cannot be used together"},
        {{"--check", "--table"}, "options '--check' and '--table' cannot be used together"},
        {{"--tsv"}, "option '--tsv' needs '--table'"},
        {{"-d", "--tsv"}, "option '--tsv' needs '--table'"},
        {{"--check", "-r", "jis"}, "option '--row' cannot be used with '--check'"},
        {{"-rjis", "--table"}, "option '--row' cannot be used with '--table'"},
        {{"-d", "--replace"}, "option '--replace' cannot be used with '--decode'"},
        {{"-R"}, "invalid option '-R'"},
    };
    for (const Case& c : cases) {
        const ChildResult r = RunTool(c.args, "A\n");
        EXPECT_EQ(r.exitCode, 2) << c.message;
        // The input "A" must not be converted at all: bad usage is found before anything is
        // written.
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "quillan-codes: " + c.message +
                             "\nTry 'quillan-codes --help' for more information.\n");
    }
}

// quillan-codes with QUILLAN_ENGINE set to `value`.
ChildResult RunToolOnEngine(const std::string& value, std::vector<std::string> args,
                            std::string input) {
    // The program's path goes in front, as RunChild takes the whole command line.
    args.insert(args.begin(), kTool);
    ChildIo io;
    io.input = test_support::InputFrom(std::move(input));
    // Set for the child alone, so the tests that run the tool without it are not affected.
    io.extraEnvironment.push_back("QUILLAN_ENGINE=" + value);
    return RunChild(args, std::move(io));
}

// A run meant for one path must not pass quietly on the other: a value that names no path is
// refused before anything else, even --help.
TEST(CodesTool, RefusesAnEngineSettingThatNamesNoPath) {
    // "Plain" shows that letter case counts, and "vector2" that a name must match whole and not
    // just at its start.
    for (const std::string value : {"simd", "Plain", "vector2"}) {
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{}, std::vector<std::string>{"--help"}}) {
            const ChildResult r = RunToolOnEngine(value, args, "A\n");
            EXPECT_EQ(r.exitCode, 2) << value;
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.err, "quillan-codes: invalid QUILLAN_ENGINE '" + value +
                                 "' (use plain, vector or auto)\n");
        }
    }
}

// Long lines of every byte, so that the vector path runs whole blocks and pairs across them.
TEST(CodesTool, EveryEngineSettingGivesTheSameOutput) {
    std::string lines;
    // Each shift moves the bytes by one place in the line, so a pair that lies inside a block in
    // one line can lie across a block's edge in another.
    for (int shift = 0; shift < 3; ++shift) {
        for (int repeat = 0; repeat < 4; ++repeat) {
            for (int b = 0; b < 256; ++b) {
                const char c = static_cast<char>((b + shift) % 256);
                // Both are left out so that nothing but the LF added below ends a line: each line
                // has 4 times 254, or 1016, bytes.
                if (c != '\n' && c != '\r') lines += c;
            }
        }
        lines += '\n';
    }
    // The last entry reads the same bytes as UTF-8, where they fail, so the error messages and the
    // exit code of the settings are compared as well.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"-e", "cp932"},
          std::vector<std::string>{"-e", "cp932", "-r", "jis"},
          std::vector<std::string>{"-e", "cp932", "-r", "fanuc"}, std::vector<std::string>{}}) {
        const ChildResult plain = RunToolOnEngine("plain", args, lines);
        // Guards the comparisons below: runs that all printed nothing would agree too.
        EXPECT_FALSE(plain.out.empty());
        for (const std::string value : {"vector", "auto", ""}) {
            const ChildResult other = RunToolOnEngine(value, args, lines);
            EXPECT_EQ(other.exitCode, plain.exitCode) << value;
            EXPECT_EQ(other.out, plain.out) << value;
            EXPECT_EQ(other.err, plain.err) << value;
        }
    }
}

TEST(CodesTool, HelpAndVersion) {
    const ChildResult version = RunTool({"--version"}, {}, false);
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "quillan-codes 1.06\n");
    EXPECT_EQ(RunTool({"-V"}, {}, false).out, "quillan-codes 1.06\n");
    const ChildResult help = RunTool({"-h"}, {}, false);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.starts_with("Usage: quillan-codes [OPTION]... [TEXT]...\n"));
    // cmd.exe passes single quotes on as part of the text: the examples quote with double ones.
    for (std::size_t at = help.out.find("$ "); at != std::string::npos;
         at = help.out.find("$ ", at + 1)) {
        const std::string example = help.out.substr(at, help.out.find('\n', at) - at);
        EXPECT_EQ(example.find('\''), std::string::npos) << example;
    }
}

TEST(CodesTool, ReportsAnOutputThatCannotBeWritten) {
    for (const char* args :
         {"A", "-e cp932 A", "-d 41", "--table A", "--table --tsv A", "--help", "--version"}) {
        // The shell takes the argument after the script as $0, here the tool's path, and splits
        // `args` into words. exec puts the tool in the shell's place, so the exit code and the
        // messages are the tool's own. Writing to /dev/full fails as on a full disk.
        const ChildResult r =
            RunChild({"/bin/sh", "-c", std::string("exec \"$0\" ") + args + " > /dev/full", kTool});
        EXPECT_EQ(r.exitCode, 1) << args;
        EXPECT_EQ(r.err, "quillan-codes: write error: No space left on device\n") << args;
    }
}

// Input made of one piece repeated, then a tail, handed over without building it whole.
std::function<std::string_view()> Repeated(const std::string& piece, std::size_t times,
                                           std::string tail) {
    // Held by a shared pointer because std::function may copy the lambda: the copies then share
    // one position in the input, and the block that the returned views point into stays alive.
    struct State {
        std::string block;
        std::size_t pieceSize;
        std::size_t left;
        std::string tail;
        bool tailSent = false;
    };
    constexpr std::size_t kPerBlock = 4096;
    auto state = std::make_shared<State>(State{{}, piece.size(), times, std::move(tail)});
    for (std::size_t i = 0; i < kPerBlock; ++i)
        state->block += piece;
    return [state, kPerBlock]() -> std::string_view {
        // After the last piece the tail is handed out once, and then an empty view marks the end.
        // An empty tail is such a view itself, so it ends the input at once.
        if (state->left == 0) {
            if (state->tailSent) return {};
            state->tailSent = true;
            return state->tail;
        }
        // The last block is cut to the pieces that are left: 33,333,333 pieces make 8138 full
        // blocks and one of 85.
        const std::size_t n = std::min(state->left, kPerBlock);
        state->left -= n;
        return std::string_view(state->block).substr(0, n * state->pieceSize);
    };
}

// Checks streamed output against a group repeated `times` times and a final LF, without
// keeping it.
struct RepeatedOutputCheck {
    std::string group;
    std::size_t times;
    std::size_t seen = 0;
    std::size_t mismatches = 0;

    void operator()(std::string_view data) {
        const std::size_t groupChars = group.size() * times;
        for (const char c : data) {
            // The place within the group follows from the running count, so it doesn't matter how
            // the output is split into chunks. Anything after the groups is compared with LF, so
            // surplus LFs don't count as mismatches and `seen` has to be checked as well.
            const char expected = seen < groupChars ? group[seen % group.size()] : '\n';
            mismatches += c != expected;
            ++seen;
        }
    }
};

TEST(CodesTool, ConvertsALineOf100MB) {
    constexpr std::size_t kChars = 100'000'000 / 3; // "あ" is three bytes of UTF-8
    // Shared, since the lambda lives on in RunChild's argument while the test reads the counts
    // afterwards.
    auto check = std::make_shared<RepeatedOutputCheck>(RepeatedOutputCheck{"2422 ", kChars});
    ChildIo io;
    io.input = Repeated("あ", kChars, "\n");
    io.output = [check](std::string_view data) { (*check)(data); };
    const ChildResult r = RunChild({kTool, "-r", "jis"}, std::move(io));
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
    // Each character gives five bytes, "2422 ", and the line ends in one LF: 166,666,666 bytes in
    // all.
    EXPECT_EQ(check->seen, kChars * 5 + 1);
    EXPECT_EQ(check->mismatches, 0u);
}

TEST(CodesTool, ReportsEveryProblemOfALongLineInLinearTime) {
    // 2 MiB of invalid bytes: counting each column from the line's start would take an hour.
    // awk checks each message's column and counts them, so that no 100 MB of messages pile up
    // here.
    constexpr std::size_t kBytes = 2u << 20;
    // The order of the redirections matters: the messages go to the pipe first, and then the
    // converted text is thrown away. In a message the fifth word is the column with its colon,
    // which must equal the number of the line awk is at, as each invalid byte takes one column.
    // The "exit" line comes last, so it is taken off the count at the end.
    const std::string script = R"({ "$0" -r sjis 2>&1 >/dev/null; echo "exit $?"; } |
        awk '/^exit/ { print; next } $5 != NR ":" { wrong++ } END { print NR - 1, wrong + 0 }')";
    ChildIo io;
    io.input = Repeated("\xFF", kBytes, "\n");
    const ChildResult r = RunChild({"/bin/sh", "-c", script, kTool}, std::move(io));
    EXPECT_EQ(r.out, "exit 1\n" + std::to_string(kBytes) + " 0\n"); // messages, wrong columns
    EXPECT_EQ(r.err, "");
}

// Runs the tool on streamed input and gives its peak resident memory. Neither input nor output is
// kept here, and a run that fails is reported, as its peak would say nothing.
long PeakMemoryKiB(const std::vector<std::string>& args, std::function<std::string_view()> input) {
    ChildIo io;
    io.input = std::move(input);
    io.output = [](std::string_view) {};
    // Under AddressSanitizer freed memory is held back for a while; keep that small here so
    // that the peak shows what the program itself keeps.
    const char* asan = std::getenv("ASAN_OPTIONS");
    // The caller's own options stay in front; a program built without AddressSanitizer ignores the
    // variable.
    io.extraEnvironment.push_back(std::string("ASAN_OPTIONS=") + (asan ? asan : "") +
                                  ":quarantine_size_mb=4");
    std::vector<std::string> argv = args;
    argv.insert(argv.begin(), kTool);
    const ChildResult r = RunChild(argv, std::move(io));
    EXPECT_EQ(r.exitCode, 0);
    return r.maxRssKiB;
}

TEST(CodesTool, MemoryStaysFlatOverManyLines) {
    const std::string line = "ＮＣプログラム O1234 (主軸回転数 S1200) 工具交換 T0101 M06;\n";
    // As many whole lines as fit in 128 MiB.
    const std::size_t manyLines = (128u << 20) / line.size();
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, std::vector<std::string>{"-e", "cp932", "-r", "fanuc"}}) {
        // A short run gives the base: what the program takes for itself, whatever the length of
        // the input.
        const long few = PeakMemoryKiB(args, Repeated(line, 100, ""));
        const long many = PeakMemoryKiB(args, Repeated(line, manyLines, ""));
        // 16 MiB leaves room for buffers and chance, yet is far below the 128 MiB that keeping the
        // input would add.
        EXPECT_LT(many, few + 16 * 1024)
            << "128 MiB of input raised the peak from " << few << " KiB to " << many << " KiB";
    }
}

} // namespace
} // namespace quillan

namespace quillan {
namespace {

using test_support::ChildResult;

// Row names in any case, files of lines with -f, and a note when a TEXT names a file.
TEST(CodesTool, TakesRowNamesInAnyCaseAndReadsFilesOfLines) {
    EXPECT_EQ(RunTool({"-r", "FANUC", "あ"}).out, "6422 \n");
    EXPECT_EQ(RunTool({"--row=Jis", "あ"}).out, "2422 \n");

    const test_support::TempDir dir("quillan-cli-files");
    const std::string first = dir.path() + "/first.txt";
    const std::string second = dir.path() + "/second.txt";
    // The unnamed stream is closed at the end of the statement, so the file is complete before the
    // tool opens it. Binary mode keeps the CR LF as written.
    std::ofstream(first, std::ios::binary) << "あ\r\nA\n";
    std::ofstream(second, std::ios::binary) << "い";
    // The sources are read in the order given, with "-" for standard input: two lines of the first
    // file, then う, then い, whose line has no LF and is converted all the same.
    const ChildResult files =
        RunTool({"-r", "sjis", "-f", first, "-f", "-", "--file", second}, "う\n");
    EXPECT_EQ(files.exitCode, 0);
    EXPECT_EQ(files.out, "82A0 \n41 \n82A4 \n82A2 \n");
    EXPECT_EQ(files.err, "");

    // A file that can't be opened costs the exit code but doesn't stop the run: い from the next
    // file is still converted, to 2424.
    const ChildResult bad = RunTool({"-f", dir.path() + "/none.txt", "-f", second, "-r", "jis"});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_EQ(bad.out, "2424 \n");
    EXPECT_EQ(bad.err, "quillan-codes: " + dir.path() + "/none.txt: cannot open\n");

    // A failed line is named by its file and line.
    std::ofstream(second, std::ios::binary) << "A\n😀\n";
    EXPECT_NE(RunTool({"-f", second, "-r", "jis"}).err.find(second + ", line 2"),
              std::string::npos);

    // The name is still converted as text, so the note is a hint and no error, and the exit code
    // stays 0.
    const ChildResult named = RunTool({"-r", "sjis", first});
    EXPECT_EQ(named.exitCode, 0);
    EXPECT_EQ(named.err, "quillan-codes: note: '" + first +
                             "' is a file; to convert its lines, use -f '" + first + "'\n");

    // Files and texts can't be mixed in one call; this counts as wrong usage, hence 2 and not 1.
    EXPECT_EQ(RunTool({"-f", first, "A"}).exitCode, 2);
}

} // namespace
} // namespace quillan
