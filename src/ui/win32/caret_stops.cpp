/*
 * Finds where the caret may stand and where words begin and end in UTF-16 text. Every function
 * that takes a caret position to move from first brings it to a stop with CaretStopAtOrBefore,
 * which also cuts a position past the end down to the text's size. Words are runs of characters of
 * one kind by KindOf, so a change of script, as from kanji to hiragana, ends a word.
 */
#include "caret_stops.h"

#include "utf16_units.h"

#include <algorithm>

namespace quillan::win32 {

namespace {

enum class CharKind { Blank, Punctuation, Hiragana, Katakana, Kanji, Other };

CharKind KindOf(wchar_t c) {
    if (c == L' ' || c == L'\t' || c == 0x3000 || c == 0x00A0) return CharKind::Blank;
    // 0x3005 to 0x3007 also lie in the punctuation range 0x3001 to 0x303F below, so this test must
    // come before that one.
    if (c == 0x3005 || c == 0x3006 || c == 0x3007 || (c >= 0x3400 && c <= 0x4DBF) ||
        (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF))
        return CharKind::Kanji;
    if (c >= 0x3041 && c <= 0x309F) return CharKind::Hiragana;
    // Tested ahead of the katakana range, which contains it.
    if (c == 0x30FB) return CharKind::Punctuation; // the middle dot between katakana words
    if ((c >= 0x30A0 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) ||
        (c >= 0xFF66 && c <= 0xFF9F))
        return CharKind::Katakana;
    if ((c >= 0x21 && c <= 0x2F) || (c >= 0x3A && c <= 0x40) || (c >= 0x5B && c <= 0x60) ||
        (c >= 0x7B && c <= 0x7E) || (c >= 0x3001 && c <= 0x303F) || (c >= 0xFF01 && c <= 0xFF0F) ||
        (c >= 0xFF1A && c <= 0xFF20) || (c >= 0xFF3B && c <= 0xFF40) ||
        (c >= 0xFF5B && c <= 0xFF65) || (c >= 0x2010 && c <= 0x206F))
        return CharKind::Punctuation;
    return CharKind::Other; // letters, digits, surrogate pairs and the rest
}

} // namespace

bool IsCaretStop(std::wstring_view text, std::size_t pos) {
    // Both ends are settled first, which keeps the two indexes below within the text. Only a
    // position between the halves of a pair is refused; a lone surrogate has stops on both sides.
    return pos == 0 || pos >= text.size() ||
           !(IsHighSurrogate(text[pos - 1]) && IsLowSurrogate(text[pos]));
}

std::size_t CaretStopAtOrBefore(std::wstring_view text, std::size_t pos) {
    pos = std::min(pos, text.size());
    // One step back is enough: the unit before is then a high surrogate, so no pair can be split
    // there.
    return IsCaretStop(text, pos) ? pos : pos - 1;
}

std::size_t NextCaretStop(std::wstring_view text, std::size_t pos) {
    pos = CaretStopAtOrBefore(text, pos);
    if (pos == text.size()) return pos;
    ++pos;
    // With units a, high, low, b: from 1 the step lands on 2, inside the pair, and goes on to 3.
    return IsCaretStop(text, pos) ? pos : pos + 1;
}

std::size_t PreviousCaretStop(std::wstring_view text, std::size_t pos) {
    pos = CaretStopAtOrBefore(text, pos);
    if (pos == 0) return 0;
    --pos;
    return IsCaretStop(text, pos) ? pos : pos - 1;
}

std::size_t NextWordStart(std::wstring_view text, std::size_t pos) {
    pos = CaretStopAtOrBefore(text, pos);
    // Passes the rest of the current run, then the blanks after it: in "ab  cd" 0 goes to 2 and
    // then to 4. From a blank only the second loop moves. Both halves of a pair are of kind Other,
    // so a run never ends inside one.
    if (pos < text.size() && KindOf(text[pos]) != CharKind::Blank) {
        const CharKind kind = KindOf(text[pos]);
        while (pos < text.size() && KindOf(text[pos]) == kind)
            ++pos;
    }
    while (pos < text.size() && KindOf(text[pos]) == CharKind::Blank)
        ++pos;
    return pos;
}

std::size_t PreviousWordStart(std::wstring_view text, std::size_t pos) {
    pos = CaretStopAtOrBefore(text, pos);
    // The reverse order, blanks first and then the run: in "ab  cd" 4 goes back to 2 and then to
    // 0.
    while (pos > 0 && KindOf(text[pos - 1]) == CharKind::Blank)
        --pos;
    if (pos > 0) {
        const CharKind kind = KindOf(text[pos - 1]);
        while (pos > 0 && KindOf(text[pos - 1]) == kind)
            --pos;
    }
    return pos;
}

TextSpan WordAt(std::wstring_view text, std::size_t pos) {
    pos = CaretStopAtOrBefore(text, pos);
    if (pos == text.size()) {
        if (pos == 0) return {0, 0};
        pos = PreviousCaretStop(text, pos); // past the end: the last word
    }
    // On a blank the span is the run of blanks: position 2 in "ab  cd" gives {2, 4}.
    const CharKind kind = KindOf(text[pos]);
    std::size_t start = pos;
    while (start > 0 && KindOf(text[start - 1]) == kind)
        --start;
    std::size_t end = pos;
    while (end < text.size() && KindOf(text[end]) == kind)
        ++end;
    return {start, end};
}

} // namespace quillan::win32
