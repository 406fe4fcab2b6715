// Runs a program as a child process with its standard streams on pipes, for tests that drive
// the real binaries.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quillan::test_support {

struct ChildResult {
    int exitCode = -1; // -1 when the child did not exit normally
    int signal = 0;    // the signal that ended it, if one did
    std::string out;   // standard output, unless a consumer took it
    std::string err;
    long maxRssKiB = 0; // peak resident memory of the child
};

struct ChildIo {
    // Standard input, piece by piece; an empty piece ends it. Unset: no input.
    std::function<std::string_view()> input;
    // Takes standard output as it comes. Unset: collected in ChildResult::out.
    std::function<void(std::string_view)> output;
    std::vector<std::string> extraEnvironment; // NAME=value
};

ChildResult RunChild(const std::vector<std::string>& argv, ChildIo io = {});

// A child left running in the background, with its standard streams inherited.
class BackgroundChild {
public:
    BackgroundChild(const std::vector<std::string>& argv,
                    const std::vector<std::string>& extraEnvironment = {});
    ~BackgroundChild(); // kills the child if it still runs
    BackgroundChild(const BackgroundChild&) = delete;
    BackgroundChild& operator=(const BackgroundChild&) = delete;

    int pid() const { return pid_; }
    // The exit status once the child has ended within `seconds`; -1 if it still runs, -2 if a
    // signal ended it.
    int WaitForExit(double seconds);
    void Kill(int signal);

private:
    int pid_ = -1;
    bool reaped_ = false;
};

// Input from one string.
std::function<std::string_view()> InputFrom(std::string text);

} // namespace quillan::test_support
