// What the POSIX files of the platform layer share: a descriptor closed on every path out, whole
// writes, and what an errno says of a file.
#pragma once

#include "quillan/platform.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <unistd.h>

namespace quillan::platform {

inline FileProblem ProblemOf(int error) {
    switch (error) {
    case EACCES:
    case EPERM:
        return FileProblem::NoAccess;
    case EISDIR:
        return FileProblem::Folder;
    case EROFS:
        return FileProblem::ReadOnly;
    case ETXTBSY:
        return FileProblem::InUse;
    default:
        return FileProblem::Other;
    }
}

inline std::string Describe(const std::string& path, const char* what) {
    return path + ": " + what;
}

// The error for a failed call on a user's file, in words a user knows for the common reasons.
FileError ErrorOf(const std::string& path, int error);

// A file with no name in `folder` (its own folder where empty), read and write: gone once
// closed. Returns -1 with errno set on failure.
int OpenUnnamedFile(const std::string& folder);

// $TMPDIR, else /tmp.
std::string TemporaryFolder();

// Closes a descriptor on every path out of a function.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Closes now and tells whether the close succeeded (it can report a failed write).
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }
    void Reset(int fd) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }
    // Hands the descriptor over to the caller.
    int Release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

inline bool WriteAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t put = ::write(fd, content.data(), content.size());
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        content.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
}

} // namespace quillan::platform
