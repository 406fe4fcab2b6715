// --decode: each text is a code row, turned back into text.
#include "modes.h"
#include "problem_messages.h"

#include "quillan/cp932_text.h"
#include "quillan/decode_codes.h"
#include "quillan/utf8_columns.h"

#include <algorithm>

namespace quillan::cli {

namespace {

// The row is decoded in pieces of about this size, each ending before a separator so that no
// group is cut: a long row full of bad groups holds only a piece's problems at a time.
constexpr std::size_t kPieceSize = 1 << 16;
constexpr std::string_view kSeparators = " \t,\r\n";

class DecodeMode : public InputMode {
public:
    explicit DecodeMode(const ModeContext& context)
        : row_(context.options.row.value_or(CodeRow::ShiftJis)),
          cp932_(context.options.encoding == Encoding::Cp932), output_(context.output),
          messages_(context.messages) {}

    bool Take(std::string_view text, std::string_view where) override {
        Utf8Columns columns(text);
        std::string bytes;
        bool usable = true;
        for (std::size_t start = 0; start < text.size();) {
            std::size_t end = text.size();
            if (text.size() - start > kPieceSize) {
                end = std::min(text.find_first_of(kSeparators, start + kPieceSize), text.size());
            }
            const DecodedRow piece = DecodeCodeRow(row_, text.substr(start, end - start));
            for (const GroupProblem& problem : piece.problems) {
                const std::size_t offset = start + problem.offset;
                AppendBadGroup(messages_.Buffer(), where, columns.At(offset),
                               text.substr(offset, problem.length), problem.error);
                messages_.FlushIfLarge();
                usable = false;
            }
            if (usable) bytes += piece.bytes;
            start = end;
        }
        if (usable) {
            // Every group that DecodeCodeRow keeps is a character of code page 932.
            output_.Write(cp932_ ? bytes : Cp932ToUtf8(bytes).text);
        }
        output_.Write("\n");
        return usable;
    }

private:
    CodeRow row_;
    bool cp932_;
    OutputSink& output_;
    MessageWriter& messages_;
};

} // namespace

std::unique_ptr<InputMode> MakeDecodeMode(const ModeContext& context) {
    return std::make_unique<DecodeMode>(context);
}

} // namespace quillan::cli
