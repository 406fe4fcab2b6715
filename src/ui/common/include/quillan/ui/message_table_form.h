// The message table window's data: a PMC message table (a file, or lines pasted) converted to
// the message form, one row a message, described when a view asks for it; the limit the user
// holds the forms against, kept in the settings file; and the main window's input as a form.
#pragma once

#include "quillan/message_table.h"
#include "quillan/pmc_message.h"
#include "quillan/ui/row_table.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quillan::ui {

inline constexpr std::size_t kMessageTableColumns = 6; // 行 番号 文字 PMCメッセージ バイト 問題

struct MessageTableRow {
    std::array<std::string, kMessageTableColumns> cells;
    bool flagged; // red: a problem, fatal or not
};

// "3 文字目 「①」: JIS X 0208 の外の文字です …"; the limit's problem has no column, and says
// the form's length (from `counts`) and the limit: "上限のバイト数を超えています (14 バイト、上限
// 10)".
std::string MessageProblemText(const MessageProblem& problem, const MessageCounts& counts);

// What was taken for a table: " (コードページ932、CR LF、アドレス,番号,パス,文字)".
std::string FactsText(const TableFacts& facts);

class MessageTableModel : public RowTable {
public:
    // A table's bytes as a file holds them (UTF-8 or code page 932), or lines pasted.
    void Load(std::string bytes);
    // Converts again with the new limit; nullopt: none.
    void SetLimit(std::optional<std::size_t> maxBytes);
    // The limit the settings file keeps, taken as this table's (none where the file cannot be
    // read: that was reported at start).
    std::optional<std::size_t> TakeKeptLimit();
    // A limit the user set: applied, and kept in the settings file at once; the failure message
    // when it cannot be kept, empty otherwise.
    std::string ChangeLimit(std::optional<std::size_t> maxBytes);
    std::optional<std::size_t> Limit() const { return limit_; }

    bool Loaded() const { return loaded_; }
    std::size_t RowCount() const override { return table_.lines.size(); }
    std::size_t ColumnCount() const override { return kMessageTableColumns; }
    std::string_view HeaderText(std::size_t column) const override { return Header(column); }
    std::string_view Cell(std::size_t row, std::size_t column) const override;
    bool Red(std::size_t row) const override;
    const MessageTableRow& Row(std::size_t row) const;
    // "120 件のメッセージ、変換できない行 1、問題のある行 3 (UTF-8、LF、…)", or what to do when
    // none is loaded.
    std::string Summary() const;

    // The whole converted table, in the source's own encoding and line ends: what is saved.
    const std::string& Converted() const { return table_.bytes; }
    // The same as UTF-8, for the clipboard.
    std::string ConvertedText() const;

    static std::string_view Header(std::size_t column);

    // Loads the table file at `path` (UTF-8); the failure message, empty on success.
    std::string Open(const std::string& path);
    // The largest table file that Open takes, and what it says of a file it cannot read.
    static constexpr std::size_t kLargestTable = 256u << 20;
    static std::string CannotReadMessage(const std::string& name);
    // Writes the converted table to `path` in one step, in the source's encoding and line ends;
    // the failure message, empty on success.
    std::string SaveAs(const std::string& path) const;

private:
    void Convert();

    std::string source_;
    bool loaded_ = false;
    std::optional<std::size_t> limit_;
    ConvertedTable table_;
    mutable std::size_t cachedRow_ = SIZE_MAX;
    mutable MessageTableRow cached_{};
};

// The limit as the settings file keeps it: key "MessageMaxBytes" of section "Main", which the
// main window's three keys leave alone; 0 or missing is none.
inline constexpr std::string_view kMessageLimitKey = "MessageMaxBytes";
std::optional<std::size_t> ReadMessageLimit();
// Throws quillan::Error when the file cannot be written.
void WriteMessageLimit(std::optional<std::size_t> maxBytes);

// The main window's input (UTF-16) as a message form, and what is wrong with it.
struct InputMessageForm {
    bool written;        // false: a character cannot be written, nothing is to be copied
    std::string form;    // the form, when written
    std::string message; // the problems, one a line, after a heading; empty when there are none
};
InputMessageForm MessageFormOfInput(std::u16string_view input, std::optional<std::size_t> limit);

} // namespace quillan::ui
