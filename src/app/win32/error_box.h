// The message box that shows an exception escaped from an event handler.
#pragma once

#include <exception>

namespace quillan::win32 {

// The message with the full-stop rule, the application title "Quillan" as caption, a stop icon
// and one OK button, owned by the active window.
void ShowErrorBox(const std::exception& error);

} // namespace quillan::win32
