/*
 * Answers questions about folders and files through POSIX calls, and reads and replaces whole
 * files. ReadRegularFile checks the descriptor it has opened, so the checks hold for the very file
 * it reads; it reports trouble by throwing FileError. ReplaceFile writes a new file beside the old
 * one and renames it into place, and returns false with an optional FileProblem instead. FolderOf
 * gives an empty string for a bare file name, which ReplaceFile and CanCreateFilesIn take as the
 * current folder.
 */
#include "quillan/platform.h"

#include "files_posix.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace quillan::platform {

std::string FolderOf(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return {};
    // "/a/b" gives "/a"; "/a" gives "/", since cutting at the slash would leave an empty string,
    // which stands for the current folder.
    return std::string(slash == 0 ? "/" : path.substr(0, slash));
}

std::string ProgramPath() {
    // The bytes the system gives, whatever their encoding: a folder name need not be UTF-8.
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer);
    // readlink adds no terminator and cuts a long path silently, so a completely filled buffer
    // counts as a failure.
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof buffer) return {};
    return std::string(buffer, static_cast<std::size_t>(length));
}

bool CanCreateFilesIn(const std::string& folder) {
    // Making an entry in a folder takes the search right as well as the write right.
    return ::access(folder.empty() ? "." : folder.c_str(), W_OK | X_OK) == 0;
}

bool IsSharedInstallation(const std::string& programPath) {
    return programPath.starts_with("/usr/") || programPath.starts_with("/opt/");
}

std::string UserSettingsFolder() {
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config == '/')
        return std::string(config) + "/quillan";
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return std::string(home) + "/.config/quillan";
    return {};
}

void CreateFolders(const std::string& folder) {
    // Starting at 1 skips the root's slash: "/a/b" makes "/a", then "/a/b" on the last pass, where
    // substr up to npos is the whole string. Failures are not reported here.
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        ::mkdir(folder.substr(0, slash).c_str(), 0700); // existing ones stay as they are
        if (slash == std::string::npos) return;
    }
}

std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t maxBytes) {
    // O_NONBLOCK: opening a FIFO must not wait for a writer; O_NOFOLLOW: a link is refused.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // Only a missing file is an empty result; any other failure to open throws.
        if (errno == ENOENT) return std::nullopt;
        if (errno == ELOOP)
            throw FileError(Describe(path, "is a symbolic link"), FileProblem::Link);
        throw FileError(Describe(path, std::strerror(errno)), ProblemOf(errno));
    }
    Descriptor file(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        throw FileError(Describe(path, std::strerror(errno)), ProblemOf(errno));
    if (S_ISDIR(info.st_mode)) throw FileError(Describe(path, "is a folder"), FileProblem::Folder);
    if (!S_ISREG(info.st_mode))
        throw FileError(Describe(path, "is not a regular file"), FileProblem::NotRegular);
    if (static_cast<std::size_t>(info.st_size) > maxBytes)
        throw FileError(Describe(path, "is too large"), FileProblem::TooLarge);

    std::string content(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t used = 0;
    for (;;) {
        // A full buffer does not prove the end of the file: it grows, and only a read of 0 bytes
        // ends the loop. The ceiling is maxBytes + 1, so with a limit of 100 a file of 100 bytes
        // gets its closing read, while a 101st byte shows it is too large.
        if (used == content.size()) {
            if (content.size() >= maxBytes + 1)
                throw FileError(Describe(path, "is too large"), FileProblem::TooLarge);
            content.resize(std::min(maxBytes + 1, content.size() + 4096)); // it grew meanwhile
        }
        const ssize_t got = ::read(fd, content.data() + used, content.size() - used);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw FileError(Describe(path, std::strerror(errno)), ProblemOf(errno));
        if (got == 0) break;
        used += static_cast<std::size_t>(got);
    }
    if (used > maxBytes) throw FileError(Describe(path, "is too large"), FileProblem::TooLarge);
    content.resize(used);
    return content;
}

bool Exists(const std::string& path) {
    struct stat info {};
    // lstat looks at the link itself, so a link that leads nowhere still exists.
    return ::lstat(path.c_str(), &info) == 0;
}

bool IsReadOnlyFile(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    // The mode bits are tested too because access lets root write even where no write bit is set.
    return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(path.c_str(), W_OK) != 0;
}

bool ReplaceFile(const std::string& path, std::string_view content, bool executable,
                 FileProblem* problem) {
    const auto fail = [problem](FileProblem why) {
        if (problem) *problem = why;
        return false;
    };
    // The new file keeps the old one's permissions; O_EXCL in mkstemp means no planted file or
    // link is ever written through.
    mode_t mode = executable ? 0755 : 0644;
    struct stat old {};
    if (::lstat(path.c_str(), &old) == 0) {
        if (S_ISDIR(old.st_mode)) return fail(FileProblem::Folder);
        // Only a regular file hands on its mode; a link's own mode says nothing about its target.
        if (S_ISREG(old.st_mode)) mode = old.st_mode & 07777;
    }
    if (executable) mode |= 0111;

    // In the same folder, because rename cannot cross file systems.
    std::string temporary = path + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return fail(ProblemOf(errno));
    Descriptor file(fd);
    // The order matters: mkstemp makes the file 0600, so its mode is set first, and the data is
    // flushed before the rename, lest a crash leave the name on a file without its content. The
    // first failure stops the chain with the old file untouched.
    const bool written = WriteAll(fd, content) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0 &&
                         file.Close() && ::rename(temporary.c_str(), path.c_str()) == 0;
    if (!written) {
        // Kept before unlink, which may change errno.
        const int error = errno;
        ::unlink(temporary.c_str());
        return fail(ProblemOf(error));
    }
    // The rename itself reaches the disk with the folder.
    const std::string folderPath = FolderOf(path);
    Descriptor folder(
        ::open(folderPath.empty() ? "." : folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // The new file is already in place, so a failure here does not change the result.
    if (folder.get() >= 0) ::fsync(folder.get());
    return true;
}

} // namespace quillan::platform
