// Where the caret of a one-line box may stand and where its word moves go. Positions count
// UTF-16 units; the caret never stands inside a surrogate pair. Every function looks only at
// the characters next to the position, or at the word it stands in.
#pragma once

#include <cstddef>
#include <string_view>

namespace quillan::win32 {

// False only between the two halves of a surrogate pair.
bool IsCaretStop(std::wstring_view text, std::size_t pos);
// `pos` clamped to the text, then moved back to the start of the pair it splits.
std::size_t CaretStopAtOrBefore(std::wstring_view text, std::size_t pos);

// One character on or back: a surrogate pair counts as one.
std::size_t NextCaretStop(std::wstring_view text, std::size_t pos);
std::size_t PreviousCaretStop(std::wstring_view text, std::size_t pos);

// Ctrl+Right and Ctrl+Left: the start of the next word, or of this (or the previous) one. A word
// is a run of one kind of character (kanji, hiragana, katakana, punctuation, or letters and
// digits), and the blanks after a word belong to it, so "82A0 41" stops at 0 and 5.
std::size_t NextWordStart(std::wstring_view text, std::size_t pos);
std::size_t PreviousWordStart(std::wstring_view text, std::size_t pos);

// What a double click on the character at `pos` selects: its word without the blanks after it,
// or the run of blanks it stands in.
struct TextSpan {
    std::size_t start;
    std::size_t end;

    friend bool operator==(const TextSpan&, const TextSpan&) = default;
};
TextSpan WordAt(std::wstring_view text, std::size_t pos);

} // namespace quillan::win32
