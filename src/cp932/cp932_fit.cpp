#include "quillan/cp932_fit.h"

#include "quillan/cp932_text.h"

namespace quillan {

Cp932FittedText FitUtf16ToCp932(std::u16string_view text, std::size_t caret) {
    const Cp932Bytes converted = Utf16ToCp932(text);
    if (converted.ok()) return {std::u16string(text), caret, false};

    std::u16string fitted;
    fitted.reserve(text.size());
    std::size_t copied = 0;
    std::size_t newCaret = caret;
    for (const TextProblem& problem : converted.problems) {
        fitted.append(text.substr(copied, problem.offset - copied));
        fitted.push_back(static_cast<char16_t>(kCp932Replacement));
        // A surrogate pair before the caret now takes one unit.
        if (problem.offset + problem.length <= caret) newCaret -= problem.length - 1;
        copied = problem.offset + problem.length;
    }
    fitted.append(text.substr(copied));
    return {std::move(fitted), newCaret, true};
}

} // namespace quillan
