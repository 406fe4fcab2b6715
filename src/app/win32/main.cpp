// Quillan's Windows entry point: one copy per executable name, the main window, the message
// loop. The exit code is always 0.
#include "error_box.h"
#include "instance_mutex.h"
#include "main_window.h"
#include "running_copy.h"

#include "quillan/error.h"
#include "quillan/wide_text.h"

#include <windows.h>

#include <string>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    // The guard comes first, so that a second copy leaves before it shows anything; it brings
    // the running copy's window to the front instead.
    const std::wstring guardName = quillan::win32::GuardName(quillan::platform::ProgramPathWide());
    const quillan::win32::InstanceMutex guard(guardName);
    if (guard.AnotherCopyRuns()) {
        quillan::win32::BringRunningCopyToFront(guardName);
        return 0;
    }

    quillan::SetExceptionDisplay(quillan::win32::ShowErrorBox);
    try {
        quillan::win32::TForm1 form(instance);
        form.Show(showCommand);
        MSG message;
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            if (form.HandleDialogKeys(message)) continue;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    } catch (...) {
        quillan::ShowCurrentException();
    }
    return 0;
}
