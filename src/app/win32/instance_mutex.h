// Lets one copy of the program run per user log-on and executable file name.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace quillan::win32 {

// The guard's name for a program path: its file name, the text after the last "\" or ":",
// extension and letter case kept. Copies under other names run side by side.
std::wstring GuardName(std::wstring_view programPath);

// A named mutex in the log-on's local namespace, created owned. Creation and the check for
// another copy are one step (CreateMutexW, then ERROR_ALREADY_EXISTS), so two copies that start
// at the same moment cannot both miss each other.
class InstanceMutex {
public:
    // An empty name guards nothing: the program then runs unguarded, as when creating fails.
    explicit InstanceMutex(const std::wstring& name);
    // Gives up ownership. The handle stays open, so the name lasts until the process has ended
    // and a copy started while this one is ending still leaves.
    ~InstanceMutex();
    InstanceMutex(const InstanceMutex&) = delete;
    InstanceMutex& operator=(const InstanceMutex&) = delete;

    bool AnotherCopyRuns() const { return anotherCopy_; }

private:
    HANDLE handle_ = nullptr;
    bool anotherCopy_ = false;
};

} // namespace quillan::win32
