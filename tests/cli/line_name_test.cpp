#include "line_name.h"

#include <gtest/gtest.h>

#include <string>

namespace quillan::cli {
namespace {

// Every count up to a million, through each carry into a new digit, against the library's
// own conversion.
TEST(LineName, CountsLikeDecimalNumbers) {
    LineName name;
    for (unsigned number = 1; number <= 1'000'000; ++number) {
        const std::string expected = "line " + std::to_string(number);
        ASSERT_EQ(name.Next(), expected);
    }
}

} // namespace
} // namespace quillan::cli
