// "line N" for the line being read, counted up in place: a line costs a digit or two of work for
// a name it rarely needs, not a conversion and a copy.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace quillan::cli {

class LineName {
public:
    // The name of the next line; the first call gives "line 1".
    std::string_view Next() {
        std::size_t at = kEnd;
        // Carry through the nines; a new leading digit when all were nines.
        while (at > start_ && text_[at - 1] == '9')
            text_[--at] = '0';
        if (at > start_) {
            ++text_[at - 1];
        } else {
            text_[--start_] = '1';
            std::copy(kPrefix.begin(), kPrefix.end(), text_.begin() + (start_ - kPrefix.size()));
        }
        const std::size_t from = start_ - kPrefix.size();
        return {text_.data() + from, kEnd - from};
    }

private:
    static constexpr std::string_view kPrefix = "line ";
    static constexpr std::size_t kEnd = 32; // the prefix and the digits of any 64-bit count
    std::array<char, kEnd> text_{};
    std::size_t start_ = kEnd; // the first digit
};

} // namespace quillan::cli
