// The halves of a surrogate pair: a window's text comes one UTF-16 unit at a time, and a caret
// or a typed character must never split a pair.
#pragma once

namespace quillan::win32 {

inline bool IsHighSurrogate(wchar_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
inline bool IsLowSurrogate(wchar_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

} // namespace quillan::win32
