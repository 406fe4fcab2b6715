// A user's file replaced as cp and editors replace one: through its links, with its attributes,
// and the old file as it was until the new content is on the disk.
#include "quillan/platform.h"
#include "quillan/wide_text.h"

#include "files_win32.h"
#include "link_target_win32.h"

#include <windows.h>

#include <algorithm>
#include <string>

namespace quillan::platform {

namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// What a file keeps through its replacement; a read-only one is refused before.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN |
                                  FILE_ATTRIBUTE_NOT_CONTENT_INDEXED | FILE_ATTRIBUTE_SYSTEM;

bool WriteAll(HANDLE file, std::string_view bytes, DWORD& error) {
    while (!bytes.empty()) {
        DWORD put = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        if (!WriteFile(file, bytes.data(), chunk, &put, nullptr)) {
            error = GetLastError();
            return false;
        }
        if (put == 0) {
            error = ERROR_WRITE_FAULT;
            return false;
        }
        bytes.remove_prefix(put);
    }
    return true;
}

// Renames the finished new file over the target, with the old one's attributes. ERROR_SUCCESS or
// the error, the new file then removed.
DWORD MoveIntoPlace(Handle& file, const std::wstring& temporary, const std::wstring& target,
                    DWORD attributes) {
    DWORD error = ERROR_SUCCESS;
    if (!FlushFileBuffers(file.get())) error = GetLastError();
    if (!file.Close() && error == ERROR_SUCCESS) error = GetLastError();
    const DWORD kept = attributes & kKeptAttributes;
    if (error == ERROR_SUCCESS && kept != 0 && !SetFileAttributesW(temporary.c_str(), kept))
        error = GetLastError();
    if (error == ERROR_SUCCESS) MoveOverPatiently(temporary, target, error);
    if (error != ERROR_SUCCESS) DeleteFileW(temporary.c_str());
    return error;
}

// Copies the `size` bytes waiting in `from` over the target itself, so that the file, and so
// every hard link to it, stays. ERROR_SUCCESS or the error.
DWORD OverwriteInPlace(HANDLE from, long long size, const std::wstring& target) {
    LARGE_INTEGER start{};
    LARGE_INTEGER end{};
    end.QuadPart = size;
    if (!SetFilePointerEx(from, start, nullptr, FILE_BEGIN)) return GetLastError();
    Handle file(CreateFileW(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            0, nullptr));
    if (!file.valid()) return GetLastError();
    // The space first: a full disk shows before a byte of the old content is gone.
    LARGE_INTEGER old{};
    if (!GetFileSizeEx(file.get(), &old)) return GetLastError();
    if (size > old.QuadPart &&
        (!SetFilePointerEx(file.get(), end, nullptr, FILE_BEGIN) || !SetEndOfFile(file.get()) ||
         !SetFilePointerEx(file.get(), start, nullptr, FILE_BEGIN)))
        return GetLastError();
    std::string buffer(64 * 1024, '\0');
    DWORD error = ERROR_SUCCESS;
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(from, buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr))
            return GetLastError();
        if (got == 0) break;
        if (!WriteAll(file.get(), std::string_view(buffer.data(), got), error)) return error;
    }
    if (!SetFilePointerEx(file.get(), end, nullptr, FILE_BEGIN) || !SetEndOfFile(file.get()) ||
        !FlushFileBuffers(file.get()) || !file.Close())
        return GetLastError();
    return ERROR_SUCCESS;
}

} // namespace

struct FileReplacement::State {
    std::string path; // as the user gave it, for messages
    std::string target;
    std::wstring wideTarget;
    std::wstring temporary; // the new file beside the target; empty when overwritten in place
    Handle content{INVALID_HANDLE_VALUE};
    DWORD attributes = 0; // the old file's; none for a new one
    long long size = 0;
    DWORD failed = ERROR_SUCCESS;
    bool committed = false;
};

FileReplacement::FileReplacement(const std::string& path) : state_(std::make_unique<State>()) {
    State& s = *state_;
    s.path = path;
    s.target = FollowLinks(path);
    s.wideTarget = WideFromUtf8(s.target);
    const DWORD attributes = GetFileAttributesW(s.wideTarget.c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    DWORD links = 1;
    if (exists) {
        if (attributes & FILE_ATTRIBUTE_DIRECTORY)
            throw FileError(Describe(path, "is a folder"), FileProblem::Folder);
        if (attributes & FILE_ATTRIBUTE_READONLY)
            throw FileError(Describe(path, "permission denied"), FileProblem::ReadOnly);
        s.attributes = attributes;
        // Opened for writing and let go at once: whether this user may write it at all. A
        // program that holds it now is waited for at Commit.
        Handle probe(CreateFileW(s.wideTarget.c_str(), GENERIC_WRITE, kShareAll, nullptr,
                                 OPEN_EXISTING, 0, nullptr));
        if (!probe.valid()) {
            const DWORD error = GetLastError();
            if (error != ERROR_SHARING_VIOLATION && error != ERROR_LOCK_VIOLATION)
                throw ErrorOf(path, error);
        }
        Handle info(CreateFileW(s.wideTarget.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr,
                                OPEN_EXISTING, 0, nullptr));
        BY_HANDLE_FILE_INFORMATION facts{};
        if (info.valid() && GetFileType(info.get()) != FILE_TYPE_DISK)
            throw FileError(Describe(path, "is not a regular file"), FileProblem::NotRegular);
        if (info.valid() && GetFileInformationByHandle(info.get(), &facts))
            links = facts.nNumberOfLinks;
    } else {
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND)
            throw ErrorOf(path, error);
        const std::string folder = FolderOf(s.target);
        if (!folder.empty() && !IsFolder(WideFromUtf8(folder)))
            throw FileError(Describe(path, "no such folder"), FileProblem::Other);
    }

    // Another name of the file would keep the old content after a rename.
    DWORD error = ERROR_SUCCESS;
    if (links <= 1) {
        s.content.Reset(CreateUniqueFile(s.wideTarget + L".", GENERIC_WRITE, FILE_ATTRIBUTE_NORMAL,
                                         s.temporary, error));
        if (s.content.valid()) return;
        if (!exists) throw ErrorOf(path, error);
    }
    // Overwritten in place at Commit; till then the content waits in a file gone once closed.
    constexpr DWORD kAccess = GENERIC_READ | GENERIC_WRITE;
    constexpr DWORD kScratch = FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE;
    std::wstring scratch;
    s.content.Reset(CreateUniqueFile(s.wideTarget + L".", kAccess, kScratch, scratch, error));
    const std::wstring elsewhere = TemporaryFolder();
    if (!s.content.valid() && !elsewhere.empty())
        s.content.Reset(
            CreateUniqueFile(elsewhere + L"quillan-", kAccess, kScratch, scratch, error));
    if (!s.content.valid()) throw ErrorOf(path, error);
}

FileReplacement::~FileReplacement() {
    State& s = *state_;
    if (s.committed || s.temporary.empty()) return;
    if (s.content.valid()) s.content.Close();
    DeleteFileW(s.temporary.c_str());
}

void FileReplacement::Write(std::string_view bytes) {
    State& s = *state_;
    if (s.failed == ERROR_SUCCESS) WriteAll(s.content.get(), bytes, s.failed);
    if (s.failed != ERROR_SUCCESS) throw ErrorOf(s.path, s.failed);
    s.size += static_cast<long long>(bytes.size());
}

void FileReplacement::Commit() {
    State& s = *state_;
    if (s.committed) return;
    if (s.failed != ERROR_SUCCESS) throw ErrorOf(s.path, s.failed);
    if (s.temporary.empty()) {
        const DWORD error = OverwriteInPlace(s.content.get(), s.size, s.wideTarget);
        if (error != ERROR_SUCCESS) {
            s.failed = error;
            throw ErrorOf(s.path, error);
        }
        s.content.Reset(INVALID_HANDLE_VALUE); // the waiting copy goes with its handle
    } else {
        const DWORD error = MoveIntoPlace(s.content, s.temporary, s.wideTarget, s.attributes);
        if (error != ERROR_SUCCESS) {
            s.temporary.clear(); // removed already: the name may be another's by now
            s.failed = error;
            // Access denied may mean a program holds the file: then it says so.
            const bool inUse = ProblemOfReplacing(s.wideTarget, error) == FileProblem::InUse;
            throw ErrorOf(s.path, inUse ? ERROR_SHARING_VIOLATION : error);
        }
    }
    s.committed = true;
}

const std::string& FileReplacement::Target() const {
    return state_->target;
}

} // namespace quillan::platform
