// Text onto the clipboard as CF_UNICODETEXT.
#pragma once

#include <windows.h>

#include <algorithm>
#include <string_view>

namespace quillan::win32 {

inline bool PutClipboardText(HWND owner, std::wstring_view text) {
    const HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    if (!data) return false;
    auto* chars = static_cast<wchar_t*>(GlobalLock(data));
    std::copy(text.begin(), text.end(), chars);
    chars[text.size()] = L'\0';
    GlobalUnlock(data);
    if (!OpenClipboard(owner)) {
        GlobalFree(data);
        return false;
    }
    EmptyClipboard();
    const bool put = SetClipboardData(CF_UNICODETEXT, data) != nullptr;
    CloseClipboard();
    if (!put) GlobalFree(data);
    return put;
}

} // namespace quillan::win32
