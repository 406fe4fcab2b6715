// The program's icon (the resource MAINICON) at the system's large or small icon size, for the
// classes of its windows; shared, so never destroyed.
#pragma once

#include <windows.h>

namespace quillan::win32 {

inline HICON ProgramIcon(HINSTANCE instance, bool small) {
    return static_cast<HICON>(LoadImageW(
        instance, L"MAINICON", IMAGE_ICON, GetSystemMetrics(small ? SM_CXSMICON : SM_CXICON),
        GetSystemMetrics(small ? SM_CYSMICON : SM_CYICON), LR_DEFAULTCOLOR | LR_SHARED));
}

} // namespace quillan::win32
