// A user's files read as any program reads them, and scratch files for input read twice.
#include "quillan/platform.h"

#include "files_posix.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace quillan::platform {

FileError ErrorOf(const std::string& path, int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return FileError(Describe(path, "no such file"), FileProblem::Other);
    case EACCES:
    case EPERM:
        return FileError(Describe(path, "permission denied"), FileProblem::NoAccess);
    case EISDIR:
        return FileError(Describe(path, "is a folder"), FileProblem::Folder);
    default:
        return FileError(Describe(path, std::strerror(error)), ProblemOf(error));
    }
}

std::string TemporaryFolder() {
    const char* folder = std::getenv("TMPDIR");
    return folder && *folder ? folder : "/tmp";
}

int OpenUnnamedFile(const std::string& folder) {
    const std::string at = folder.empty() ? "." : folder;
#ifdef O_TMPFILE
    // O_EXCL: it can never be given a name afterwards.
    const int fd = ::open(at.c_str(), O_TMPFILE | O_RDWR | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) return fd;
        // Not every file system has unnamed files: a named one, removed at once, is the same.
#endif
    std::string name = at + "/.quillan-XXXXXX";
    Descriptor file(::mkostemp(name.data(), O_CLOEXEC));
    if (file.get() < 0) return -1;
    if (::unlink(name.c_str()) != 0) {
        const int error = errno;
        file.Close();
        errno = error;
        return -1;
    }
    return file.Release();
}

int OpenUserFileToRead(const std::string& path) {
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC); // a FIFO waits here for its writer
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) throw ErrorOf(path, errno);
    Descriptor file(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0) throw ErrorOf(path, errno);
    // A folder opens for reading; only reading it fails.
    if (S_ISDIR(info.st_mode)) throw ErrorOf(path, EISDIR);
    return file.Release();
}

bool IsRegularFile(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

bool Rewind(int fd) {
    return ::lseek(fd, 0, SEEK_SET) == 0;
}

int OpenScratchFile() {
    const std::string folder = TemporaryFolder();
    const int fd = OpenUnnamedFile(folder);
    if (fd < 0) throw ErrorOf(folder, errno);
    return fd;
}

} // namespace quillan::platform
