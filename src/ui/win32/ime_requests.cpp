/*
 * Chooses the stretch of text around a selection and packs a text into the single block an input
 * method reads, header first and characters right behind it.
 */
#include "ime_requests.h"

#include "utf16_units.h"

#include <algorithm>

namespace quillan::win32 {

TextWindow ImeContextWindow(std::wstring_view text, std::size_t low, std::size_t high,
                            std::size_t reach) {
    // Compared before subtracting, as an unsigned difference would wrap near the start. In a text
    // of 1000, 300..310 with a reach of 256 gives 44..566.
    std::size_t start = low > reach ? low - reach : 0;
    std::size_t end = std::min(text.size(), high + reach);
    // A cut through a surrogate pair moves inwards, dropping the half.
    if (start > 0 && IsLowSurrogate(text[start])) ++start;
    if (end < text.size() && end > 0 && IsHighSurrogate(text[end - 1])) --end;
    return {start, end};
}

std::size_t WriteReconvertString(RECONVERTSTRING* out, std::wstring_view document,
                                 std::size_t compStart, std::size_t compLength) {
    // Counts the closing null too. Nothing is written unless the buffer holds all of this, so a
    // call with null just asks the size.
    const std::size_t size = sizeof(RECONVERTSTRING) + (document.size() + 1) * sizeof(wchar_t);
    if (!out || out->dwSize < size) return size;
    out->dwSize = static_cast<DWORD>(size);
    out->dwVersion = 0;
    out->dwStrLen = static_cast<DWORD>(document.size());
    out->dwStrOffset = sizeof(RECONVERTSTRING);
    // Offsets within the string are in bytes, lengths in characters.
    out->dwCompStrLen = out->dwTargetStrLen = static_cast<DWORD>(compLength);
    out->dwCompStrOffset = out->dwTargetStrOffset = static_cast<DWORD>(compStart * sizeof(wchar_t));
    auto* chars = reinterpret_cast<wchar_t*>(reinterpret_cast<BYTE*>(out) + out->dwStrOffset);
    std::copy(document.begin(), document.end(), chars);
    chars[document.size()] = L'\0';
    return size;
}

} // namespace quillan::win32
