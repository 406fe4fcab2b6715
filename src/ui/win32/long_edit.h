// A one-line edit box for text of any length, in place of the system's EDIT class: it keeps the
// text as it is and measures and paints only the characters in view, so setting or reading a
// text of megabytes costs a copy and a repaint costs a screenful. It answers the EDIT messages
// and sends the EDIT notifications this program uses, with their meanings: text, selection,
// undo, the clipboard, read-only, limits, fonts, colours through WM_CTLCOLOREDIT, the keys,
// the mouse, the context menu and the input method. Screen readers see it through UI Automation
// (edit_automation.h).
#pragma once

#include <windows.h>

#include <uiautomationcore.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace quillan::win32 {

inline constexpr wchar_t kLongEditClassName[] = L"QuillanLongEdit";

// Registers the class for `instance`, once; throws quillan::Error when that fails.
void RegisterLongEditClass(HINSTANCE instance);

// WM_SETTEXT of ASCII text (a code row) without a wide copy of it first: a row of millions of
// characters goes straight into the box. Any other window gets SetWindowTextW.
void SetLongEditAsciiText(HWND box, std::string_view ascii);

// The box's text without a copy, valid until it changes; empty for any other window.
std::wstring_view LongEditText(HWND box);

// What text coming into the box from outside becomes: a typed character or an input method's
// result (a surrogate pair as one piece, half a pair on its own), a paste, WM_SETTEXT and
// EM_REPLACESEL pass through it before they go in. An undo puts back what was there as it was.
// Half a pair that is typed goes in only as the filter changes it.
using IncomingTextFilter = std::function<std::wstring(std::wstring_view)>;

// Puts `filter` on the box in place of any before it (an empty one takes it off); false for any
// other window.
bool SetLongEditIncomingFilter(HWND box, IncomingTextFilter filter);

// The box's UI Automation element, as WM_GETOBJECT hands it to the system, with a reference for
// the caller; null for any other window. Asking makes it.
IRawElementProviderSimple* LongEditAutomationElement(HWND box);
// Whether a client has asked for that element: until one does, the box makes and raises nothing.
bool LongEditServesAutomation(HWND box);

// Characters the box has measured and drawn since it was made (0 for any other window): what
// its layout and painting cost, for tests and benchmarks.
std::uint64_t LongEditCharactersTouched(HWND box);

} // namespace quillan::win32
