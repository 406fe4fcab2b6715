// Lets one copy of the program run per user log-on and executable file name.
#pragma once

#include <string>

namespace quillan {

// The file name of the running executable (from /proc/self/exe, else `argv0`): copies under
// other names run side by side.
std::string GuardName(const char* argv0);

// The user's runtime directory: $XDG_RUNTIME_DIR, where the session has one.
std::string RuntimeDirectory();

// An exclusive lock on a file named after the guard, taken with flock(): the kernel releases it
// when the process ends, however it ends, so a crash leaves nothing stale behind.
class InstanceGuard {
public:
    InstanceGuard(const std::string& directory, const std::string& name);
    ~InstanceGuard();
    InstanceGuard(const InstanceGuard&) = delete;
    InstanceGuard& operator=(const InstanceGuard&) = delete;

    // Another process holds the guard of the same name.
    bool AnotherCopyRuns() const { return anotherCopy_; }

private:
    int fd_ = -1;
    bool anotherCopy_ = false;
};

} // namespace quillan
