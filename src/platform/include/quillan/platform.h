// What the program needs of the operating system, one small file per system behind this header:
// platform_posix.cpp (Linux) and platform_win32.cpp (Windows). Paths are UTF-8 text on Windows
// and the system's own bytes on Linux.
#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quillan::platform {

#ifdef _WIN32
inline constexpr bool kWindows = true;
inline constexpr std::string_view kNewLine = "\r\n"; // as the profile functions write
#else
inline constexpr bool kWindows = false;
inline constexpr std::string_view kNewLine = "\n";
#endif

// Why a file cannot be used, for a message that says so.
enum class FileProblem {
    Other,      // a failed read or write that the system does not explain further
    Folder,     // a folder has the file's name
    Link,       // a symbolic link or junction, never followed
    NotRegular, // a device, a FIFO or the like
    TooLarge,
    NoAccess, // the system refuses this user
    InUse,    // another program holds it
    ReadOnly,
};

// A file that is there but cannot be used: not a regular file, too large, or unreadable.
class FileError : public std::runtime_error {
public:
    FileError(const std::string& what, FileProblem problem)
        : std::runtime_error(what), problem_(problem) {}
    FileProblem problem() const { return problem_; }

private:
    FileProblem problem_;
};

// The folder part of a path, without its last separator unless that is the root's: on Linux
// /opt/tools/quillan gives /opt/tools and /quillan gives /; on Windows C:\Tools\quillan.exe gives
// C:\Tools, C:\quillan.exe gives C:\ and C:quillan.exe gives C:. A bare name gives "".
std::string FolderOf(std::string_view path);

// The full path of the running program as the system reports it; empty if it cannot tell.
std::string ProgramPath();

// Whether this user may create files in `folder`.
bool CanCreateFilesIn(const std::string& folder);

// Whether `programPath` lies where programs are installed for all users (/usr, /opt; Program
// Files), so that its settings belong in the user's own folder even where it could write there.
bool IsSharedInstallation(const std::string& programPath);

// The user's own folder for Quillan's settings: $XDG_CONFIG_HOME/quillan (or
// ~/.config/quillan) on Linux, %LOCALAPPDATA%\Quillan on Windows; empty if there is none.
std::string UserSettingsFolder();

// Creates `folder` and any missing parents, private to the user where new. Failures are not
// reported here: they show when a file is written into it.
void CreateFolders(const std::string& folder);

// The whole content of the regular file at `path`, or nullopt where there is no file. A link is
// not followed. Throws FileError for anything else there (a link, FIFO, device or folder), for
// a file larger than `maxBytes`, and when reading fails.
std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t maxBytes);

// Whether anything is at `path`: a file, a folder or a link, even one that leads nowhere.
bool Exists(const std::string& path);

// Whether the file at `path` is read-only: no write permission for anyone, or none for this
// user (Linux); the read-only attribute (Windows). False where there is no file.
bool IsReadOnlyFile(const std::string& path);

// Puts `content` at `path` in one step: written to a new file beside it, flushed to the disk,
// then renamed over it. Every step is checked; on any failure the old file stays as it was, the
// new one is removed and false is returned, with the reason in `problem` when it is given. A
// link at `path` is replaced, never followed. `executable` makes the file executable where the
// system has such a mode. On Windows a file held for a moment (an antivirus, the indexer, a
// sync client) is waited for briefly before the replacement gives up.
bool ReplaceFile(const std::string& path, std::string_view content, bool executable = false,
                 FileProblem* problem = nullptr);

} // namespace quillan::platform
