// Command-line options of quillan-codes.
#pragma once

#include "quillan/code_texts.h"
#include "quillan/message_table.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillan::cli {

enum class Mode {
    Codes,  // the code rows of each text
    Decode, // code rows back into text
    Check,  // names the characters that a FANUC control cannot show
    Table,  // one line per character
};

enum class Encoding { Utf8, Cp932 };

struct Options {
    Mode mode = Mode::Codes;
    // Codes: only this row, all three when empty. Decode: the row the input holds, sjis when empty.
    std::optional<CodeRow> row;
    bool pmc = false;      // -r pmc: the PMC message form instead of a code row
    bool messages = false; // --messages: whole message tables, the arguments are files
    std::optional<std::size_t> maxBytes; // flags message forms longer than this
    std::string_view outputPath; // --messages: the file to write, standard output when empty or -
    std::string_view outputDir;  // --messages: a folder to write each table into, by its name
    bool inPlace = false;        // --messages: each table replaced by its conversion
    bool backup = false;         // --in-place: the table kept as FILE~ first
    bool verbose = false;        // --messages: say what was found in each table
    LimitBasis limitOn = LimitBasis::Form; // what --max-bytes holds against
    bool limitOnGiven = false;
    std::optional<TableLayout> layout; // --messages: found per file when not given
    bool encodingGiven = false;
    Encoding encoding = Encoding::Utf8; // of the input; with --decode, of the output
    bool replace = false;
    bool tsv = false;
    std::string_view profile = "jis0208"; // --profile: jis0208, iso840 or a character list file
    bool profileGiven = false;
    bool variants = false; // --variants: a character outside the profile with one variant takes it
    bool help = false;
    bool version = false;
    std::vector<std::string_view> texts; // empty: read standard input; files with --messages
    std::vector<std::string_view> files; // -f: files whose lines are the texts, "-" standard input
};

struct ParsedOptions {
    Options options;
    std::string error; // a usage error when not empty
};

ParsedOptions ParseOptions(int argc, const char* const* argv);

} // namespace quillan::cli
