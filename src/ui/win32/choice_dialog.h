// A small modal choice among fixed items over a window: a prompt, the items in a drop-down list,
// OK and キャンセル. Enter is OK; Escape and the close box cancel. The owner is disabled while
// the choice shows, as under a modal dialog, and the choice runs its own message loop.
#pragma once

#include <windows.h>

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quillan::win32 {

// The choice's window class and its controls' ids, by which a test finds them. Above IDOK and
// IDCANCEL, which Enter and Escape send.
inline constexpr wchar_t kChoiceClassName[] = L"QuillanChoice";
enum ChoiceControlId : int { kChoicePromptId = 100, kChoiceListId, kChoiceOkId, kChoiceCancelId };

struct ChoiceArgs {
    std::string_view title{}; // UTF-8, as the texts below
    std::string_view prompt{};
    std::span<const std::string> items{};
    std::size_t current = 0; // selected when the choice opens
};

// Shows the choice over `owner` until the user closes it: the item selected at OK, nothing when
// they cancelled. Throws quillan::Error when the window cannot be made.
std::optional<std::size_t> AskChoice(HINSTANCE instance, HWND owner, const ChoiceArgs& args);

} // namespace quillan::win32
