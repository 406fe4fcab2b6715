#include "instance_guard.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <limits.h>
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

std::string RuntimeDirectory() {
    if (const char* dir = std::getenv("XDG_RUNTIME_DIR"); dir && *dir == '/') return dir;
    // No session runtime directory (a bare ssh or cron start): a private folder of the user's,
    // as Qt itself falls back to.
    std::string fallback = "/tmp/runtime-" + std::to_string(getuid());
    if (mkdir(fallback.c_str(), 0700) != 0 && errno != EEXIST) return {};
    struct stat info {};
    const bool ours = lstat(fallback.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
                      info.st_uid == getuid() && (info.st_mode & 077) == 0;
    return ours ? fallback : std::string();
}

InstanceGuard::InstanceGuard(const std::string& directory, const std::string& name) {
    if (directory.empty() || name.empty()) return; // no place for a guard: run without one
    const std::string path = directory + "/quillan-instance-" + name + ".lock";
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
