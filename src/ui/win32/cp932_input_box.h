// The input box's rules, as an edit box on a code page 932 system keeps them: a paste keeps the
// clipboard's first line, and each character that code page 932 cannot hold becomes "?" as it
// comes in, typed, pasted or set. Only what comes in is looked at, so the rest of the text, the
// undo step and the view stay as they were, however long the text.
#pragma once

#include <windows.h>

namespace quillan::win32 {

// Puts the rules on `edit`, an edit box that takes EDIT's messages, for as long as it lives.
void KeepCp932Input(HWND edit);

} // namespace quillan::win32
