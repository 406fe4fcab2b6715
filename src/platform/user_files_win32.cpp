// A user's files read as any program reads them, and scratch files for input read twice.
#include "quillan/platform.h"
#include "quillan/wide_text.h"

#include "files_win32.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <string>

namespace quillan::platform {

namespace {

// Reading a user's file must not keep other programs from writing, renaming or deleting it.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The system's words for an error, without the full stop and line end they come with.
std::string SystemText(DWORD error) {
    // FORMAT_MESSAGE_ALLOCATE_BUFFER makes the call store a buffer's address here, hence the cast
    // of &text; LocalFree gives it back. If the call fails, text stays null, which LocalFree
    // accepts.
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring words = length > 0 ? std::wstring(text, length) : std::wstring();
    LocalFree(text);
    while (!words.empty() && (words.back() == L'\n' || words.back() == L'\r' ||
                              words.back() == L' ' || words.back() == L'.'))
        words.pop_back();
    // A code the system has no words for becomes, for example, "error 1234".
    return words.empty() ? "error " + std::to_string(error) : Utf8FromWide(words);
}

// A C runtime descriptor that owns `handle` from now on.
int DescriptorOf(HANDLE handle, int flags, const std::string& path) {
    // On success the descriptor owns the handle, and closing the descriptor closes both. On
    // failure the handle still belongs to this function, which must close it before throwing.
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), flags);
    if (fd < 0) {
        CloseHandle(handle);
        throw FileError(Describe(path, "too many open files"), FileProblem::Other);
    }
    return fd;
}

} // namespace

// Builds the error without throwing it. Pass a code saved right after the failing call.
FileError ErrorOf(const std::string& path, DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return FileError(Describe(path, "no such file"), FileProblem::Other);
    case ERROR_ACCESS_DENIED:
        return FileError(Describe(path, "permission denied"), FileProblem::NoAccess);
    default:
        return FileError(Describe(path, SystemText(error).c_str()), ProblemOf(error));
    }
}

// Makes a file that did not exist before, named after `stem`, which includes the folder. On
// failure it returns INVALID_HANDLE_VALUE with `name` empty and the reason in `error`. After a
// success `error` may still hold the code of an earlier collision, so look at it only on failure.
HANDLE CreateUniqueFile(const std::wstring& stem, DWORD access, DWORD flags, std::wstring& name,
                        DWORD& error) {
    static std::atomic<unsigned> made{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The process id keeps programs apart and the atomic counter keeps threads apart; the
        // clock helps against files left by an earlier process with the same id. A name ends like
        // "4120-1-73512.tmp".
        name = stem + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++made) +
               L"-" + std::to_wstring(GetTickCount64() % 100000) + L".tmp";
        // Shared with nobody while it is being written.
        const HANDLE file =
            CreateFileW(name.c_str(), access, 0, nullptr, CREATE_NEW, flags, nullptr);
        if (file != INVALID_HANDLE_VALUE) return file;
        error = GetLastError();
        // Only a name already taken is worth another try; another name would not cure a full disk
        // or a missing folder.
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) break;
    }
    name.clear();
    return INVALID_HANDLE_VALUE;
}

std::wstring TemporaryFolder() {
    wchar_t folder[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
    // On success the length leaves out the terminator; if the buffer is too small it is the size
    // needed, which is above MAX_PATH. The path ends in a backslash, so OpenScratchFile can append
    // a name directly.
    return length == 0 || length > MAX_PATH ? std::wstring() : std::wstring(folder, length);
}

int OpenUserFileToRead(const std::string& path) {
    const std::wstring name = WideFromUtf8(path);
    // A folder opens only with backup semantics; without them it reads as access denied.
    if (IsFolder(name)) throw FileError(Describe(path, "is a folder"), FileProblem::Folder);
    // Without FILE_FLAG_OPEN_REPARSE_POINT a link is followed.
    const HANDLE file = CreateFileW(name.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) throw ErrorOf(path, GetLastError());
    // _O_BINARY keeps the C runtime from turning CR LF into LF and from taking Ctrl-Z as the end.
    // The caller closes the descriptor.
    return DescriptorOf(file, _O_RDONLY | _O_BINARY, path);
}

bool IsRegularFile(int fd) {
    const HANDLE file = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    // _get_osfhandle gives -1, the value of INVALID_HANDLE_VALUE, for a bad descriptor.
    if (file == INVALID_HANDLE_VALUE || GetFileType(file) != FILE_TYPE_DISK) return false;
    BY_HANDLE_FILE_INFORMATION info{};
    return GetFileInformationByHandle(file, &info) &&
           !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool Rewind(int fd) {
    // A pipe takes any seek without complaint and moves nowhere.
    const HANDLE file = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    return file != INVALID_HANDLE_VALUE && GetFileType(file) == FILE_TYPE_DISK &&
           _lseeki64(fd, 0, SEEK_SET) == 0;
}

int OpenScratchFile() {
    const std::wstring folder = TemporaryFolder();
    if (folder.empty()) throw FileError("the temporary folder: no such folder", FileProblem::Other);
    std::wstring name;
    DWORD error = ERROR_SUCCESS;
    // The file vanishes when its last handle closes, so closing the descriptor is all the cleanup
    // needed, and it is also gone if DescriptorOf fails.
    const HANDLE file =
        CreateUniqueFile(folder + L"quillan-", GENERIC_READ | GENERIC_WRITE,
                         FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, name, error);
    if (file == INVALID_HANDLE_VALUE) throw ErrorOf(Utf8FromWide(folder), error);
    return DescriptorOf(file, _O_RDWR | _O_BINARY, Utf8FromWide(name));
}

} // namespace quillan::platform
