/*
 * Converts text by calling the system twice, once to measure and once to fill, and finds the
 * program's path by enlarging a buffer until it fits.
 */
#include "quillan/wide_text.h"

#include <windows.h>

#include <vector>

namespace quillan::platform {

std::wstring WideFromUtf8(std::string_view utf8) {
    if (utf8.empty()) return {};
    // The explicit length keeps a terminator out of the count. With flags 0, malformed bytes
    // become U+FFFD instead of failing.
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
    return wide;
}

std::string Utf8FromWide(std::wstring_view wide) {
    // The system call rejects a length of 0.
    if (wide.empty()) return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), size,
                        nullptr, nullptr);
    return utf8;
}

std::wstring ProgramPathWide() {
    // MAX_PATH first; a longer path (a long-path-aware system) gets a larger buffer.
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return {};
        // A cut path returns the full buffer size, so only a smaller length is whole.
        if (length < buffer.size()) return std::wstring(buffer.data(), length);
        // Doubling from 260 ends at 33280, beyond the longest path Windows allows.
        if (buffer.size() >= 32768) return {};
        buffer.resize(buffer.size() * 2);
    }
}

} // namespace quillan::platform
