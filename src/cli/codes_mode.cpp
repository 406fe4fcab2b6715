// The default mode: the SJIS, JIS and FANUC rows of each text, or the one row chosen.
#include "cp932_input.h"
#include "modes.h"

#include "quillan/code_texts.h"

#include <array>

namespace quillan::cli {

namespace {

struct RowLabel {
    CodeRow row;
    std::string_view label;
};

struct RowWriter {
    CodeRowWriter write;
    std::string_view label;
};
constexpr std::array<RowLabel, 3> kRows{{
    {CodeRow::ShiftJis, "SJIS  "},
    {CodeRow::Jis, "JIS   "},
    {CodeRow::Fanuc, "FANUC "},
}};

// Pieces of this size keep the output buffer small even for a line of hundreds of megabytes.
constexpr std::size_t kPieceSize = 1 << 16;

void WriteRow(OutputSink& sink, CodeRowWriter write, std::string_view bytes) {
    while (!bytes.empty()) {
        const std::string_view piece = bytes.substr(0, kPieceSize);
        const CodeRowPiece done = write(piece, sink.Reserve(CodeRowCapacity(piece.size())));
        sink.Commit(done.written);
        if (done.consumed == 0) break; // only a final lead byte is left: it has no character
        bytes.remove_prefix(done.consumed);
        sink.FlushIfLarge();
    }
    sink.Write("\n");
}

class CodesMode : public InputMode {
public:
    explicit CodesMode(const ModeContext& context)
        : options_(context.options), output_(context.output),
          input_(context.options, context.messages, context.profile) {
        for (std::size_t k = 0; k < kRows.size(); ++k)
            writers_[k] = {CodeRowWriterFor(kRows[k].row), kRows[k].label};
        if (options_.row) only_ = CodeRowWriterFor(*options_.row);
    }

    bool Take(std::string_view text, std::string_view where) override {
        if (!input_.Read(text, where)) {
            // One empty line for each row the text would have had: three lines per text still.
            output_.Write(options_.row ? "\n" : "\n\n\n");
            return false;
        }
        if (only_) {
            WriteRow(output_, only_, input_.bytes());
            return true;
        }
        for (const RowWriter& row : writers_) {
            output_.Write(row.label);
            WriteRow(output_, row.write, input_.bytes());
        }
        return true;
    }

private:
    const Options& options_;
    OutputSink& output_;
    Cp932Input input_;
    std::array<RowWriter, kRows.size()> writers_{};
    CodeRowWriter only_ = nullptr; // the one row asked for
};

} // namespace

std::unique_ptr<InputMode> MakeCodesMode(const ModeContext& context) {
    return std::make_unique<CodesMode>(context);
}

} // namespace quillan::cli
