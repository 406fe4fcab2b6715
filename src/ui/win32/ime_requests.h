// What the edit box tells an input method that asks (WM_IME_REQUEST): the text around the
// selection for re-conversion and for the document feed that lets it guess from context. A text
// of millions of characters is never handed over whole.
#pragma once

#include <windows.h>

#include <imm.h>

#include <cstddef>
#include <string_view>

namespace quillan::win32 {

// How far on either side of the selection an input method sees: a sentence or two.
inline constexpr std::size_t kImeContextReach = 256;

struct TextWindow {
    std::size_t start;
    std::size_t end;
};

// [low, high) and up to `reach` characters on either side of it, never half a surrogate pair.
TextWindow ImeContextWindow(std::wstring_view text, std::size_t low, std::size_t high,
                            std::size_t reach = kImeContextReach);

// The size of a RECONVERTSTRING holding `document`; when `out` is given and that large (by
// its dwSize), fills it with the composition and the target both at
// [compStart, compStart + compLength) of `document`.
std::size_t WriteReconvertString(RECONVERTSTRING* out, std::wstring_view document,
                                 std::size_t compStart, std::size_t compLength);

} // namespace quillan::win32
