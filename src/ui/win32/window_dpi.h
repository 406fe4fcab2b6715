// The dpi of a window and the frame around a client area at a dpi. Windows 10 1607 and later
// answer per monitor; older systems are asked through their system-wide dpi, so the program
// still starts there.
#pragma once

#include <windows.h>

namespace quillan::win32 {

UINT WindowDpi(HWND window);

// The outer size of a window whose client area is `clientWidth` x `clientHeight`.
SIZE FrameSizeForClient(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, bool menu,
                        UINT dpi);

// The windows' font at `dpi`: the design's window face (kWindowFace), 12 pixels at 96 dpi. Null
// when the system makes none; the caller deletes it.
HFONT CreateWindowFont(UINT dpi);

} // namespace quillan::win32
