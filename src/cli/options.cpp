#include "options.h"

namespace quillan::cli {

namespace {

std::optional<CodeRow> RowNamed(std::string_view name) {
    if (name == "sjis") return CodeRow::ShiftJis;
    if (name == "jis") return CodeRow::Jis;
    if (name == "fanuc") return CodeRow::Fanuc;
    return std::nullopt;
}

std::optional<InputEncoding> EncodingNamed(std::string_view name) {
    if (name == "utf-8" || name == "UTF-8" || name == "utf8") return InputEncoding::Utf8;
    if (name == "cp932" || name == "CP932") return InputEncoding::Cp932;
    return std::nullopt;
}

// Sets the option that takes a value; returns an error text, empty on success.
std::string ApplyValue(Options& options, char option, std::string_view value) {
    if (option == 'r') {
        options.row = RowNamed(value);
        if (!options.row)
            return "invalid row '" + std::string(value) + "' (use sjis, jis or fanuc)";
    } else {
        const auto encoding = EncodingNamed(value);
        if (!encoding) {
            return "invalid encoding '" + std::string(value) + "' (use utf-8 or cp932)";
        }
        options.encoding = *encoding;
    }
    return {};
}

struct LongOption {
    std::string_view name;
    char shortName;
    bool takesValue;
};

constexpr LongOption kLongOptions[] = {
    {"row", 'r', true},   {"encoding", 'e', true}, {"replace", 'R', false},
    {"help", 'h', false}, {"version", 'V', false},
};

void ApplyFlag(Options& options, char option) {
    if (option == 'h') options.help = true;
    if (option == 'V') options.version = true;
    if (option == 'R') options.replace = true;
}

} // namespace

ParsedOptions ParseOptions(int argc, const char* const* argv) {
    ParsedOptions parsed;
    Options& options = parsed.options;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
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
            const std::string_view name = body.substr(0, body.find('='));
            const LongOption* match = nullptr;
            for (const LongOption& candidate : kLongOptions) {
                if (candidate.name == name) match = &candidate;
            }
            if (!match) {
                parsed.error = "unrecognized option '--" + std::string(name) + "'";
                return parsed;
            }
            const bool inlineValue = name.size() < body.size();
            if (!match->takesValue) {
                if (inlineValue) {
                    parsed.error = "option '--" + std::string(name) + "' takes no value";
                    return parsed;
                }
                ApplyFlag(options, match->shortName);
                continue;
            }
            std::string_view value;
            if (inlineValue) {
                value = body.substr(name.size() + 1);
            } else if (i + 1 < argc) {
                value = argv[++i];
            } else {
                parsed.error = "option '--" + std::string(name) + "' needs a value";
                return parsed;
            }
            parsed.error = ApplyValue(options, match->shortName, value);
            if (!parsed.error.empty()) return parsed;
            continue;
        }
        // A cluster of short options, such as -hV or -rfanuc.
        for (std::size_t k = 1; k < arg.size(); ++k) {
            const char option = arg[k];
            if (option == 'h' || option == 'V') {
                ApplyFlag(options, option);
                continue;
            }
            if (option != 'r' && option != 'e') {
                parsed.error = "invalid option '-" + std::string(1, option) + "'";
                return parsed;
            }
            std::string_view value = arg.substr(k + 1);
            if (value.empty()) {
                if (i + 1 >= argc) {
                    parsed.error = "option '-" + std::string(1, option) + "' needs a value";
                    return parsed;
                }
                value = argv[++i];
            }
            parsed.error = ApplyValue(options, option, value);
            if (!parsed.error.empty()) return parsed;
            break;
        }
    }
    return parsed;
}

} // namespace quillan::cli
