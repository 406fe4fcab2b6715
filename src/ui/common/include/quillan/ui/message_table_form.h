// The message table window's data: a PMC message table (a file, or lines pasted) converted to
// the message form, one row a message, described when a view asks for it; the limit the user
// holds the forms against, kept in the settings file; and the main window's input as a form.
#pragma once

#include "quillan/message_table.h"
#include "quillan/pmc_message.h"
#include "quillan/profile.h"
#include "quillan/settings.h"
#include "quillan/ui/row_table.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quillan::ui {

inline constexpr std::size_t kMessageTableColumns = 6; // 行 番号 文字 PMCメッセージ バイト 問題

struct MessageTableRow {
    std::array<std::string, kMessageTableColumns> cells;
    bool flagged; // red: a problem, fatal or not
};

// What the forms are held against: a largest length (none: no limit) counted on a basis.
struct MessageLimit {
    std::optional<std::size_t> maxLength;
    LimitBasis basis = LimitBasis::Form;
    bool operator==(const MessageLimit&) const = default;
};

// "3 文字目 「①」: JIS X 0208 の外の文字です …"; the limit's problem has no column, and says
// the length counted on `basis` (from `counts`) and the limit: "上限を超えています (14 バイト、
// 上限 10)".
std::string MessageProblemText(const MessageProblem& problem, const MessageCounts& counts,
                               LimitBasis basis = LimitBasis::Form);

// A cell longer than this many bytes is shown cut, ending in "…": a list lays out what it shows,
// and a 20 MB message must not be laid out on every paint. Its whole text is there on request.
inline constexpr std::size_t kLongestShownCell = 1000;

// What was taken for a table: " (コードページ932、CR LF、アドレス,番号,パス,文字)".
std::string FactsText(const TableFacts& facts);

// How a pasted table is saved: it has no encoding of its own. The system's way is the default
// (code page 932 with CR LF on Windows, UTF-8 with LF elsewhere); the user may choose the other.
enum class PastedSaveForm { Cp932CrLf, Utf8Lf };
PastedSaveForm SystemSaveForm();

class MessageTableModel : public RowTable {
public:
    // A table's bytes as a file holds them (UTF-8 or code page 932).
    void Load(std::string bytes);
    // Lines pasted or dropped as text (UTF-8).
    void LoadPasted(std::string text);
    bool Pasted() const { return pasted_; }
    // Holds the forms against a new limit.
    void SetLimit(const MessageLimit& limit);
    const MessageLimit& Limit() const { return limit_; }
    // Holds each message against `profile` as well (jis0208, the default, is what writing the
    // form holds already), and with `variants` puts in each character's one variant that the
    // profile holds before the form is written; each row says what it replaced.
    void SetProfile(const Profile& profile, bool variants);
    const Profile& CurrentProfile() const { return profile_; }
    bool Variants() const { return variants_; }
    // The same for one row's message; false, the row as it was, when the row has no character
    // with one variant to put in (or has had them put in). Rows replaced so stay so until the
    // next table, or until variants are switched off for all rows.
    bool ReplaceVariantsInRow(std::size_t row);

    // Only the rows with a problem shown, or all of them. Rows are counted as shown.
    void SetProblemsOnly(bool only);
    bool ProblemsOnly() const { return problemsOnly_; }
    // The next shown row with a problem after `row` (from the top when none), round to the top
    // again; none when no row has one.
    std::optional<std::size_t> NextProblemRow(std::optional<std::size_t> row) const;

    bool Loaded() const { return loaded_; }
    std::size_t RowCount() const override;
    std::size_t ColumnCount() const override { return kMessageTableColumns; }
    std::string_view HeaderText(std::size_t column) const override { return Header(column); }
    // Cut at kLongestShownCell; WholeCell is the whole.
    std::string_view Cell(std::size_t row, std::size_t column) const override;
    std::string_view WholeCell(std::size_t row, std::size_t column) const override;
    bool Red(std::size_t row) const override;
    const MessageTableRow& Row(std::size_t row) const;
    // The table's line number (from 1) of a shown row.
    std::size_t LineNumber(std::size_t row) const;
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
    // Where the table came from: the opened file's path; empty for lines pasted.
    const std::string& SourcePath() const { return sourcePath_; }
    // A table loaded from a file's bytes: where they came from (a browser gives only the name).
    void SetSourcePath(std::string path) { sourcePath_ = std::move(path); }
    // The largest table file that Open takes, and what it says of a file it cannot read.
    static constexpr std::size_t kLargestTable = 256u << 20;
    static std::string CannotReadMessage(const std::string& name);
    // Writes the converted table to `path` in one step, in the source's encoding and line ends,
    // a pasted table in `pasted`; the failure message, empty on success. A pasted table with a
    // character outside code page 932 is not saved in it: nothing would hold that character.
    std::string SaveAs(const std::string& path,
                       PastedSaveForm pasted = PastedSaveForm::Utf8Lf) const;
    // The bytes SaveAs writes; nullopt, with the failure message, when they cannot be made.
    std::optional<std::string> SavedBytes(PastedSaveForm pasted, std::string& failure) const;

private:
    void Convert();
    void Filter();
    std::size_t LineOf(std::size_t row) const;

    std::string source_;
    std::string sourcePath_;
    bool loaded_ = false;
    bool pasted_ = false;
    MessageLimit limit_;
    Profile profile_;
    bool variants_ = false;
    std::vector<std::size_t> replacedLines_; // line numbers replaced one by one, sorted
    bool problemsOnly_ = false;
    std::vector<std::size_t> shownLines_; // with problemsOnly_: the lines shown, in order
    ConvertedTable table_;
    mutable std::size_t cachedRow_ = SIZE_MAX;
    mutable MessageTableRow cached_{};
    mutable std::array<std::string, kMessageTableColumns> cut_; // the cached row's cells as shown
};

// The limit as the settings file keeps it, in section "Main" beside the main window's three
// keys, which it leaves alone: "MessageMaxBytes", 0 or missing none; "MessageLimitOn", 0 the
// form, 1 the text's bytes, 2 its characters.
inline constexpr std::string_view kMessageLimitKey = "MessageMaxBytes";
inline constexpr std::string_view kMessageLimitOnKey = "MessageLimitOn";
// Both throw SettingsFileError when the file cannot be read or written.
MessageLimit ReadMessageLimit(const IniFile& ini);
void WriteMessageLimit(IniFile& ini, const MessageLimit& limit);

// The main window's input (UTF-16) as a message form, and what is wrong with it.
struct InputMessageForm {
    bool written;        // false: a character cannot be written, nothing is to be copied
    std::string form;    // the form, when written
    std::string message; // the problems, one a line, after a heading; empty when there are none
};
// Under another profile than jis0208 what it lacks is named too (the form is still written).
InputMessageForm MessageFormOfInput(std::u16string_view input, const MessageLimit& limit,
                                    const Profile& profile = {});

} // namespace quillan::ui
