/*
 * Converts UTF-8 text to code page 932 and appends a message, with its column, for each problem
 * that makes the text unusable.
 */
#include "cp932_input.h"

#include "codes_tool.h"
#include "problem_messages.h"

#include "quillan/utf8_columns.h"

namespace quillan::cli {

bool Cp932Input::ReadUtf8(std::string_view text, std::string_view where) {
    converted_ = Utf8ToCp932(text);
    // A view into converted_, which the next conversion overwrites.
    bytes_ = converted_.bytes;
    Utf8Columns columns(text);
    bool usable = true;
    bool malformed = false;
    for (const TextProblem& problem : converted_.problems) {
        // Only unmappable characters can be replaced; malformed bytes still make the text
        // unusable.
        if (problem.kind == TextProblemKind::Unmappable && options_.replace) continue;
        usable = false;
        malformed |= problem.kind == TextProblemKind::Malformed;
        AppendTextProblem(messages_.Buffer(), where, columns.At(problem.offset), problem,
                          text.substr(problem.offset, problem.length), &profile_);
        messages_.FlushIfLarge();
    }
    // A file saved by a Japanese Windows program is code page 932 more often than not.
    if (malformed && !hintedCp932_ && Cp932ToUtf8(text).ok()) {
        // Set before the message, so later texts skip the trial conversion too.
        hintedCp932_ = true;
        messages_.Buffer().append(kProgram).append(
            ": the input reads as code page 932 (Shift-JIS): use -e cp932\n");
    }
    return usable;
}

} // namespace quillan::cli
