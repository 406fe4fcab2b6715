// Columns of a line of UTF-8 text, for messages.
#pragma once

#include <cstddef>
#include <string_view>

namespace quillan::cli {

class ColumnCounter {
public:
    explicit ColumnCounter(std::string_view utf8) : text_(utf8) {}

    // The column, counted in characters from 1, of the character at byte `offset`. Problems are
    // found in the order they stand in the text, so each column is counted on from the one
    // before: a line full of problems costs time in step with its length.
    std::size_t ColumnAt(std::size_t offset);

private:
    std::string_view text_;
    std::size_t countedTo_ = 0; // offset up to which characters are counted
    std::size_t counted_ = 0;   // characters before countedTo_
};

} // namespace quillan::cli
