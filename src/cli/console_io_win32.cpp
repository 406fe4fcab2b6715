#include "console_io.h"

#include "quillan/wide_text.h"

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <shellapi.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <io.h>
#include <system_error>
#include <utility>

namespace quillan::cli {

namespace {

// What a console stream keeps between calls.
struct StreamState {
    bool cp932 = false;
    std::string cutUtf8;       // written: the first bytes of a character whose rest comes next
    std::string ready;         // read: converted text that the caller has not taken yet
    wchar_t highSurrogate = 0; // read: the first half of a pair whose second half comes next
};

StreamState& State(int fd) {
    static StreamState states[3];
    return states[std::clamp(fd, 0, 2)];
}

HANDLE HandleOf(int fd) {
    return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

bool IsConsole(int fd) {
    DWORD mode = 0;
    const HANDLE handle = HandleOf(fd);
    return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
}

// A console shows text given as UTF-16 whatever its code page; bytes only in its code page.
bool IsUtf16Console(int fd) {
    return fd >= kStdin && fd <= kStderr && !State(fd).cp932 && IsConsole(fd);
}

// Where the last, unfinished character of UTF-8 text starts; text.size() when none is cut.
std::size_t CutCharacterStart(std::string_view text) {
    for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back) {
        const auto b = static_cast<unsigned char>(text[text.size() - back]);
        if (b < 0x80) break;
        if (b < 0xC0) continue; // a continuation byte: look further back
        const std::size_t length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
        return back < length ? text.size() - back : text.size();
    }
    return text.size();
}

bool WriteConsoleText(int fd, std::string_view text) {
    StreamState& state = State(fd);
    std::string utf8 = std::move(state.cutUtf8);
    utf8.append(text);
    const std::size_t cut = CutCharacterStart(utf8);
    state.cutUtf8 = utf8.substr(cut);
    const std::wstring converted = platform::WideFromUtf8(std::string_view(utf8).substr(0, cut));
    std::wstring_view wide = converted;
    // Older consoles fail on very long writes: pieces, never splitting a surrogate pair.
    constexpr std::size_t kPiece = 8192;
    while (!wide.empty()) {
        std::size_t size = std::min(wide.size(), kPiece);
        if (size < wide.size() && IS_HIGH_SURROGATE(wide[size - 1])) --size;
        DWORD written = 0;
        if (!WriteConsoleW(HandleOf(fd), wide.data(), static_cast<DWORD>(size), &written,
                           nullptr) ||
            written == 0) {
            errno = EIO;
            return false;
        }
        wide.remove_prefix(written);
    }
    return true;
}

// Refills state.ready from the console; false at the end of the input (Ctrl+Z).
bool ReadConsoleText(int fd, StreamState& state) {
    wchar_t wide[4096];
    std::size_t count = 0;
    if (state.highSurrogate) wide[count++] = std::exchange(state.highSurrogate, 0);
    DWORD got = 0;
    if (!ReadConsoleW(HandleOf(fd), wide + count, static_cast<DWORD>(std::size(wide) - count), &got,
                      nullptr)) {
        throw std::system_error(static_cast<int>(GetLastError()), std::system_category(),
                                "read error");
    }
    if (got == 0 || wide[count] == 0x1A) return false; // Ctrl+Z at the start of a line
    count += got;
    if (IS_HIGH_SURROGATE(wide[count - 1])) state.highSurrogate = wide[--count];
    state.ready = platform::Utf8FromWide(std::wstring_view(wide, count));
    return true;
}

} // namespace

std::vector<std::string> StartConsole(int argc, char** argv) {
    for (const int fd : {kStdin, kStdout, kStderr})
        _setmode(fd, _O_BINARY);
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide) return std::vector<std::string>(argv, argv + argc);
    std::vector<std::string> args;
    for (int i = 0; i < count; ++i)
        args.push_back(platform::Utf8FromWide(wide[i]));
    LocalFree(wide);
    return args;
}

std::size_t ReadSome(int fd, char* buffer, std::size_t size) {
    if (IsUtf16Console(fd)) {
        StreamState& state = State(fd);
        while (state.ready.empty()) {
            if (!ReadConsoleText(fd, state)) return 0;
        }
        const std::size_t taken = std::min(size, state.ready.size());
        std::memcpy(buffer, state.ready.data(), taken);
        state.ready.erase(0, taken);
        return taken;
    }
    const int got = _read(fd, buffer, static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX)));
    if (got < 0) throw std::system_error(errno, std::generic_category(), "read error");
    return static_cast<std::size_t>(got);
}

int OpenToRead(const std::string& path) {
    return _wopen(platform::WideFromUtf8(path).c_str(), _O_RDONLY | _O_BINARY);
}

void CloseFile(int fd) {
    _close(fd);
}

bool WriteAll(int fd, std::string_view text) {
    if (IsUtf16Console(fd)) return WriteConsoleText(fd, text);
    while (!text.empty()) {
        const unsigned size = static_cast<unsigned>(std::min<std::size_t>(text.size(), 1u << 30));
        const int put = _write(fd, text.data(), size);
        if (put == 0) errno = EIO;
        if (put <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
}

bool IsTerminal(int fd) {
    return IsConsole(fd);
}

void CarryCodePage932(int fd) {
    if (fd >= kStdin && fd <= kStderr) State(fd).cp932 = true;
}

} // namespace quillan::cli
