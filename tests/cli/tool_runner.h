// Runs the built quillan-codes with its standard streams on pipes.
#pragma once

#include "child_process.h"

#include <string>
#include <vector>

namespace quillan {

inline const std::string kTool = QUILLAN_CODES_PATH;

// `input` goes to standard input unless withInput is false, which leaves it closed.
test_support::ChildResult RunTool(std::vector<std::string> args, std::string input = {},
                                  bool withInput = true);

// The three rows of the default mode.
std::string Rows(std::string_view sjis, std::string_view jis, std::string_view fanuc);

} // namespace quillan
