// The clipboard's text for the window tests, as CF_UNICODETEXT.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace quillan::win32 {

// Reads and replaces the clipboard's text, opening and closing it within each call so that the
// window under test can use it in between. A clipboard that cannot be opened reads as a marker
// text, one without text as an empty string.
inline std::wstring ClipboardText() {
    std::wstring text;
    if (!OpenClipboard(nullptr)) return L"<no clipboard>";
    if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = chars;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

inline void SetClipboardText(const std::wstring& text) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    // Room for the terminating zero, which CF_UNICODETEXT needs: two characters take 6 bytes.
    const HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    std::copy_n(text.c_str(), text.size() + 1, static_cast<wchar_t*>(GlobalLock(data)));
    GlobalUnlock(data);
    // On success the system owns the memory, so it is not freed here.
    SetClipboardData(CF_UNICODETEXT, data);
    CloseClipboard();
}

} // namespace quillan::win32
