// Command-line options of quillan-codes.
#pragma once

#include "quillan/code_texts.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillan::cli {

enum class InputEncoding { Utf8, Cp932 };

struct Options {
    std::optional<CodeRow> row; // only this row; all three when empty
    InputEncoding encoding = InputEncoding::Utf8;
    bool replace = false;
    bool help = false;
    bool version = false;
    std::vector<std::string_view> texts; // empty: read standard input
};

struct ParsedOptions {
    Options options;
    std::string error; // a usage error when not empty
};

ParsedOptions ParseOptions(int argc, const char* const* argv);

} // namespace quillan::cli
