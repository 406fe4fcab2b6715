#include "console_io.h"

#include <cerrno>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace quillan::cli {

std::vector<std::string> StartConsole(int argc, char** argv) {
    return std::vector<std::string>(argv, argv + argc);
}

std::size_t ReadSome(int fd, char* buffer, std::size_t size) {
    for (;;) {
        const ssize_t got = ::read(fd, buffer, size);
        if (got >= 0) return static_cast<std::size_t>(got);
        if (errno != EINTR) throw std::system_error(errno, std::generic_category(), "read error");
    }
}

int OpenToRead(const std::string& path) {
    return ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
}

void CloseFile(int fd) {
    ::close(fd);
}

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t put = ::write(fd, text.data(), text.size());
        if (put < 0 && errno == EINTR) continue;
        if (put == 0) errno = EIO; // never for a file, pipe or terminal; not worth a retry loop
        if (put <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
}

bool IsTerminal(int fd) {
#ifdef __EMSCRIPTEN__
    // Under node every standard stream passes for a terminal, redirected or not.
    (void)fd;
    return false;
#else
    return ::isatty(fd) == 1;
#endif
}

void CarryCodePage932(int) {}

} // namespace quillan::cli
