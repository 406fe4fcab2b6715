// A user's file replaced as cp and editors replace one: through its links, with its permissions
// and owner, and the old file as it was until the new content is on the disk.
#include "quillan/platform.h"

#include "files_posix.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace quillan::platform {

namespace {

constexpr int kMostLinks = 40; // the kernel's own limit

bool ReadLink(const std::string& link, std::string& text) {
    text.assign(256, '\0');
    for (;;) {
        const ssize_t length = ::readlink(link.c_str(), text.data(), text.size());
        if (length < 0) return false;
        if (static_cast<std::size_t>(length) < text.size()) {
            text.resize(static_cast<std::size_t>(length));
            return true;
        }
        text.resize(text.size() * 2);
    }
}

// Where the symbolic links at the end of `path` lead; a link to nothing leads to the name it
// holds, so that the file is made there and the link stays.
std::string FollowLinks(const std::string& path) {
    std::string at = path;
    for (int hop = 0; hop < kMostLinks; ++hop) {
        struct stat info {};
        if (::lstat(at.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return at;
        std::string next;
        if (!ReadLink(at, next)) throw ErrorOf(path, errno);
        if (next.starts_with('/')) {
            at = next;
            continue;
        }
        // A relative link is read from its own folder.
        const std::string folder = FolderOf(at);
        at = folder.empty() ? next : folder == "/" ? "/" + next : folder + "/" + next;
    }
    throw ErrorOf(path, ELOOP);
}

// The umask, read from /proc where reading it changes nothing for other threads; elsewhere set
// and put back.
mode_t CurrentUmask() {
    if (std::FILE* status = std::fopen("/proc/self/status", "re")) {
        char line[256];
        unsigned mask = 0;
        bool found = false;
        while (!found && std::fgets(line, sizeof line, status))
            found = std::sscanf(line, "Umask: %o", &mask) == 1;
        std::fclose(status);
        if (found) return static_cast<mode_t>(mask);
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// Gives the new file the old one's owner, group and permissions, or those cp gives a new file.
// Returns 0 or the errno of the failure.
int TakeOver(int fd, const struct stat* old) {
    if (!old) return ::fchmod(fd, 0666 & ~CurrentUmask()) == 0 ? 0 : errno;
    mode_t mode = old->st_mode & 07777;
    struct stat mine {};
    if (::fstat(fd, &mine) != 0) return errno;
    if (mine.st_uid != old->st_uid || mine.st_gid != old->st_gid) {
        // Only root may give a file away; another user may still give it the old group where
        // that is one of theirs. Otherwise the file is this user's, as cp leaves it.
        bool ownerKept = ::fchown(fd, old->st_uid, old->st_gid) == 0;
        const bool groupKept = ownerKept || ::fchown(fd, static_cast<uid_t>(-1), old->st_gid) == 0;
        ownerKept = ownerKept || mine.st_uid == old->st_uid;
        // Set-id bits belong to the old owner and group only.
        if (!ownerKept) mode &= ~S_ISUID;
        if (!groupKept) mode &= ~S_ISGID;
    }
    return ::fchmod(fd, mode) == 0 ? 0 : errno;
}

void SyncFolder(const std::string& folder) {
    Descriptor handle(
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (handle.get() >= 0) ::fsync(handle.get());
}

// Renames the finished new file over the target. Returns 0 or the errno of the failure, the
// new file then removed.
int MoveIntoPlace(Descriptor& file, const std::string& temporary, const std::string& target,
                  const struct stat* old) {
    int error = TakeOver(file.get(), old);
    if (error == 0 && ::fsync(file.get()) != 0) error = errno;
    if (error == 0 && !file.Close()) error = errno;
    if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        return error;
    }
    // The rename reaches the disk with its folder.
    SyncFolder(FolderOf(target));
    return 0;
}

// Copies the `size` bytes waiting in `from` over the target itself, so that its inode, and so
// every hard link, owner and mode, stays. Returns 0 or the errno of the failure.
int OverwriteInPlace(int from, off_t size, const std::string& target) {
    if (::lseek(from, 0, SEEK_SET) != 0) return errno;
    Descriptor file(::open(target.c_str(), O_WRONLY | O_CLOEXEC));
    if (file.get() < 0) return errno;
    // The space first: a full disk shows before a byte of the old content is gone. File
    // systems that cannot reserve space just go on.
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) return errno;
    if (size > info.st_size) {
        const int error = ::posix_fallocate(file.get(), 0, size);
        if (error == ENOSPC || error == EFBIG || error == EDQUOT) return error;
    }
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(from, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return errno;
        if (got == 0) break;
        if (!WriteAll(file.get(), std::string_view(buffer, static_cast<std::size_t>(got))))
            return errno;
    }
    if (::ftruncate(file.get(), size) != 0 || ::fsync(file.get()) != 0 || !file.Close())
        return errno;
    return 0;
}

} // namespace

struct FileReplacement::State {
    std::string path; // as the user gave it, for messages
    std::string target;
    std::string temporary; // the new file beside the target; empty when overwritten in place
    Descriptor content{-1};
    bool exists = false;
    struct stat old {};
    off_t size = 0;
    int failed = 0; // the errno of a failed Write
    bool committed = false;
};

FileReplacement::FileReplacement(const std::string& path) : state_(std::make_unique<State>()) {
    State& s = *state_;
    s.path = path;
    s.target = FollowLinks(path);
    const std::string folder = FolderOf(s.target);
    if (::stat(s.target.c_str(), &s.old) == 0) {
        s.exists = true;
        if (S_ISDIR(s.old.st_mode)) throw ErrorOf(path, EISDIR);
        if (!S_ISREG(s.old.st_mode))
            throw FileError(Describe(path, "is not a regular file"), FileProblem::NotRegular);
        // What this user may write, as cp asks it: root may write a read-only file.
        if (::access(s.target.c_str(), W_OK) != 0) {
            if (errno != EACCES && errno != EPERM) throw ErrorOf(path, errno);
            const bool readOnly = (s.old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
            throw FileError(Describe(path, "permission denied"),
                            readOnly ? FileProblem::ReadOnly : FileProblem::NoAccess);
        }
    } else if (errno != ENOENT && errno != ENOTDIR) {
        throw ErrorOf(path, errno);
    } else {
        struct stat info {};
        if (::stat(folder.empty() ? "." : folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
            throw FileError(Describe(path, "no such folder"), FileProblem::Other);
    }

    // Another name of the file would keep the old content after a rename.
    if (!s.exists || s.old.st_nlink == 1) {
        s.temporary = s.target + ".XXXXXX";
        // O_EXCL (mkstemp): no file or link planted under the name is written through.
        const int fd = ::mkostemp(s.temporary.data(), O_CLOEXEC);
        if (fd >= 0) {
            s.content.Reset(fd);
            return;
        }
        const int error = errno;
        s.temporary.clear();
        if (!s.exists) throw ErrorOf(path, error);
    }
    // Overwritten in place at Commit; till then the content waits in a file of no name.
    int fd = OpenUnnamedFile(folder);
    if (fd < 0) fd = OpenUnnamedFile(TemporaryFolder());
    if (fd < 0) throw ErrorOf(path, errno);
    s.content.Reset(fd);
}

FileReplacement::~FileReplacement() {
    if (!state_->committed && !state_->temporary.empty()) ::unlink(state_->temporary.c_str());
}

void FileReplacement::Write(std::string_view bytes) {
    State& s = *state_;
    errno = 0;
    if (s.failed == 0 && !WriteAll(s.content.get(), bytes)) s.failed = errno != 0 ? errno : EIO;
    if (s.failed != 0) throw ErrorOf(s.path, s.failed);
    s.size += static_cast<off_t>(bytes.size());
}

void FileReplacement::Commit() {
    State& s = *state_;
    if (s.committed) return;
    if (s.failed != 0) throw ErrorOf(s.path, s.failed);
    const int error = s.temporary.empty() ? OverwriteInPlace(s.content.get(), s.size, s.target)
                                          : MoveIntoPlace(s.content, s.temporary, s.target,
                                                          s.exists ? &s.old : nullptr);
    if (error != 0) {
        s.temporary.clear(); // removed already: the name may be another's by now
        s.failed = error;
        throw ErrorOf(s.path, error);
    }
    s.content.Reset(-1); // a copy waiting in place goes with its descriptor
    s.committed = true;
}

const std::string& FileReplacement::Target() const {
    return state_->target;
}

} // namespace quillan::platform
