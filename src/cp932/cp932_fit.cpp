/*
 * Replaces what code page 932 cannot hold in UTF-16 text. Kana followed by combining marks are
 * composed first; then Utf16ToCp932 serves as a trial whose bytes are dropped, and its problem
 * list shows which pieces to swap for the replacement character.
 */
#include "quillan/cp932_fit.h"

#include "quillan/cp932_text.h"
#include "quillan/kana_marks.h"

namespace quillan {

namespace {

// Each kana with a combining sound mark after it as the one character code page 932 holds.
bool ComposeKanaMarks(std::u16string& text, std::size_t& caret) {
    bool changed = false;
    // Compacts in place: out never passes i, so no unit is overwritten before it is read.
    std::size_t out = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (out > 0 && IsKanaMark(text[i])) {
            if (const char16_t composed = ComposeKanaMark(text[out - 1], text[i])) {
                text[out - 1] = composed;
                if (i < caret) --caret;
                changed = true;
                continue;
            }
        }
        text[out++] = text[i];
    }
    text.resize(out);
    return changed;
}

} // namespace

Cp932FittedText FitUtf16ToCp932(std::u16string_view input, std::size_t caret) {
    std::u16string composed;
    bool changed = false;
    if (input.find_first_of(u"\u3099\u309A") != std::u16string_view::npos) {
        composed = input;
        changed = ComposeKanaMarks(composed, caret);
        if (changed) input = composed;
    }
    const std::u16string_view text = input;
    const Cp932Bytes converted = Utf16ToCp932(text);
    if (converted.ok()) return {std::u16string(text), caret, changed, {}, {}};
    std::vector<std::u16string> replaced;
    std::vector<std::size_t> at;

    std::u16string fitted;
    fitted.reserve(text.size());
    std::size_t copied = 0;
    // Kept apart from caret because problem offsets refer to the text before replacement and must
    // be compared with the unmoved caret: two surrogate pairs at 0 and 2 take caret 4 to 2.
    std::size_t newCaret = caret;
    for (const TextProblem& problem : converted.problems) {
        fitted.append(text.substr(copied, problem.offset - copied));
        // Positions count in the fitted text: a pair at 0 and a single unit at 3 are recorded as 0
        // and 2.
        at.push_back(fitted.size());
        fitted.push_back(static_cast<char16_t>(kCp932Replacement));
        replaced.emplace_back(text.substr(problem.offset, problem.length));
        // A surrogate pair before the caret now takes one unit.
        if (problem.offset + problem.length <= caret) newCaret -= problem.length - 1;
        copied = problem.offset + problem.length;
    }
    fitted.append(text.substr(copied));
    return {std::move(fitted), newCaret, true, std::move(replaced), std::move(at)};
}

} // namespace quillan
