// The input box's rule, as an edit box on a code page 932 system keeps it: each character that
// code page 932 cannot hold becomes "?" as it comes in, typed, pasted or set. Only what comes in
// is looked at, so the rest of the text, the undo step and the view stay as they were, however
// long the text.
#pragma once

#include "quillan/ui/incoming_text.h"

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>

namespace quillan::win32 {

struct Cp932Input {
    std::wstring text; // up to its first line break, each character code page 932 lacks as "?"
    std::string note;  // which characters went (UTF-8); empty when none did
};

Cp932Input FitCp932Input(std::wstring_view text);

// Told of each piece of incoming text as it was fitted, before it goes in: the box still holds
// what it held.
using Cp932CameIn = std::function<void(const ui::IncomingText& fitted)>;

// Puts the rule on `edit`, one of the program's edit boxes (long_edit.h), for as long as it
// lives.
void KeepCp932Input(HWND edit, Cp932CameIn cameIn = {});

} // namespace quillan::win32
