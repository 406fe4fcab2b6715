// Columns of places in UTF-8 text, counted on from the place asked for before, so that a text
// full of problems costs time in step with its length.
#pragma once

#include "quillan/cp932_text.h"

#include <cstddef>
#include <string_view>

namespace quillan {

class Utf8Columns {
public:
    explicit Utf8Columns(std::string_view text) : text_(text) {}

    // The column, from 1, of the character at byte `offset`; a place before the last one asked
    // for is counted again from the start.
    std::size_t At(std::size_t offset) {
        if (offset < countedTo_) countedTo_ = counted_ = 0;
        counted_ += Utf8CharCount(text_.substr(countedTo_), offset - countedTo_);
        countedTo_ = offset;
        return counted_ + 1;
    }

private:
    std::string_view text_;
    std::size_t countedTo_ = 0;
    std::size_t counted_ = 0;
};

} // namespace quillan
