/*
 * Does through the Windows API what the program needs to know about files and folders, and reads
 * and replaces whole files. Paths come in and go out as UTF-8 and are widened just before a W
 * function sees them. ReadRegularFile throws FileError when something other than a missing file
 * stops it, while ReplaceFile returns false and fills in an optional FileProblem. Error codes are
 * fetched straight after the call that failed, since later calls may overwrite them.
 */
#include "quillan/platform.h"
#include "quillan/wide_text.h"

#include "files_win32.h"
#include "reparse_tags_win32.h"

#include <windows.h>

#include <shlobj.h>

// windows.h names its own ReplaceFileW so; ours is another function.
#undef ReplaceFile

#include <algorithm>
#include <string>

namespace quillan::platform {

namespace {

HANDLE OpenForReading(const std::wstring& path, DWORD flags) {
    // Without FILE_SHARE_DELETE nobody can delete or rename the file while this handle is open.
    return CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                       OPEN_EXISTING, flags, nullptr);
}

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

std::wstring KnownFolder(REFKNOWNFOLDERID id) {
    PWSTR path = nullptr;
    std::wstring result;
    if (SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path))) result = path;
    // The buffer is to be freed even when the call failed; a null pointer is harmless here.
    CoTaskMemFree(path);
    return result;
}

// True only for something inside `folder`, compared without regard to case. The character after
// the prefix must be a separator, so "C:\Program Files (x86)\x" is not inside "C:\Program Files".
// An empty folder, as KnownFolder returns on failure, matches nothing.
bool StartsWithFolder(const std::wstring& path, const std::wstring& folder) {
    if (folder.empty() || path.size() <= folder.size()) return false;
    return CompareStringOrdinal(path.c_str(), static_cast<int>(folder.size()), folder.c_str(),
                                static_cast<int>(folder.size()), TRUE) == CSTR_EQUAL &&
           (path[folder.size()] == L'\\' || path[folder.size()] == L'/');
}

} // namespace

// UTF-8 keeps every byte of a multi-byte character above 0x7F, so "\\" and ":" are separators
// wherever they stand.
std::string FolderOf(std::string_view path) {
    const std::size_t last = path.find_last_of("\\:");
    if (last == std::string_view::npos) return {};
    std::string folder(path.substr(0, last + 1));
    // The last backslash goes, except where it makes the folder a root: "C:\a\b" gives "C:\a", but
    // "C:\a" gives "C:\", because "C:" alone means the current folder of that drive. "C:a" gives
    // "C:" for that same reason.
    if (path[last] == '\\' && last > 0 && path[last - 1] != '\\' && path[last - 1] != ':')
        folder.pop_back();
    return folder;
}

std::string ProgramPath() {
    return Utf8FromWide(ProgramPathWide());
}

bool CanCreateFilesIn(const std::string& folder) {
    // Access rights on Windows are best learnt by trying: a file that goes when it is closed.
    std::wstring probe = WideFromUtf8(folder.empty() ? "." : folder) + L"\\quillan-probe-" +
                         std::to_wstring(GetCurrentProcessId()) + L".tmp";
    // CREATE_NEW never opens a file that is already there, so the probe cannot harm one.
    Handle file(CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
    return file.valid();
}

bool IsSharedInstallation(const std::string& programPath) {
    const std::wstring path = WideFromUtf8(programPath);
    // A 64-bit system keeps 32-bit programs in a folder of their own, so both are asked for.
    return StartsWithFolder(path, KnownFolder(FOLDERID_ProgramFiles)) ||
           StartsWithFolder(path, KnownFolder(FOLDERID_ProgramFilesX86));
}

std::string UserSettingsFolder() {
    const std::wstring local = KnownFolder(FOLDERID_LocalAppData);
    return local.empty() ? std::string() : Utf8FromWide(local) + "\\Quillan";
}

void CreateFolders(const std::string& folder) {
    for (std::size_t i = 0; i <= folder.size(); ++i) {
        // For "C:\a\b" the separator after the colon is passed over, then "C:\a" is made, and at
        // the end of the string "C:\a\b". Folders that exist make the call fail, which is ignored
        // like any other failure.
        if (i == folder.size() || (IsSeparator(folder[i]) && i > 0 && folder[i - 1] != ':')) {
            CreateDirectoryW(WideFromUtf8(folder.substr(0, i)).c_str(), nullptr);
        }
    }
}

std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t maxBytes) {
    const std::wstring name = WideFromUtf8(path);
    // A folder opens only with backup semantics; without them it reads as access denied.
    if (IsFolder(name)) throw FileError(Describe(path, "is a folder"), FileProblem::Folder);
    // FILE_FLAG_OPEN_REPARSE_POINT: a link is opened as itself, and refused below.
    Handle file(OpenForReading(name, FILE_FLAG_OPEN_REPARSE_POINT));
    if (!file.valid()) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return std::nullopt;
        throw FileError(Describe(path, "cannot be opened"), ProblemOf(error));
    }
    FILE_ATTRIBUTE_TAG_INFO tag{};
    // Pipes and devices can be opened by name too; they are turned away before anything is read.
    if (GetFileType(file.get()) != FILE_TYPE_DISK ||
        !GetFileInformationByHandleEx(file.get(), FileAttributeTagInfo, &tag, sizeof tag)) {
        throw FileError(Describe(path, "is not a regular file"), FileProblem::NotRegular);
    }
    if (tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
        if (ReparseTagRedirectsName(tag.ReparseTag))
            throw FileError(Describe(path, "is a link"), FileProblem::Link);
        // A cloud placeholder opened as itself may have no data yet: opened as a file, the sync
        // client's filter brings it.
        file.Reset(OpenForReading(name, 0));
        if (!file.valid())
            throw FileError(Describe(path, "cannot be opened"), ProblemOf(GetLastError()));
    }
    // Asked of the handle that will be read, which may be the second one opened above.
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(file.get(), &info))
        throw FileError(Describe(path, "cannot be read"), ProblemOf(GetLastError()));
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        throw FileError(Describe(path, "is a folder"), FileProblem::Folder);
    const unsigned long long size =
        (static_cast<unsigned long long>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    // Checked before the buffer is allocated, so a huge file costs no memory.
    if (size > maxBytes) throw FileError(Describe(path, "is too large"), FileProblem::TooLarge);
    std::string content(static_cast<std::size_t>(size), '\0');
    std::size_t used = 0;
    // ReadFile may bring less than was asked for, hence the loop. It stops at the size found
    // above, so bytes appended since are left out; a file that shrank ends at a read of 0 bytes
    // and the string is cut to fit.
    while (used < content.size()) {
        DWORD got = 0;
        if (!ReadFile(file.get(), content.data() + used, static_cast<DWORD>(content.size() - used),
                      &got, nullptr)) {
            throw FileError(Describe(path, "cannot be read"), ProblemOf(GetLastError()));
        }
        if (got == 0) break;
        used += got;
    }
    content.resize(used);
    return content;
}

bool Exists(const std::string& path) {
    // These are the attributes of a link itself, so a link that leads nowhere exists too.
    return GetFileAttributesW(WideFromUtf8(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool IsReadOnlyFile(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(WideFromUtf8(path).c_str());
    // INVALID_FILE_ATTRIBUTES has every bit set: without the first test a missing file would seem
    // read-only.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

// The content goes to a new file beside the target, which then moves over it, so a failed write
// leaves the target as it was. The flag for an executable is unnamed because it has no use here.
bool ReplaceFile(const std::string& path, std::string_view content, bool, FileProblem* problem) {
    const auto fail = [problem](FileProblem why) {
        if (problem) *problem = why;
        return false;
    };
    const std::wstring target = WideFromUtf8(path);
    if (IsFolder(target)) return fail(FileProblem::Folder);
    const std::wstring temporary = target + L"." + std::to_wstring(GetCurrentProcessId()) + L"-" +
                                   std::to_wstring(GetTickCount64()) + L".tmp";
    Handle file(CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) return fail(ProblemOf(GetLastError()));
    bool written = true;
    for (std::string_view rest = content; written && !rest.empty();) {
        DWORD put = 0;
        // WriteFile counts in 32 bits, so 3 GiB go out as at least three writes of up to 1 GiB
        // each.
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(rest.size(), 1u << 30));
        written = WriteFile(file.get(), rest.data(), chunk, &put, nullptr) && put > 0;
        rest.remove_prefix(put);
    }
    // The file is shared with nobody, so it must be closed before it can be moved.
    written = written && FlushFileBuffers(file.get()) && file.Close();
    DWORD error = written ? ERROR_SUCCESS : GetLastError();
    written = written && MoveOverPatiently(temporary, target, error);
    if (!written) {
        // After a failed write or flush the handle is still open, and the file could not be
        // deleted.
        if (file.valid()) file.Close();
        DeleteFileW(temporary.c_str());
        return fail(ProblemOfReplacing(target, error));
    }
    return true;
}

} // namespace quillan::platform
