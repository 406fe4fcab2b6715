// Whole message tables: a text file of lines, each message's text turned into its message form
// (or back), every other line left byte for byte.
//
// A table is read twice: a survey (TableSurvey) finds what the file holds — its encoding line by
// line, its line ends, its layout, FANUC mnemonic sections, repeated message numbers — and the
// conversion (TableConverter) then writes it line by line. Both take the file in pieces of any
// size, so memory stays near the longest line whatever the table's size.
#pragma once

#include "quillan/pmc_message.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace quillan {

enum class TableLayout {
    Auto,           // ConversionTool if a line has that shape (or nearly), else Tabs if a line
                    // holds a tab, else Plain
    ConversionTool, // "ADDRESS,NUMBER,PATH,TEXT": the text after the third comma; lines of
                    // another shape (headers such as "%@4", comments) are left as they are
    Tabs,           // tab-separated columns: the last one is the text; lines without a tab are left
    Plain,          // each line is a message; empty lines are left
};

enum class TableEncoding {
    Auto, // decided by the file's lines (a BOM says UTF-8)
    Utf8, // a BOM is kept
    Cp932,
};

// How the encoding was decided.
enum class EncodingBasis {
    Stated,    // by the caller
    Bom,       // the file starts with a UTF-8 byte-order mark
    Lines,     // lines that read only one way; where some read only the other way, the most
    AllAscii,  // nothing but ASCII: either reads the same
    Undecided, // every line that is not ASCII reads either way: the default was taken
};

enum class LineEnds {
    None, // a single line without an end
    Lf,
    CrLf,
    Cr,    // CR alone, as old Macintosh programs wrote
    Mixed, // LF and CR LF both
};

// What a caller does to each message's text around the writing of its form: the command line
// holds it against a profile and puts variants in (quillan/profile_problems.h); the page leaves
// that out, to stay small.
class MessageTextPolicy {
public:
    virtual ~MessageTextPolicy() = default;
    // The UTF-8 text to write in place of `utf8`, the message of the table's line `line` (from
    // 1), each change said in `replaced` ("压 → 壓"); empty, with nothing said, to write it as
    // it is.
    virtual std::string Replace(std::size_t line, std::string_view utf8,
                                std::vector<std::string>& replaced) const = 0;
    // Adds to the problems that writing the UTF-8 text's form found.
    virtual void Check(std::string_view utf8, std::vector<MessageProblem>& problems) const = 0;
};

struct TableOptions {
    bool toText = false; // read the message forms back instead of writing them
    TableLayout layout = TableLayout::Auto;
    TableEncoding encoding = TableEncoding::Auto;
    // Taken when the lines cannot tell the encoding; not a statement of it.
    TableEncoding fallbackEncoding = TableEncoding::Utf8;
    std::optional<std::size_t> maxBytes; // flags messages longer than this
    LimitBasis limitOn = LimitBasis::Form;
    bool keepText = true; // TableLine::text and form are filled (the windows show them)
    const MessageTextPolicy* policy = nullptr; // none: the form alone says what is wrong
};

// What a first reading of a file found.
struct TableFacts {
    TableEncoding encoding = TableEncoding::Utf8; // never Auto
    EncodingBasis basis = EncodingBasis::AllAscii;
    bool bom = false;
    std::size_t utf8Lines = 0;  // lines that read only as UTF-8, or far more likely so
    std::size_t cp932Lines = 0; // lines that read only as code page 932
    LineEnds lineEnds = LineEnds::None;
    std::size_t lfCount = 0, crLfCount = 0, crCount = 0; // lone CRs, where lines end at LF
    TableLayout layout = TableLayout::Plain;
    bool mnemonic = false; // "%@" sections: only "%@4" holds messages
    // Hashes of the keys (message number, address) that more than one line may hold; the
    // conversion tells a true repeat by the key's text.
    std::unordered_set<std::uint64_t> repeatedKeys;

    // The lines of another file can join this one's without a change of encoding or line end.
    bool JoinsWith(const TableFacts& other) const;
};

enum class LineOutcome {
    Converted,
    AlreadyDone, // the text was in the form asked for already, and is left as it is
    Failed,      // a fatal problem: the line is left as it is
};

struct TableLine {
    std::size_t number;        // line of the file, from 1
    std::string messageNumber; // the second field of the conversion tool's layout, else empty
    std::string text;          // the message as UTF-8 (control characters as runs)
    std::string form;          // its message form; empty where it cannot be written
    MessageCounts counts;      // formLength is 0 where there is no form
    std::vector<MessageProblem> problems; // columns count from the start of the text field; 0
                                          // is the whole line
    LineOutcome outcome;
    std::vector<std::string> replaced; // with variants: "压 → 壓", in the order of the text

    bool flagged() const { return !problems.empty(); }
};

// Finds a table's facts from its bytes, given in pieces in order.
class TableSurvey {
public:
    explicit TableSurvey(const TableOptions& options);
    ~TableSurvey();
    TableSurvey(const TableSurvey&) = delete;
    TableSurvey& operator=(const TableSurvey&) = delete;

    void Take(std::string_view bytes);
    TableFacts Finish();

private:
    struct State;
    std::unique_ptr<State> state_;
};

// Converts a surveyed table: the converted bytes go to `out`, each message line (and each line
// named for a problem) to `onLine`, in order.
class TableConverter {
public:
    using LineSink = std::function<void(TableLine&&)>;
    TableConverter(const TableFacts& facts, const TableOptions& options, LineSink onLine);
    ~TableConverter();
    TableConverter(const TableConverter&) = delete;
    TableConverter& operator=(const TableConverter&) = delete;

    // Converts the whole lines the piece completes.
    void Take(std::string_view bytes, std::string& out);
    // The last line, if the file does not end with a line end.
    void Finish(std::string& out);

private:
    struct State;
    std::unique_ptr<State> state_;
};

struct ConvertedTable {
    std::string bytes; // the whole file, in its own encoding, BOM and line ends
    TableFacts facts;
    TableLayout layout;           // as found
    TableEncoding encoding;       // as found
    std::vector<TableLine> lines; // the lines that hold a message or a problem, in order
    std::size_t failed = 0;       // lines with a fatal problem
    std::size_t flagged = 0;      // lines with any problem, the failed ones too
};

// Surveys and converts a table held whole.
ConvertedTable ConvertMessageTable(std::string_view file, const TableOptions& options);

// Holds a converted table against another limit (nullopt: none), as converting it with that
// limit would have: only the flags change, never the bytes, so nothing is converted again.
void HoldTableAgainstLimit(ConvertedTable& table, std::optional<std::size_t> maxBytes,
                           LimitBasis basis = LimitBasis::Form);

// English names for messages: "code page 932", "CR LF", "tool".
std::string_view EncodingName(TableEncoding encoding);
std::string_view LineEndsName(LineEnds ends);
std::string_view LayoutName(TableLayout layout);

} // namespace quillan
