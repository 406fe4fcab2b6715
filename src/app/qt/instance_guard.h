// Lets one copy of the program run per user log-on and executable file name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quillan {

// The file name of the running executable (from /proc/self/exe, else `argv0`): copies under
// other names run side by side.
std::string GuardName(const char* argv0);

// The folder for the guard: $XDG_RUNTIME_DIR, where the session has one. Without it (a bare ssh
// or cron start) the first of <temp>/runtime-<uid> (where Qt falls back too) and
// <temp>/quillan-<uid> that is, or can be made, a folder of the user's that no one else may
// enter; empty when another user has taken both names, and the program then runs unguarded.
// Every copy of one user walks the same names in the same order, so all of them find the same
// folder: another user who takes the first name pushes them all on to the second alike.
std::string RuntimeDirectory();
std::string RuntimeDirectory(const char* xdgRuntimeDir, const std::string& temp);

// A hash of a guard name that stays from run to run and build to build (FNV-1a, 64 bits).
std::uint64_t GuardNameHash(std::string_view name);

// The lock file's name for a guard name: "quillan-instance-NAME.lock". A name too long for a
// file name keeps its start and gets a hash of the whole name in place of the rest.
std::string LockFileName(const std::string& name);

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
