// An edit box's context menu: the items a Japanese Windows shows in one, each greyed when it
// cannot be done now, and the chosen one sent to the box as the message EDIT takes for it.
#pragma once

#include <windows.h>

namespace quillan::win32 {

struct EditMenuItems {
    bool undo = false;
    bool cut = false;
    bool copy = false;
    bool paste = false;
    bool clear = false;
    bool selectAll = false;
};

// Shows the menu at `at` on the screen and waits for the choice; `box` may be gone after it.
void ShowEditContextMenu(HWND box, POINT at, const EditMenuItems& enabled);

} // namespace quillan::win32
