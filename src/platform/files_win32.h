// What the Windows files of the platform layer share: a handle closed on every path out, what an
// error code says of a file, and the patient rename over a file another program glances at.
#pragma once

#include "quillan/platform.h"

#include <windows.h>

#include <string>

namespace quillan::platform {

inline std::string Describe(const std::string& path, const char* what) {
    return path + ": " + what;
}

class Handle {
public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle() {
        if (valid()) CloseHandle(handle_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
    HANDLE get() const { return handle_; }
    void Reset(HANDLE handle) {
        if (valid()) CloseHandle(handle_);
        handle_ = handle;
    }
    bool Close() {
        const HANDLE handle = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        return CloseHandle(handle) != 0;
    }
    // Hands the handle over to the caller.
    HANDLE Release() {
        const HANDLE handle = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        return handle;
    }

private:
    HANDLE handle_;
};

inline FileProblem ProblemOf(DWORD error) {
    switch (error) {
    case ERROR_ACCESS_DENIED:
        return FileProblem::NoAccess;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return FileProblem::InUse;
    case ERROR_WRITE_PROTECT:
        return FileProblem::ReadOnly;
    default:
        return FileProblem::Other;
    }
}

inline bool IsFolder(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// An antivirus, the indexer or a sync client holds a file it has just seen for a moment: the
// rename is tried again for about a second before it counts as failed.
inline bool MoveOverPatiently(const std::wstring& from, const std::wstring& to, DWORD& error) {
    constexpr int kTries = 20;
    constexpr DWORD kPauseMs = 50;
    for (int i = 0;; ++i) {
        if (MoveFileExW(from.c_str(), to.c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
        error = GetLastError();
        if (i + 1 == kTries || (error != ERROR_SHARING_VIOLATION && error != ERROR_ACCESS_DENIED))
            return false;
        Sleep(kPauseMs);
    }
}

// A rename over a file that another program holds open is refused as access denied, as one the
// user may not replace is: a handle that asks to delete it tells the two apart.
inline FileProblem ProblemOfReplacing(const std::wstring& target, DWORD error) {
    if (error != ERROR_ACCESS_DENIED) return ProblemOf(error);
    const HANDLE probe =
        CreateFileW(target.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (probe != INVALID_HANDLE_VALUE) {
        CloseHandle(probe);
        return FileProblem::NoAccess;
    }
    return GetLastError() == ERROR_SHARING_VIOLATION ? FileProblem::InUse : FileProblem::NoAccess;
}

// The error for a failed call on a user's file, in words a user knows for the common reasons and
// the system's own for the rest.
FileError ErrorOf(const std::string& path, DWORD error);

// A new file `stem` + a name of its own, made with CREATE_NEW so that nothing already there is
// opened; its name is put in `name`. INVALID_HANDLE_VALUE with `error` set on failure.
HANDLE CreateUniqueFile(const std::wstring& stem, DWORD access, DWORD flags, std::wstring& name,
                        DWORD& error);

// The system's temporary folder, with its last separator.
std::wstring TemporaryFolder();

} // namespace quillan::platform
