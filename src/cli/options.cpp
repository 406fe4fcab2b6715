/*
 * Turns the argument list into an Options value, or into the text of the first usage error met.
 * Parse walks the arguments once from left to right and hands each option, as a single letter, to
 * ApplyFlag or ApplyValue, which fill in the same Options. Only after the last argument does
 * CheckCombination judge the options together, so their order on the command line does not matter
 * to it. An empty string means success at each of these steps. File names, texts and the profile
 * are kept as views into argv, whose strings must outlive the result.
 */
#include "options.h"

namespace quillan::cli {

namespace {

// A name in any case: FANUC, as the output labels it, as well as fanuc.
std::string Lower(std::string_view name) {
    // Only A to Z change, whatever the locale, and other bytes pass through as they are.
    std::string lower(name);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

// "pmc" is not a code row and gives nothing here, so ApplyValue has to test for it separately.
std::optional<CodeRow> RowNamed(std::string_view name) {
    const std::string lower = Lower(name);
    if (lower == "sjis") return CodeRow::ShiftJis;
    if (lower == "jis") return CodeRow::Jis;
    if (lower == "fanuc") return CodeRow::Fanuc;
    return std::nullopt;
}

// Compares the listed spellings exactly, unlike RowNamed: "Utf-8" is refused.
std::optional<Encoding> EncodingNamed(std::string_view name) {
    if (name == "utf-8" || name == "UTF-8" || name == "utf8") return Encoding::Utf8;
    if (name == "cp932" || name == "CP932") return Encoding::Cp932;
    return std::nullopt;
}

// Codes has no option of its own and gives an empty text, so callers use the result in messages
// only once another mode is known to be set.
std::string_view ModeOption(Mode mode) {
    switch (mode) {
    case Mode::Decode:
        return "--decode";
    case Mode::Check:
        return "--check";
    case Mode::Table:
        return "--table";
    case Mode::Codes:
        break;
    }
    return "";
}

std::string Quoted(std::string_view option) {
    return "'" + std::string(option) + "'";
}

std::optional<TableLayout> LayoutNamed(std::string_view name) {
    if (name == "tool") return TableLayout::ConversionTool;
    if (name == "tsv") return TableLayout::Tabs;
    if (name == "plain") return TableLayout::Plain;
    return std::nullopt;
}

std::optional<LimitBasis> LimitBasisNamed(std::string_view name) {
    if (name == "form") return LimitBasis::Form;
    if (name == "bytes") return LimitBasis::Bytes;
    if (name == "chars") return LimitBasis::Chars;
    return std::nullopt;
}

// Digits only: a sign, a space or an empty text gives nothing, while 0 and leading zeros are
// accepted. "120" builds up as 1, 12, 120. The cap of 12 digits keeps the sum far inside a 64-bit
// size_t, so the loop needs no overflow test.
std::optional<std::size_t> CountNamed(std::string_view text) {
    if (text.empty() || text.size() > 12) return std::nullopt;
    std::size_t count = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        count = count * 10 + static_cast<std::size_t>(c - '0');
    }
    return count;
}

// Sets the option that takes a value; returns an error text, empty on success.
std::string ApplyValue(Options& options, char option, std::string_view value) {
    // Both fields are set each time, so the last --row wins: after "-r pmc -r jis", pmc is false
    // again and row is Jis. With pmc the row stays empty, and only when neither is set was the
    // name unknown.
    if (option == 'r') {
        options.pmc = Lower(value) == "pmc";
        options.row = RowNamed(value);
        if (!options.row && !options.pmc)
            return "invalid row '" + std::string(value) + "' (use sjis, jis, fanuc or pmc)";
    } else if (option == 'f') {
        if (value.empty()) return "option '--file' needs a file name";
        // Files add up over repeated options, whereas the options that hold a single value keep
        // the last one.
        options.files.push_back(value);
    } else if (option == 'o') {
        if (value.empty()) return "option '--output' needs a file name";
        options.outputPath = value;
    } else if (option == 'B') {
        options.maxBytes = CountNamed(value);
        if (!options.maxBytes)
            return "invalid number of bytes '" + std::string(value) + "' for '--max-bytes'";
    } else if (option == 'D') {
        if (value.empty()) return "option '--output-dir' needs a folder name";
        options.outputDir = value;
    } else if (option == 'O') {
        const auto basis = LimitBasisNamed(value);
        if (!basis)
            return "invalid basis '" + std::string(value) + "' for '--limit-on' (use form, " +
                   "bytes or chars)";
        options.limitOn = *basis;
        // The default basis is a valid choice too, so a separate flag records that the option was
        // given; CheckCombination needs it to refuse --limit-on without --max-bytes.
        options.limitOnGiven = true;
    } else if (option == 'P') {
        if (value.empty()) return "option '--profile' needs jis0208, iso840 or a file name";
        options.profile = value;
        options.profileGiven = true;
    } else if (option == 'L') {
        options.layout = LayoutNamed(value);
        if (!options.layout)
            return "invalid layout '" + std::string(value) + "' (use tool, tsv or plain)";
    } else {
        // What is left is 'e'. A new option with a value needs its own branch above, or its value
        // would be read as an encoding.
        const auto encoding = EncodingNamed(value);
        if (!encoding) {
            return "invalid encoding '" + std::string(value) + "' (use utf-8 or cp932)";
        }
        options.encoding = *encoding;
        options.encodingGiven = true;
    }
    return {};
}

// Ties a long name to the letter that ApplyFlag or ApplyValue switches on; takesValue decides
// which of the two is called.
struct LongOption {
    std::string_view name;
    char shortName; // its short form, or a letter of its own that kShortFlags leaves out
    bool takesValue;
};

// Letters must be unique and known to the function that receives them: ApplyFlag ignores a letter
// it has no case for, without an error.
constexpr LongOption kLongOptions[] = {
    {"row", 'r', true},       {"encoding", 'e', true},  {"replace", 'R', false},
    {"decode", 'd', false},   {"check", 'C', false},    {"table", 'T', false},
    {"tsv", 'S', false},      {"help", 'h', false},     {"version", 'V', false},
    {"messages", 'M', false}, {"max-bytes", 'B', true}, {"output", 'o', true},
    {"layout", 'L', true},    {"file", 'f', true},      {"output-dir", 'D', true},
    {"in-place", 'I', false}, {"backup", 'K', false},   {"verbose", 'W', false},
    {"limit-on", 'O', true},  {"profile", 'P', true},   {"variants", 'A', false},
};

// Short options that take a value.
constexpr std::string_view kShortValues = "reof";

// Parse looks here first, then in kShortValues, and refuses other letters. So --replace works
// through its letter R, but -R is an invalid option.
constexpr std::string_view kShortFlags = "hVd";

// Codes stands for "no mode chosen yet". Naming the same mode twice is fine, but "-d --check"
// fails with both options named in the message.
std::string SetMode(Options& options, Mode mode) {
    if (options.mode != Mode::Codes && options.mode != mode) {
        return "options " + Quoted(ModeOption(options.mode)) + " and " + Quoted(ModeOption(mode)) +
               " cannot be used together";
    }
    options.mode = mode;
    return {};
}

// Sets an option without a value; returns an error text, empty on success.
std::string ApplyFlag(Options& options, char option) {
    // Only the three mode letters can fail, through SetMode.
    switch (option) {
    case 'h':
        options.help = true;
        break;
    case 'V':
        options.version = true;
        break;
    case 'R':
        options.replace = true;
        break;
    case 'S':
        options.tsv = true;
        break;
    case 'M':
        options.messages = true;
        break;
    case 'I':
        options.inPlace = true;
        break;
    case 'K':
        options.backup = true;
        break;
    case 'W':
        options.verbose = true;
        break;
    case 'A':
        options.variants = true;
        break;
    case 'd':
        return SetMode(options, Mode::Decode);
    case 'C':
        return SetMode(options, Mode::Check);
    case 'T':
        return SetMode(options, Mode::Table);
    }
    return {};
}

// Options that are each fine alone but mean nothing together.
std::string CheckCombination(const Options& options) {
    // Codes would give just a pair of quotes here; each message that uses this text is reached
    // only in Decode, Check or Table mode.
    const std::string mode = Quoted(ModeOption(options.mode));
    if (options.tsv && options.mode != Mode::Table) return "option '--tsv' needs '--table'";
    if (options.row && (options.mode == Mode::Check || options.mode == Mode::Table))
        return "option '--row' cannot be used with " + mode;
    if (options.replace && options.mode == Mode::Decode)
        return "option '--replace' cannot be used with " + mode;
    const bool table = options.mode == Mode::Check || options.mode == Mode::Table;
    // The test of row above does not catch "-r pmc", which leaves row empty.
    if (options.pmc && table) return "option '--row' cannot be used with " + mode;
    if (options.pmc && options.replace) return "option '--replace' cannot be used with '--row pmc'";
    if (!options.files.empty() && !options.texts.empty())
        return "TEXT arguments cannot be used with '--file'";
    // Holds in every mode. Whether --max-bytes itself is allowed is settled further down, by
    // --messages or --row pmc.
    if (options.limitOnGiven && !options.maxBytes) return "option '--limit-on' needs '--max-bytes'";
    if (options.mode == Mode::Decode) {
        if (options.profileGiven) return "option '--profile' cannot be used with " + mode;
        if (options.variants) return "option '--variants' cannot be used with " + mode;
    }
    if (options.messages) {
        if (!options.files.empty()) return "option '--file' cannot be used with '--messages'";
        if (table) return "option '--messages' cannot be used with " + mode;
        if (options.row || options.pmc) return "option '--row' cannot be used with '--messages'";
        if (options.replace) return "option '--replace' cannot be used with '--messages'";
        // Each term is 0 or 1, so the sum counts the destinations given. An --output of "-" counts
        // as one as well.
        const int outputs =
            !options.outputPath.empty() + !options.outputDir.empty() + options.inPlace;
        if (outputs > 1)
            return "options '--output', '--output-dir' and '--in-place' cannot be used together";
        if (options.backup && !options.inPlace) return "option '--backup' needs '--in-place'";
        // Both destinations take the place or name of an input file, so there must be at least
        // one, and standard input has neither.
        if (options.inPlace || !options.outputDir.empty()) {
            const std::string option = options.inPlace ? "'--in-place'" : "'--output-dir'";
            if (options.texts.empty()) return "option " + option + " needs FILE arguments";
            for (const std::string_view text : options.texts)
                if (text == "-") return "option " + option + " cannot take standard input (-)";
        }
    } else {
        // Without --messages, the options that only serve whole tables are refused rather than
        // ignored.
        if (!options.outputPath.empty()) return "option '--output' needs '--messages'";
        if (!options.outputDir.empty()) return "option '--output-dir' needs '--messages'";
        if (options.inPlace) return "option '--in-place' needs '--messages'";
        if (options.backup) return "option '--backup' needs '--messages' and '--in-place'";
        if (options.verbose) return "option '--verbose' needs '--messages'";
        if (options.layout) return "option '--layout' needs '--messages'";
        if (options.maxBytes && !options.pmc)
            return "option '--max-bytes' needs '--row pmc' or '--messages'";
    }
    return {};
}

// Starts at 1, past the program name, and stops at the first error, with options filled in up to
// there.
std::string Parse(int argc, const char* const* argv, Options& options) {
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // An empty argument and a lone "-" are texts, not options. After "--" everything is, even
        // a second "--".
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            options.texts.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (arg.starts_with("--")) {
            const std::string_view body = arg.substr(2);
            // Without '=' find gives npos and the name is the whole body. "max-bytes=40" splits
            // into a name of 9 characters and, from position 10, the value "40".
            const std::string_view name = body.substr(0, body.find('='));
            const LongOption* match = nullptr;
            // Names must match in full; abbreviations are not recognized.
            for (const LongOption& candidate : kLongOptions) {
                if (candidate.name == name) match = &candidate;
            }
            if (!match) return "unrecognized option '--" + std::string(name) + "'";
            // The name is shorter than the body exactly when there was an '=', so "--file=" counts
            // as having a value, an empty one, which ApplyValue then refuses.
            const bool inlineValue = name.size() < body.size();
            if (!match->takesValue) {
                if (inlineValue) return "option '--" + std::string(name) + "' takes no value";
                std::string error = ApplyFlag(options, match->shortName);
                if (!error.empty()) return error;
                continue;
            }
            std::string_view value;
            if (inlineValue) {
                value = body.substr(name.size() + 1);
            } else if (i + 1 < argc) {
                // Moves i as well, so that the value is not read again as an argument. It is taken
                // even when it begins with a dash.
                value = argv[++i];
            } else {
                return "option '--" + std::string(name) + "' needs a value";
            }
            std::string error = ApplyValue(options, match->shortName, value);
            if (!error.empty()) return error;
            continue;
        }
        // A cluster of short options, such as -hV, -dr jis or -rfanuc.
        for (std::size_t k = 1; k < arg.size(); ++k) {
            const char option = arg[k];
            if (kShortFlags.find(option) != std::string_view::npos) {
                std::string error = ApplyFlag(options, option);
                if (!error.empty()) return error;
                continue;
            }
            if (kShortValues.find(option) == std::string_view::npos) {
                return "invalid option '-" + std::string(1, option) + "'";
            }
            // The rest of the cluster is the value: "-rfanuc" gives "fanuc". In "-dr jis" nothing
            // follows the r, so the next argument is used.
            std::string_view value = arg.substr(k + 1);
            if (value.empty()) {
                if (i + 1 >= argc) return "option '-" + std::string(1, option) + "' needs a value";
                value = argv[++i];
            }
            std::string error = ApplyValue(options, option, value);
            if (!error.empty()) return error;
            // The remaining letters were the value and must not be read as options.
            break;
        }
    }
    // Help and version need no sensible combination, so "--help --tsv" passes. Errors found in the
    // loop above are still returned.
    if (options.help || options.version) return {};
    return CheckCombination(options);
}

} // namespace

// The caller must look at error first: when it is set, options may be only partly filled in.
ParsedOptions ParseOptions(int argc, const char* const* argv) {
    ParsedOptions parsed;
    parsed.error = Parse(argc, argv, parsed.options);
    return parsed;
}

} // namespace quillan::cli
