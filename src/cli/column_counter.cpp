#include "column_counter.h"

#include "quillan/cp932_text.h"

namespace quillan::cli {

std::size_t ColumnCounter::ColumnAt(std::size_t offset) {
    if (offset < countedTo_) countedTo_ = counted_ = 0; // out of order: count from the start
    counted_ += Utf8CharCount(text_.substr(countedTo_), offset - countedTo_);
    countedTo_ = offset;
    return counted_ + 1;
}

} // namespace quillan::cli
