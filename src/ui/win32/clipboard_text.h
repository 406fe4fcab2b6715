// Text onto the clipboard as CF_UNICODETEXT.
#pragma once

#include <windows.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

namespace quillan::win32 {

// Clipboard managers, remote desktop and Office open the clipboard for a moment after every
// change: a first refusal is common, so the open is tried again for about half a second.
inline bool OpenClipboardPatiently(HWND owner) {
    constexpr int kTries = 50;
    constexpr DWORD kPauseMs = 10;
    for (int i = 0; i < kTries; ++i) {
        if (OpenClipboard(owner)) return true;
        Sleep(kPauseMs);
    }
    return false;
}

// False when the clipboard still holds what it held before.
inline bool PutClipboardText(HWND owner, std::wstring_view text) {
    const HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    if (!data) return false;
    auto* chars = static_cast<wchar_t*>(GlobalLock(data));
    std::copy(text.begin(), text.end(), chars);
    chars[text.size()] = L'\0';
    GlobalUnlock(data);
    if (!OpenClipboardPatiently(owner)) {
        GlobalFree(data);
        return false;
    }
    const bool put = EmptyClipboard() && SetClipboardData(CF_UNICODETEXT, data) != nullptr;
    CloseClipboard();
    if (!put) GlobalFree(data);
    return put;
}

// The clipboard's text (CF_UNICODETEXT), empty when it holds none; nullopt when it could not be
// opened, so a paste says so instead of taking nothing.
inline std::optional<std::wstring> ReadClipboardText(HWND owner) {
    if (!OpenClipboardPatiently(owner)) return std::nullopt;
    std::wstring text;
    if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = chars;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

} // namespace quillan::win32
