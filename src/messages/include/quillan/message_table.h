// Whole message tables: a text file of lines, each message's text turned into its message form
// (or back), every other line left byte for byte.
#pragma once

#include "quillan/pmc_message.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillan {

enum class TableLayout {
    Auto,           // ConversionTool if a line has that shape, else Tabs if a line holds a tab,
                    // else Plain
    ConversionTool, // "ADDRESS,NUMBER,PATH,TEXT": the text after the third comma; lines of
                    // another shape (headers such as "%@4", comments) are left as they are
    Tabs,           // tab-separated columns: the last one is the text; lines without a tab are left
    Plain,          // each line is a message; empty lines are left
};

enum class TableEncoding {
    Auto, // valid UTF-8 is UTF-8, anything else code page 932
    Utf8, // a BOM is kept
    Cp932,
};

struct TableOptions {
    bool toText = false; // read the message forms back instead of writing them
    TableLayout layout = TableLayout::Auto;
    TableEncoding encoding = TableEncoding::Auto;
    std::optional<std::size_t> maxBytes; // flags forms longer than this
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
    std::string form;          // its message form
    MessageCounts counts;
    std::vector<MessageProblem> problems; // columns count from the start of the text field
    LineOutcome outcome;

    bool flagged() const { return !problems.empty(); }
};

struct ConvertedTable {
    std::string bytes;            // the whole file, in its own encoding, BOM and line ends
    TableLayout layout;           // as found
    TableEncoding encoding;       // as found
    std::vector<TableLine> lines; // the lines that hold a message, in order
    std::size_t failed = 0;       // lines with a fatal problem
    std::size_t flagged = 0;      // lines with any problem, the failed ones too
};

ConvertedTable ConvertMessageTable(std::string_view file, const TableOptions& options);

// Holds a converted table against another limit (nullopt: none), as converting it with that
// limit would have: only the flags change, never the bytes, so nothing is converted again.
void HoldTableAgainstLimit(ConvertedTable& table, std::optional<std::size_t> maxBytes);

} // namespace quillan
