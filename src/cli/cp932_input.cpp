#include "cp932_input.h"

#include "column_counter.h"
#include "problem_messages.h"

namespace quillan::cli {

bool Cp932Input::ReadUtf8(std::string_view text, std::string_view where) {
    converted_ = Utf8ToCp932(text);
    bytes_ = converted_.bytes;
    ColumnCounter columns(text);
    bool usable = true;
    for (const TextProblem& problem : converted_.problems) {
        if (problem.kind == TextProblemKind::Unmappable && options_.replace) continue;
        usable = false;
        AppendTextProblem(messages_.Buffer(), where, columns.ColumnAt(problem.offset), problem,
                          text.substr(problem.offset, problem.length));
        messages_.FlushIfLarge();
    }
    return usable;
}

} // namespace quillan::cli
