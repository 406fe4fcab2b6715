// What the program needs of the operating system, one small file per system behind this header:
// platform_posix.cpp (Linux) and platform_win32.cpp (Windows). Paths are UTF-8 text on Windows
// and the system's own bytes on Linux.
#pragma once

#include <cstddef>
#include <memory>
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

// A user's file opened to read in binary, as any program reads one: a symbolic link is followed,
// and a FIFO or a device (/dev/stdin) is read as a file. Returns a descriptor for read() (_read()
// on Windows). Throws FileError with the reason: "PATH: no such file", "PATH: is a folder",
// "PATH: permission denied", otherwise the system's own words.
int OpenUserFileToRead(const std::string& path);

// Whether `fd` is a regular file, one that can be read again from the start.
bool IsRegularFile(int fd);
// Seeks `fd` to its start; false where it cannot (a pipe).
bool Rewind(int fd);

// A read and write file in the temporary folder that nobody else can open and that is gone once
// closed, for input that can be read only once (a pipe) and is needed twice. Throws FileError.
int OpenScratchFile();

// New content for a user's file, written in pieces and put in place only by Commit(), as cp
// and editors replace one: a symbolic link stays a link and its target gets the content; the
// file keeps its permissions (and, where the system lets, its owner and group), or is made as
// cp makes one. Normally the content goes to a new file beside the target, renamed over it once
// on the disk; a file with other hard links, or one in a folder where no new file can be made,
// is overwritten in place at Commit, so that every name sees the new content.
class FileReplacement {
public:
    // Refuses at once, with FileError, what would stop the replacement: a folder at `path`, a
    // file this user may not write ("PATH: permission denied"; ReadOnly or NoAccess), a missing
    // folder to make it in.
    explicit FileReplacement(const std::string& path);
    // Without Commit the new content is thrown away and the file stays as it was.
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Throws FileError (a full disk and the like).
    void Write(std::string_view bytes);
    // Throws FileError, with the old file as it was. Only a failure in the middle of overwriting
    // in place can leave it partly written, as with cp; the space is claimed first, so a full
    // disk is found before any of it is touched.
    void Commit();
    // The file actually written: where the links at `path` lead.
    const std::string& Target() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace quillan::platform
