// quillan-codes over standard input, line by line, with several option sets. Its output is
// checked against the engine and the code page 932 converter line by line: a line ends at LF, a
// CR before the LF or at the very end of the input belongs to the ending, and a line that cannot
// be converted gives no output, a message and exit status 1.

#include "fuzz_check.h"

#include "codes_tool.h"

#include "quillan/code_texts.h"
#include "quillan/cp932_text.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using quillan::CodeRow;

struct OptionSet {
    std::vector<const char*> arguments;
    bool cp932 = false;
    bool replace = false;
    std::optional<CodeRow> row;
};

const std::vector<OptionSet>& OptionSets() {
    static const std::vector<OptionSet> sets = {
        {{}, false, false, std::nullopt},
        {{"-r", "fanuc"}, false, false, CodeRow::Fanuc},
        {{"-e", "cp932"}, true, false, std::nullopt},
        {{"--replace"}, false, true, std::nullopt},
        {{"-e", "cp932", "-r", "fanuc"}, true, false, CodeRow::Fanuc},
    };
    return sets;
}

// An in-memory file: the tool reads and writes it as it would a pipe or a regular file.
class MemoryFile {
public:
    explicit MemoryFile(std::string_view contents = {})
        : fd_(memfd_create("cli_line", MFD_CLOEXEC)) {
        FUZZ_CHECK(fd_ >= 0);
        while (!contents.empty()) {
            const ssize_t put = write(fd_, contents.data(), contents.size());
            FUZZ_CHECK(put > 0);
            contents.remove_prefix(static_cast<std::size_t>(put));
        }
        FUZZ_CHECK(lseek(fd_, 0, SEEK_SET) == 0);
    }
    ~MemoryFile() { close(fd_); }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    int fd() const { return fd_; }
    std::string Contents() const {
        std::string text;
        char buffer[4096];
        FUZZ_CHECK(lseek(fd_, 0, SEEK_SET) == 0);
        for (ssize_t got; (got = read(fd_, buffer, sizeof buffer)) > 0;)
            text.append(buffer, static_cast<std::size_t>(got));
        return text;
    }

private:
    int fd_;
};

std::vector<std::string_view> InputLines(std::string_view input) {
    std::vector<std::string_view> lines;
    while (!input.empty()) {
        const std::size_t lf = input.find('\n');
        std::string_view line = input.substr(0, lf);
        input.remove_prefix(lf == std::string_view::npos ? input.size() : lf + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.push_back(line);
    }
    return lines;
}

struct Expected {
    std::string out;
    bool failed = false;
};

Expected ExpectedRun(const OptionSet& options, std::string_view input) {
    Expected expected;
    bool first = true;
    for (std::string_view line : InputLines(input)) {
        // UTF-8 input may start with a byte-order mark, which is no character of the text.
        if (first && !options.cp932 && line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);
        first = false;
        std::string bytes(line);
        if (!options.cp932) {
            const quillan::Cp932Bytes converted = quillan::Utf8ToCp932(line);
            bool usable = true;
            for (const quillan::TextProblem& problem : converted.problems) {
                usable = usable && options.replace &&
                         problem.kind == quillan::TextProblemKind::Unmappable;
            }
            if (!usable) {
                // A failed line leaves empty lines, so the output stays in step with the input.
                expected.failed = true;
                expected.out.append(options.row ? "\n" : "\n\n\n");
                continue;
            }
            bytes = converted.bytes;
        }
        const quillan::TCodeTexts texts = quillan::ConvertToCodes(bytes);
        if (options.row) {
            expected.out.append(quillan::RowText(texts, *options.row)).append("\n");
        } else {
            expected.out.append("SJIS  ").append(texts.ShiftJis).append("\n");
            expected.out.append("JIS   ").append(texts.Jis).append("\n");
            expected.out.append("FANUC ").append(texts.Fanuc).append("\n");
        }
    }
    return expected;
}

// Upper-case hex, blanks and newlines, each line after its label where the rows are labelled
// (or empty, for a line that failed).
void CheckOutputShape(std::string_view out, bool labelled) {
    constexpr std::string_view kLabels[] = {"SJIS  ", "JIS   ", "FANUC "};
    std::size_t row = 0;
    while (!out.empty()) {
        const std::size_t lf = out.find('\n');
        FUZZ_CHECK(lf != std::string_view::npos);
        std::string_view line = out.substr(0, lf);
        out.remove_prefix(lf + 1);
        if (labelled) {
            FUZZ_CHECK(line.empty() || line.starts_with(kLabels[row]));
            if (!line.empty()) line.remove_prefix(kLabels[row].size());
            row = (row + 1) % 3;
        }
        FUZZ_CHECK(line.find_first_not_of("0123456789ABCDEF ") == std::string_view::npos);
    }
    FUZZ_CHECK(row == 0);
}

void CheckRun(const OptionSet& options, std::string_view input) {
    std::vector<const char*> argv = {"quillan-codes"};
    argv.insert(argv.end(), options.arguments.begin(), options.arguments.end());
    argv.push_back(nullptr);
    const MemoryFile in(input), out, err;
    const int status = quillan::cli::RunCodesTool(static_cast<int>(argv.size() - 1), argv.data(),
                                                  in.fd(), out.fd(), err.fd());
    FUZZ_CHECK(status == 0 || status == 1);
    const std::string output = out.Contents();
    const std::string messages = err.Contents();
    CheckOutputShape(output, !options.row);
    if (options.cp932 && options.row) {
        std::size_t lines = 0;
        for (const char c : output)
            lines += c == '\n';
        FUZZ_CHECK(lines == InputLines(input).size());
    }
    const Expected expected = ExpectedRun(options, input);
    FUZZ_CHECK(output == expected.out);
    FUZZ_CHECK(status == (expected.failed ? 1 : 0));
    FUZZ_CHECK(messages.empty() == !expected.failed);
}

} // namespace

// One option set an input, picked by its hash: each run costs the tool's megabytes of input
// buffer, which dominate the time, so one run an input tries five times as many lines.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::vector<OptionSet>& sets = OptionSets();
    CheckRun(sets[std::hash<std::string_view>{}(input) % sets.size()], input);
    return 0;
}
