#include "messages_mode.h"

#include "codes_tool.h"
#include "console_io.h"
#include "message_writer.h"
#include "output_sink.h"
#include "problem_messages.h"

#include "quillan/message_table.h"
#include "quillan/platform.h"

#include <stdexcept>

namespace quillan::cli {

namespace {

// A table is read whole; this is far beyond any control's message table.
constexpr std::size_t kMaxTableBytes = std::size_t{1} << 30;

std::string ReadAll(int fd) {
    std::string content;
    char buffer[1 << 16];
    while (const std::size_t got = ReadSome(fd, buffer, sizeof buffer))
        content.append(buffer, got);
    return content;
}

TableOptions TableOptionsOf(const Options& options) {
    TableOptions table;
    table.toText = options.mode == Mode::Decode;
    table.layout = options.layout.value_or(TableLayout::Auto);
    if (options.encodingGiven) {
        table.encoding =
            options.encoding == Encoding::Cp932 ? TableEncoding::Cp932 : TableEncoding::Utf8;
    }
    table.maxBytes = options.maxBytes;
    return table;
}

// Names each problem of the table's lines, and how many lines failed; true when there were none.
bool Report(const ConvertedTable& table, std::string_view name, const Options& options,
            MessageWriter& messages) {
    const std::string prefix = name.empty() ? "" : std::string(name) + ": ";
    for (const TableLine& line : table.lines) {
        const std::string where = prefix + "line " + std::to_string(line.number);
        for (const MessageProblem& problem : line.problems) {
            AppendMessageProblem(messages.Buffer(), where, problem, line.counts,
                                 options.maxBytes.value_or(0));
            messages.FlushIfLarge();
        }
    }
    if (table.failed > 0) {
        std::string& text = messages.Buffer();
        text.append(kProgram).append(": ").append(prefix).append(std::to_string(table.failed));
        text.append(table.failed == 1 ? " line" : " lines").append(" left as it was\n");
    }
    messages.Flush();
    return table.flagged == 0;
}

} // namespace

bool RunMessages(const Options& options, int inFd, int outFd, int errFd) {
    const TableOptions tableOptions = TableOptionsOf(options);
    OutputSink output(outFd); // nothing goes to it with --output
    MessageWriter messages(output, errFd);
    std::string converted; // for --output, written in one step at the end
    bool fine = true;
    const auto convert = [&](std::string_view content, std::string_view name) {
        const ConvertedTable table = ConvertMessageTable(content, tableOptions);
        if (options.outputPath.empty()) {
            output.Write(table.bytes);
            output.FlushIfLarge();
        } else {
            converted += table.bytes;
        }
        fine &= Report(table, name, options, messages);
    };
    if (options.texts.empty()) convert(ReadAll(inFd), {});
    for (const std::string_view path : options.texts) {
        const std::optional<std::string> content =
            platform::ReadRegularFile(std::string(path), kMaxTableBytes);
        if (!content) {
            messages.Buffer().append(kProgram).append(": ").append(path).append(": no such file\n");
            messages.Flush();
            fine = false;
            continue;
        }
        convert(*content, path);
    }
    if (options.outputPath.empty()) {
        output.Flush();
    } else if (!platform::ReplaceFile(std::string(options.outputPath), converted)) {
        throw std::runtime_error("cannot write " + std::string(options.outputPath));
    }
    return fine;
}

} // namespace quillan::cli
