// quillan-codes: the code rows of each argument or of each line of standard input.
#pragma once

#include <string_view>

namespace quillan::cli {

inline constexpr std::string_view kProgram = "quillan-codes"; // starts each message

enum ExitStatus { kSuccess = 0, kInputError = 1, kUsageError = 2 };

// Runs the tool on the given descriptors and returns the exit status.
int RunCodesTool(int argc, const char* const* argv, int inFd, int outFd, int errFd);

} // namespace quillan::cli
