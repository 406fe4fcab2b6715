#include "codes_tool.h"

#include "console_io.h"
#include "line_reader.h"
#include "options.h"
#include "output_sink.h"
#include "problem_messages.h"

#include "quillan/code_texts.h"
#include "quillan/cp932_text.h"
#include "quillan/metadata.h"

#include <array>
#include <initializer_list>
#include <string>
#include <system_error>

namespace quillan::cli {

namespace {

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
    "A line ends at LF; a CR before the LF, or at the very end of the input, belongs\n"
    "to the line ending. A line that cannot be converted is reported on standard\n"
    "error and gives no output.\n"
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

// Joins texts into one message.
std::string Concat(std::initializer_list<std::string_view> parts) {
    std::string joined;
    for (const std::string_view part : parts)
        joined.append(part);
    return joined;
}

// Messages of one text go out in pieces of this size, so that a line with millions of problems
// needs neither millions of writes nor all its messages in memory at once.
constexpr std::size_t kMessagePieceSize = 1 << 16;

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
        ProblemMessages describe(where, text);
        std::string messages;
        bool usable = true;
        for (const TextProblem& problem : converted.problems) {
            if (problem.kind == TextProblemKind::Unmappable && options_.replace) continue;
            if (usable) sink_.Flush(); // keep messages in order with the output on a terminal
            usable = false;
            describe.Describe(problem, messages);
            if (messages.size() >= kMessagePieceSize) {
                WriteAll(errFd_, messages);
                messages.clear();
            }
        }
        WriteAll(errFd_, messages);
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
    try {
        if (options.help || options.version) {
            // Written as the codes are, so that a failed write is reported the same way.
            OutputSink sink(outFd);
            if (options.help) {
                sink.Write(kHelp);
            } else {
                sink.Write(Concat({kProgram, " ", metadata::kVersion, "\n"}));
            }
            sink.Flush();
            return kSuccess;
        }
        Tool tool(options, outFd, errFd);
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
        return tool.failed() ? kInputError : kSuccess;
    } catch (const std::exception& error) { // read or write errors, or no CP932 converter
        WriteAll(errFd, Concat({kProgram, ": ", error.what(), "\n"}));
        return kInputError;
    }
}

} // namespace quillan::cli
