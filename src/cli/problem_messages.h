// The messages that name what is wrong in one input text.
#pragma once

#include "quillan/cp932_text.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace quillan::cli {

class ProblemMessages {
public:
    // `where` names the text in messages: "line 3", "argument 2".
    ProblemMessages(std::string_view where, std::string_view text) : where_(where), text_(text) {}

    // Appends "quillan-codes: line 3, column 5: U+1F600 "😀" is not in code page 932\n" or
    // "... invalid UTF-8 byte FF\n". The converter reports problems in the order they stand in
    // the text, so each column is counted on from the one before: a line full of problems
    // costs time in step with its length.
    void Describe(const TextProblem& problem, std::string& messages);

private:
    std::size_t ColumnAt(std::size_t offset);

    std::string_view where_;
    std::string_view text_;
    std::size_t countedTo_ = 0; // offset up to which characters are counted
    std::size_t counted_ = 0;   // characters before countedTo_
};

} // namespace quillan::cli
