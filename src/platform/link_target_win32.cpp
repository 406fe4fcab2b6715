#include "link_target_win32.h"

#include "quillan/platform.h"
#include "quillan/wide_text.h"

#include "files_win32.h"
#include "reparse_tags_win32.h"

#include <windows.h>

#include <winioctl.h>

#include <cstddef>
#include <cstring>
#include <string>

namespace quillan::platform {

namespace {

constexpr int kMostLinks = 32;
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// A symbolic link's reparse data as the system documents it; REPARSE_DATA_BUFFER itself is in
// the driver kit's headers.
struct SymbolicLinkData {
    DWORD tag;
    WORD dataLength;
    WORD reserved;
    WORD substituteOffset;
    WORD substituteLength;
    WORD printOffset;
    WORD printLength;
    DWORD flags;
    wchar_t names[1];
};
constexpr DWORD kRelativeLink = 1; // SYMLINK_FLAG_RELATIVE

// The name a symbolic link holds, relative to the link's folder where `relative` says so; empty
// where it cannot be read.
std::wstring LinkText(HANDLE link, bool& relative) {
    alignas(SymbolicLinkData) unsigned char buffer[MAXIMUM_REPARSE_DATA_BUFFER_SIZE];
    DWORD got = 0;
    if (!DeviceIoControl(link, FSCTL_GET_REPARSE_POINT, nullptr, 0, buffer, sizeof buffer, &got,
                         nullptr))
        return {};
    constexpr std::size_t kNames = offsetof(SymbolicLinkData, names);
    SymbolicLinkData data{};
    if (got < kNames) return {};
    std::memcpy(&data, buffer, kNames);
    if (data.tag != IO_REPARSE_TAG_SYMLINK) return {};
    const auto name = [&](WORD offset, WORD length) {
        if (kNames + offset + length > got) return std::wstring();
        std::wstring text(length / sizeof(wchar_t), L'\0');
        std::memcpy(text.data(), buffer + kNames + offset, text.size() * sizeof(wchar_t));
        return text;
    };
    relative = (data.flags & kRelativeLink) != 0;
    // The print name is the one the user gave; the substitute name is the system's (\??\C:\...).
    std::wstring text = name(data.printOffset, data.printLength);
    if (text.empty()) {
        text = name(data.substituteOffset, data.substituteLength);
        if (text.starts_with(L"\\??\\")) text.erase(0, 4);
    }
    return text;
}

// The path the system gives an open file, without the \\?\ in front where the path is as good
// without it.
std::wstring FinalPath(HANDLE file) {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetFinalPathNameByHandleW(file, path.data(), static_cast<DWORD>(path.size()),
                                      FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (length == 0) return {};
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(length); // too small: the length asked for counts the terminator
    }
    if (path.starts_with(L"\\\\?\\UNC\\") && path.size() - 6 < MAX_PATH)
        return L"\\\\" + path.substr(8);
    if (path.starts_with(L"\\\\?\\") && path.size() - 4 < MAX_PATH && path.size() > 5 &&
        path[5] == L':')
        return path.substr(4);
    return path;
}

bool RedirectsName(HANDLE file) {
    FILE_ATTRIBUTE_TAG_INFO tag{};
    return GetFileInformationByHandleEx(file, FileAttributeTagInfo, &tag, sizeof tag) &&
           (tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) &&
           ReparseTagRedirectsName(tag.ReparseTag);
}

} // namespace

std::string FollowLinks(const std::string& path) {
    std::wstring at = WideFromUtf8(path);
    for (int hop = 0; hop < kMostLinks; ++hop) {
        Handle link(CreateFileW(at.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                                FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS,
                                nullptr));
        if (!link.valid() || !RedirectsName(link.get())) return Utf8FromWide(at);
        // A link that leads somewhere: the system knows where.
        Handle end(CreateFileW(at.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                               FILE_FLAG_BACKUP_SEMANTICS, nullptr));
        if (end.valid()) {
            const std::wstring final = FinalPath(end.get());
            return Utf8FromWide(final.empty() ? at : final);
        }
        // A link to nothing: the name it holds, one link at a time.
        bool relative = false;
        const std::wstring next = LinkText(link.get(), relative);
        if (next.empty()) return Utf8FromWide(at);
        if (!relative) {
            at = next;
            continue;
        }
        const std::wstring folder = WideFromUtf8(FolderOf(Utf8FromWide(at)));
        at = folder.empty() || folder.back() == L'\\' || folder.back() == L':'
                 ? folder + next
                 : folder + L"\\" + next;
    }
    throw FileError(Describe(path, "too many levels of symbolic links"), FileProblem::Link);
}

} // namespace quillan::platform
