// A second start brings the running copy's window to the front before it leaves, so that a
// window hidden behind others or minimised does not look like a program that is dead.
#pragma once

#include <windows.h>

#include <string_view>

namespace quillan::win32 {

// The main window (class TForm1) of another process of this session whose program has the
// guard name `guardName`; null when there is none. Other programs' windows of that class, and
// copies under other names, are not it.
HWND FindRunningCopyWindow(std::wstring_view guardName);

// Restores that window when it is minimised and brings it to the front, waiting a moment for a
// copy that holds the guard but shows no window yet; false when none came.
bool BringRunningCopyToFront(std::wstring_view guardName);

} // namespace quillan::win32
