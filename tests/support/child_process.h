// Runs a program as a child process with its standard streams on pipes, for tests that drive
// the real binaries.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quillan::test_support {

struct ChildResult {
    int exitCode = -1;   // -1 when the child did not exit normally
    int signal = 0;      // the signal that ended it, if one did
    std::string out;     // standard output, unless a consumer took it
    std::string err;
    long maxRssKiB = 0;  // peak resident memory of the child
};

struct ChildIo {
    // Standard input, piece by piece; an empty piece ends it. Unset: no input.
    std::function<std::string_view()> input;
    // Takes standard output as it comes. Unset: collected in ChildResult::out.
    std::function<void(std::string_view)> output;
    std::vector<std::string> extraEnvironment; // NAME=value
};

ChildResult RunChild(const std::vector<std::string>& argv, ChildIo io = {});

// Input from one string.
std::function<std::string_view()> InputFrom(std::string text);

} // namespace quillan::test_support
