// --table: one line per character with its codes, row and cell, and set; aligned columns, or
// tab-separated ones with --tsv.
#include "cp932_input.h"
#include "display_width.h"
#include "each_character.h"
#include "modes.h"

#include "quillan/char_table_text.h"

#include <array>

namespace quillan::cli {

namespace {

constexpr std::size_t kColumns = kCharTableColumns;
constexpr std::array<std::string_view, kColumns> kHeader = {"char",  "unicode", "sjis", "jis",
                                                            "kuten", "fanuc",   "set"};
// Terminal columns of each aligned column but the last: the widest header or value ("U+FFFD",
// "13321"); a character takes at most 2.
constexpr std::array<int, kColumns - 1> kWidths = {4, 7, 4, 4, 5, 5};
constexpr std::string_view kSpaces = "         "; // the widest padding and the gap

class TableMode : public InputMode {
public:
    explicit TableMode(const ModeContext& context)
        : tsv_(context.options.tsv), output_(context.output), profile_(context.profile),
          input_(context.options, context.messages, context.profile) {}

    void Begin() override {
        std::array<Cell, kColumns> cells;
        for (std::size_t i = 0; i < kColumns; ++i)
            cells[i] = {kHeader[i], static_cast<int>(kHeader[i].size())};
        WriteLine(cells);
    }

    // Each text's characters, then an empty line; a text that fails gives the empty line alone.
    bool Take(std::string_view text, std::string_view where) override {
        const bool usable = input_.Read(text, where);
        if (usable) {
            ForEachCharacter(input_.bytes(), [this](const CharInfo& info) {
                WriteCharacter(info);
                output_.FlushIfLarge();
            });
        }
        output_.Write("\n");
        return usable;
    }

private:
    struct Cell {
        std::string_view text;
        int width; // in terminal columns
    };

    void WriteCharacter(const CharInfo& info) {
        // Control and invisible characters would break the line or the columns: the row leaves
        // their char cell empty, and their number in the next column names them.
        CharTableCells row = CharTableRow(info);
        // Another profile than JIS X 0208 (which the set itself tells) marks what it lacks.
        if (!profile_.IsDefault() && !profile_.Holds(info)) row[kColumns - 1] += " outside-profile";
        std::array<Cell, kColumns> cells;
        for (std::size_t i = 0; i < kColumns; ++i)
            cells[i] = Ascii(row[i]);
        if (!row[0].empty()) cells[0].width = DisplayWidth(info.codePoint);
        WriteLine(cells);
    }

    static Cell Ascii(std::string_view text) { return {text, static_cast<int>(text.size())}; }

    void WriteLine(const std::array<Cell, kColumns>& cells) {
        for (std::size_t i = 0; i < kColumns; ++i) {
            const Cell& cell = cells[i];
            output_.Write(cell.text);
            if (i + 1 == kColumns) break;
            if (tsv_) {
                output_.Write("\t");
            } else {
                output_.Write(
                    kSpaces.substr(0, static_cast<std::size_t>(kWidths[i] - cell.width) + 2));
            }
        }
        output_.Write("\n");
    }

    bool tsv_;
    OutputSink& output_;
    const Profile& profile_;
    Cp932Input input_;
};

} // namespace

std::unique_ptr<InputMode> MakeTableMode(const ModeContext& context) {
    return std::make_unique<TableMode>(context);
}

} // namespace quillan::cli
