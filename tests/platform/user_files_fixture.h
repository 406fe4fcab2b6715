// What the tests of a user's files share: files made and read whole, the names in a folder,
// descriptors read on each system and, on Linux, a check run as another user.
#pragma once

#include "quillan/platform.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include <cstdlib>

#ifdef _WIN32
#include <io.h>
#else
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace quillan::platform {

inline std::string PathIn(const std::string& folder, const std::string& name) {
    return (std::filesystem::path(folder) / name).string();
}

inline void MakeFile(const std::string& path, std::string_view content) {
    std::ofstream(path, std::ios::binary)
        .write(content.data(), static_cast<std::streamsize>(content.size()));
}

inline std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::set<std::string> NamesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// Everything left to read at `fd`.
inline std::string ReadAll(int fd) {
    std::string text;
    char buffer[4096];
    for (;;) {
#ifdef _WIN32
        const int got = _read(fd, buffer, sizeof buffer);
#else
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
#endif
        if (got <= 0) return text;
        text.append(buffer, static_cast<std::size_t>(got));
    }
}

inline bool WriteText(int fd, std::string_view text) {
#ifdef _WIN32
    return _write(fd, text.data(), static_cast<unsigned>(text.size())) ==
           static_cast<int>(text.size());
#else
    return ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
#endif
}

inline void CloseFile(int fd) {
#ifdef _WIN32
    _close(fd);
#else
    ::close(fd);
#endif
}

// The FileError that `act` throws, if it throws one.
inline std::optional<FileError> FailureOf(const std::function<void()>& act) {
    try {
        act();
    } catch (const FileError& error) {
        return error;
    }
    return std::nullopt;
}

// The system's temporary folder set to another for as long as this lives.
class ScopedTemporaryFolder {
public:
    explicit ScopedTemporaryFolder(const std::string& folder) {
        const char* old = std::getenv(kName);
        if (old) old_ = old;
        Set(folder.c_str());
    }
    ~ScopedTemporaryFolder() { Set(old_ ? old_->c_str() : nullptr); }
    ScopedTemporaryFolder(const ScopedTemporaryFolder&) = delete;
    ScopedTemporaryFolder& operator=(const ScopedTemporaryFolder&) = delete;

private:
#ifdef _WIN32
    static constexpr const char* kName = "TMP"; // the first that GetTempPathW asks for
    static void Set(const char* value) {
        // _putenv changes the process's environment too, where GetTempPathW reads it.
        _putenv((std::string(kName) + "=" + (value ? value : "")).c_str());
    }
#else
    static constexpr const char* kName = "TMPDIR";
    static void Set(const char* value) {
        if (value)
            ::setenv(kName, value, 1);
        else
            ::unsetenv(kName);
    }
#endif
    std::optional<std::string> old_;
};

// Whether creating a symbolic link works here: Windows allows it only to some users, and Wine
// not at all.
inline bool MakeLink(const std::string& to, const std::string& at) {
    std::error_code error;
    std::filesystem::create_symlink(to, at, error);
    return !error;
}

#ifndef _WIN32
inline constexpr unsigned kNobody = 65534;

// Runs `check` as an ordinary user: in a child that gives up root when the tests run as root,
// since root may write any file.
inline bool AsOrdinaryUser(const std::function<bool()>& check) {
    if (::geteuid() != 0) return check();
    const pid_t pid = ::fork();
    if (pid < 0) return false; // no child, no check: not a pass
    if (pid == 0) {
        const bool dropped =
            ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
        bool passed = false;
        try {
            passed = dropped && check();
        } catch (...) {
        }
        ::_exit(passed ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
#endif

} // namespace quillan::platform
