#include "codes_tool.h"

#include "line_reader.h"
#include "options.h"
#include "output_sink.h"

#include "quillan/code_texts.h"
#include "quillan/cp932_text.h"
#include "quillan/metadata.h"

#include <array>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <system_error>
#include <unistd.h>

namespace quillan::cli {

namespace {

constexpr std::string_view kProgram = "quillan-codes";

constexpr std::string_view kHelp =
    "Usage: quillan-codes [OPTION]... [TEXT]...\n"
    "Print the Shift-JIS, JIS and FANUC codes of each TEXT, or of each line of standard input.\n"
    "\n"
    "  -r, --row ROW        print only one row: sjis, jis or fanuc\n"
    "  -e, --encoding ENC   input encoding: utf-8 (the default), or cp932 for raw\n"
    "                       code page 932 bytes, handed on unchanged\n"
    "      --replace        convert characters outside code page 932 as \"?\" (3F)\n"
    "                       instead of reporting them\n"
    "  -h, --help           show this help and exit\n"
    "  -V, --version        show the version and exit\n"
    "\n"
    "Each character gives one group of upper-case hex digits followed by a blank:\n"
    "  $ quillan-codes 'あA'\n"
    "  SJIS  82A0 41 \n"
    "  JIS   2422 41 \n"
    "  FANUC 6422 41 \n"
    "\n"
    "A line ends at LF; a CR before the LF belongs to the line ending. A line that\n"
    "cannot be converted is reported on standard error and gives no output.\n"
    "\n"
    "Exit status: 0 if all went well, 1 if some input could not be converted or\n"
    "the output could not be written, 2 on a usage error.\n";

struct RowLabel {
    CodeRow row;
    std::string_view label;
};
constexpr std::array<RowLabel, 3> kRows{{
    {CodeRow::ShiftJis, "SJIS  "},
    {CodeRow::Jis, "JIS   "},
    {CodeRow::Fanuc, "FANUC "},
}};

// Pieces of this size keep the output buffer small even for a line of hundreds of megabytes.
constexpr std::size_t kPieceSize = 1 << 16;

void WriteRow(OutputSink& sink, CodeRow row, std::string_view bytes) {
    while (!bytes.empty()) {
        const std::string_view piece = bytes.substr(0, kPieceSize);
        const CodeRowPiece done =
            WriteCodeRow(row, piece, sink.Reserve(CodeRowCapacity(piece.size())));
        sink.Commit(done.written);
        if (done.consumed == 0) break; // only a final lead byte is left: it has no character
        bytes.remove_prefix(done.consumed);
        sink.FlushIfLarge();
    }
    sink.Write("\n");
}

void WriteCodes(OutputSink& sink, const std::optional<CodeRow>& only, std::string_view bytes) {
    if (only) {
        WriteRow(sink, *only, bytes);
    } else {
        for (const RowLabel& row : kRows) {
            sink.Write(row.label);
            WriteRow(sink, row.row, bytes);
        }
    }
    sink.FlushIfLarge();
}

void WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t put = ::write(fd, text.data(), text.size());
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return; // nowhere left to report to
        text.remove_prefix(static_cast<std::size_t>(put));
    }
}

// Joins texts into one message.
std::string Concat(std::initializer_list<std::string_view> parts) {
    std::string joined;
    for (const std::string_view part : parts)
        joined.append(part);
    return joined;
}

std::string Hex(unsigned value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

// "line 3, column 5: U+1F600 "😀" is not in code page 932"
std::string DescribeProblem(std::string_view where, std::string_view line,
                            const TextProblem& problem) {
    const std::string column = std::to_string(Utf8CharCount(line, problem.offset) + 1);
    std::string message = Concat({kProgram, ": ", where, ", column ", column, ": "});
    const std::string_view piece = line.substr(problem.offset, problem.length);
    if (problem.kind == TextProblemKind::Unmappable) {
        message.append("U+").append(Hex(problem.codePoint, 4));
        // C1 control characters would act on the terminal rather than show.
        const bool printable = problem.codePoint >= 0xA0;
        if (printable) message.append(" \"").append(piece).append("\"");
        message.append(" is not in code page 932\n");
    } else {
        message.append(piece.size() == 1 ? "invalid UTF-8 byte" : "invalid UTF-8 sequence");
        for (const char byte : piece)
            message.append(" ").append(Hex(static_cast<unsigned char>(byte), 2));
        message.append("\n");
    }
    return message;
}

class Tool {
public:
    Tool(const Options& options, int outFd, int errFd)
        : options_(options), sink_(outFd), errFd_(errFd) {}

    // Converts one input text; `where` names it in messages ("line 3", "argument 2").
    void Convert(std::string_view text, const std::string& where) {
        if (options_.encoding == InputEncoding::Cp932) {
            WriteCodes(sink_, options_.row, text);
            return;
        }
        const Cp932Bytes converted = Utf8ToCp932(text);
        bool usable = true;
        for (const TextProblem& problem : converted.problems) {
            if (problem.kind == TextProblemKind::Unmappable && options_.replace) continue;
            if (usable) sink_.Flush(); // keep messages in order with the output on a terminal
            usable = false;
            WriteAll(errFd_, DescribeProblem(where, text, problem));
        }
        if (usable) {
            WriteCodes(sink_, options_.row, converted.bytes);
        } else {
            failed_ = true;
        }
    }

    void Finish() { sink_.Flush(); }
    bool failed() const { return failed_; }

private:
    const Options& options_;
    OutputSink sink_;
    int errFd_;
    bool failed_ = false;
};

} // namespace

int RunCodesTool(int argc, const char* const* argv, int inFd, int outFd, int errFd) {
    const ParsedOptions parsed = ParseOptions(argc, argv);
    if (!parsed.error.empty()) {
        WriteAll(errFd, Concat({kProgram, ": ", parsed.error, "\nTry '", kProgram,
                                " --help' for more information.\n"}));
        return kUsageError;
    }
    const Options& options = parsed.options;
    if (options.help) {
        WriteAll(outFd, kHelp);
        return kSuccess;
    }
    if (options.version) {
        WriteAll(outFd, Concat({kProgram, " ", metadata::kVersion, "\n"}));
        return kSuccess;
    }

    Tool tool(options, outFd, errFd);
    try {
        if (!options.texts.empty()) {
            for (std::size_t i = 0; i < options.texts.size(); ++i) {
                tool.Convert(options.texts[i], "argument " + std::to_string(i + 1));
            }
        } else {
            LineReader reader(inFd);
            std::string_view line;
            for (std::size_t number = 1; reader.Next(line); ++number) {
                tool.Convert(line, "line " + std::to_string(number));
            }
        }
        tool.Finish();
    } catch (const std::exception& error) { // read or write errors, or no CP932 converter
        WriteAll(errFd, Concat({kProgram, ": ", error.what(), "\n"}));
        return kInputError;
    }
    return tool.failed() ? kInputError : kSuccess;
}

} // namespace quillan::cli
