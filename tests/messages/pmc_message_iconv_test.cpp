// The JIS codes of the message form against glibc's ISO-2022-JP, a converter outside our tables.
#include "quillan/cp932_text.h"
#include "quillan/pmc_message.h"

#include "iconv_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>

namespace quillan {
namespace {

using test_support::Iconv;

std::string Hex(unsigned value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

TEST(PmcMessageIconv, EveryJisX0208CharacterRoundTripsThroughTheForm) {
    int compared = 0;
    for (unsigned j1 = 0x21; j1 <= 0x7E; ++j1) {
        for (unsigned j2 = 0x21; j2 <= 0x7E; ++j2) {
            const std::string form = "@02" + Hex(j1 << 8 | j2, 4) + "01@";
            const MessageText ours = MessageFormToCp932(form);
            // glibc's Shift-JIS holds JIS X 0208 as ISO-2022-JP does, on the same Unicode.
            const std::optional<std::string> unicode = Iconv(
                "UTF-8", "ISO-2022-JP",
                std::string("\x1B$B") + static_cast<char>(j1) + static_cast<char>(j2) + "\x1B(B");
            if (!unicode) {
                // Beyond JIS X 0208 only NEC row 13 reads back, and it is flagged.
                if (ours.ok()) {
                    EXPECT_EQ(j1, 0x2Du) << form;
                    ASSERT_EQ(ours.problems.size(), 1u) << form;
                    EXPECT_EQ(ours.problems[0].kind, MessageProblemKind::OutsideJisX0208);
                }
                continue;
            }
            ASSERT_TRUE(ours.ok()) << form;
            EXPECT_TRUE(ours.problems.empty()) << form;
            EXPECT_EQ(std::optional(ours.cp932), Iconv("SHIFT_JIS", "UTF-8", *unicode)) << form;
            const MessageForm again = Cp932ToMessageForm(ours.cp932);
            EXPECT_TRUE(again.problems.empty()) << form;
            EXPECT_EQ(again.form, form);
            ++compared;
        }
    }
    EXPECT_EQ(compared, 6879); // the characters of JIS X 0208:1990
}

TEST(PmcMessageIconv, EveryHalfWidthKatakanaRoundTripsThroughTheForm) {
    for (unsigned b = 0xA1; b <= 0xDF; ++b) {
        const std::string form = "@" + Hex(b, 2) + "@";
        const MessageText ours = MessageFormToCp932(form);
        ASSERT_TRUE(ours.ok()) << form;
        // JIS X 0201 katakana, as ISO-2022-JP-3 takes it after ESC ( I.
        const std::optional<std::string> unicode =
            Iconv("UTF-8", "ISO-2022-JP-3",
                  std::string("\x1B(I") + static_cast<char>(b - 0x80) + "\x1B(B");
        ASSERT_TRUE(unicode) << form;
        EXPECT_EQ(Cp932ToUtf8(ours.cp932).text, *unicode) << form;
        EXPECT_EQ(Utf8ToMessageForm(*unicode).form, form);
    }
}

} // namespace
} // namespace quillan
