// The message as the error box shows it.
#include "quillan/error.h"

#include <gtest/gtest.h>

#include <utility>

namespace quillan {
namespace {

TEST(MessageWithFullStop, AddsOneAfterALastCharacterThatSortsAfterIt) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"abc", "abc."},
        {"Done.", "Done."},
        {"Stop!", "Stop!"},
        {"ends in -", "ends in -"},
        {"1 + 1", "1 + 1."},
        {"path/", "path/."},
        // Beyond ASCII every byte sorts after ".": kana, kanji, a character of four bytes.
        {"C:\\Tools\\conv.INI に書き込めません", "C:\\Tools\\conv.INI に書き込めません."},
        {"ｱ", "ｱ."},
        {"😀", "😀."},
    };
    for (const auto& [message, shown] : cases) {
        EXPECT_EQ(MessageWithFullStop(message), shown) << message;
    }
}

} // namespace
} // namespace quillan
