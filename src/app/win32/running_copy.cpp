/*
 * Finds the running copy's main window by walking the top-level windows, then restores and
 * activates it. EnumWindows hands each window to Consider, which shares a Search with the caller
 * and ends the walk at the first match. The search is repeated up to 40 times, 50 ms apart.
 */
#include "running_copy.h"

#include "instance_mutex.h"

#include <iterator>
#include <string>

namespace quillan::win32 {

namespace {

constexpr wchar_t kFormClass[] = L"TForm1";

// Empty when the process cannot be opened or queried, which then matches no guard name but an
// empty one.
std::wstring ProgramPathOf(DWORD process) {
    const HANDLE handle = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process);
    if (!handle) return {};
    wchar_t path[MAX_PATH * 4];
    DWORD length = static_cast<DWORD>(std::size(path));
    // On entry `length` is the buffer's size, on return the characters written without the null.
    const bool known = QueryFullProcessImageNameW(handle, 0, path, &length);
    CloseHandle(handle);
    return known ? std::wstring(path, length) : std::wstring();
}

struct Search {
    std::wstring_view guardName;
    DWORD session;
    HWND found = nullptr;
};

BOOL CALLBACK Consider(HWND window, LPARAM parameter) {
    auto& search = *reinterpret_cast<Search*>(parameter);
    // A longer class name is cut to 15 characters, so it cannot pass for the six of "TForm1".
    wchar_t name[16] = {};
    if (!GetClassNameW(window, name, 16) || std::wstring_view(name) != kFormClass) return TRUE;
    DWORD process = 0;
    DWORD session = 0;
    GetWindowThreadProcessId(window, &process);
    // The process path comes last, so that a process is opened only when the cheaper tests have
    // passed.
    if (process == GetCurrentProcessId() || !ProcessIdToSessionId(process, &session) ||
        session != search.session || GuardName(ProgramPathOf(process)) != search.guardName)
        return TRUE;
    search.found = window;
    return FALSE;
}

} // namespace

HWND FindRunningCopyWindow(std::wstring_view guardName) {
    Search search{guardName, 0};
    if (!ProcessIdToSessionId(GetCurrentProcessId(), &search.session)) return nullptr;
    // The result is not tested: it is FALSE also when Consider stops at a match.
    EnumWindows(&Consider, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool BringRunningCopyToFront(std::wstring_view guardName) {
    constexpr int kTries = 40; // 2 s for a copy that is still making its window
    for (int i = 0; i < kTries; ++i) {
        if (const HWND window = FindRunningCopyWindow(guardName)) {
            // A start from the shell leaves this process the right to give the foreground away.
            DWORD process = 0;
            GetWindowThreadProcessId(window, &process);
            AllowSetForegroundWindow(process);
            ShowWindow(window, IsIconic(window) ? SW_RESTORE : SW_SHOW);
            SetForegroundWindow(window);
            return true;
        }
        Sleep(50);
    }
    return false;
}

} // namespace quillan::win32
