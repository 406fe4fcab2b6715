#include "instance_guard.h"

#include <cerrno>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <limits.h>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillan {

std::string GuardName(const char* argv0) {
    std::string path;
    char buffer[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer);
    if (length > 0 && static_cast<std::size_t>(length) < sizeof buffer) {
        path.assign(buffer, static_cast<std::size_t>(length));
    } else if (argv0) {
        path = argv0;
    }
    return path.substr(path.find_last_of('/') + 1);
}

namespace {

// A folder at `path` that only the user can enter, made if missing. A name that another user
// took first, a link, or a folder others may enter is no place for the guard.
bool EnsurePrivateFolder(const std::string& path) {
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == getuid() &&
           (info.st_mode & 077) == 0;
}

constexpr std::string_view kLockPrefix = "quillan-instance-";
constexpr std::string_view kLockSuffix = ".lock";
// What a long name keeps of its start, so that the file still says whose lock it is.
constexpr std::size_t kKeptStart = 64;

} // namespace

std::uint64_t GuardNameHash(std::string_view name) {
    std::uint64_t hash = 0xCBF29CE484222325u;
    for (const char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001B3u;
    }
    return hash;
}

std::string RuntimeDirectory() {
    return RuntimeDirectory(std::getenv("XDG_RUNTIME_DIR"), "/tmp");
}

std::string RuntimeDirectory(const char* xdgRuntimeDir, const std::string& temp) {
    if (xdgRuntimeDir && *xdgRuntimeDir == '/') return xdgRuntimeDir;
    const std::string uid = std::to_string(getuid());
    for (const std::string_view stem : {"/runtime-", "/quillan-"}) {
        std::string folder = temp + std::string(stem) + uid;
        if (EnsurePrivateFolder(folder)) return folder;
    }
    return {};
}

std::string LockFileName(const std::string& name) {
    std::string file = std::string(kLockPrefix) + name + std::string(kLockSuffix);
    if (file.size() <= NAME_MAX) return file;
    std::size_t kept = kKeptStart;
    while (kept > 0 && (static_cast<unsigned char>(name[kept]) & 0xC0) == 0x80)
        --kept; // not inside a UTF-8 character
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016" PRIX64, GuardNameHash(name));
    return std::string(kLockPrefix) + name.substr(0, kept) + "-" + hash + std::string(kLockSuffix);
}

InstanceGuard::InstanceGuard(const std::string& directory, const std::string& name) {
    if (directory.empty() || name.empty()) return; // no place for a guard: run without one
    const std::string path = directory + "/" + LockFileName(name);
    fd_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ < 0) return; // as the platform's guard, a failure to create it goes unnoticed
    if (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        anotherCopy_ = errno == EWOULDBLOCK;
        close(fd_);
        fd_ = -1;
    }
}

InstanceGuard::~InstanceGuard() {
    // The lock file stays; only the lock on it marks a running copy.
    if (fd_ >= 0) close(fd_);
}

} // namespace quillan
