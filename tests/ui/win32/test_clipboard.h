// The clipboard's text for the window tests, as CF_UNICODETEXT.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>

namespace quillan::win32 {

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
    const HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    std::copy_n(text.c_str(), text.size() + 1, static_cast<wchar_t*>(GlobalLock(data)));
    GlobalUnlock(data);
    SetClipboardData(CF_UNICODETEXT, data);
    CloseClipboard();
}

// Another program's hold on the clipboard, as clipboard managers and remote desktop take it: a
// thread of its own opens the clipboard and keeps it open until Release, or the end of scope.
class ClipboardHolder {
public:
    ClipboardHolder() {
        thread_ = std::thread([this] {
            opened_ = OpenClipboard(nullptr) != FALSE;
            SetEvent(ready_);
            WaitForSingleObject(release_, 30000);
            if (opened_) CloseClipboard();
        });
        WaitForSingleObject(ready_, INFINITE);
    }
    ~ClipboardHolder() { Release(); }
    ClipboardHolder(const ClipboardHolder&) = delete;
    ClipboardHolder& operator=(const ClipboardHolder&) = delete;

    bool Holds() const { return opened_; }
    // Lets go after `delayMs`, without waiting for it.
    void ReleaseAfter(DWORD delayMs) {
        releaser_ = std::thread([this, delayMs] {
            Sleep(delayMs);
            SetEvent(release_);
        });
    }
    void Release() {
        if (!release_) return;
        SetEvent(release_);
        if (releaser_.joinable()) releaser_.join();
        if (thread_.joinable()) thread_.join();
        CloseHandle(ready_);
        CloseHandle(release_);
        ready_ = release_ = nullptr;
    }

private:
    HANDLE ready_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE release_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    bool opened_ = false;
    std::thread thread_;
    std::thread releaser_;
};

} // namespace quillan::win32
