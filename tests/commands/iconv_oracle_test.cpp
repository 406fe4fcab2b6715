// Decoding and the JIS X 0208 check against glibc's own converters, an oracle independent of
// the project's tables.
#include "quillan/char_info.h"
#include "quillan/code_texts.h"
#include "quillan/cp932_text.h"
#include "quillan/decode_codes.h"

#include "iconv_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

namespace quillan {
namespace {

// The UTF-8 text of `bytes` as glibc's converter `from` reads it, or nothing if it refuses.
std::optional<std::string> IconvToUtf8(const char* from, std::string bytes) {
    return test_support::Iconv("UTF-8", from, std::move(bytes));
}

TEST(IconvOracle, EveryCharacterDecodesBackToTheSameTextThroughEachRow) {
    int compared = 0;
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (!IsLeadByte(static_cast<std::uint8_t>(lead))) continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            const std::string bytes = {static_cast<char>(lead), static_cast<char>(trail)};
            const std::optional<std::string> oracle = IconvToUtf8("CP932", bytes);
            const TCodeTexts codes = ConvertToCodes(bytes);
            for (const auto& [row, text] :
                 {std::pair{CodeRow::ShiftJis, codes.ShiftJis}, std::pair{CodeRow::Jis, codes.Jis},
                  std::pair{CodeRow::Fanuc, codes.Fanuc}}) {
                const DecodedRow decoded = DecodeCodeRow(row, text);
                if (!oracle) {
                    // A trail byte 7F gives the JIS code of trail 80: only its Shift-JIS row is
                    // its own.
                    if (trail != 0x7F || row == CodeRow::ShiftJis) {
                        EXPECT_FALSE(decoded.ok()) << text;
                    }
                    continue;
                }
                ASSERT_TRUE(decoded.ok()) << text;
                EXPECT_EQ(Cp932ToUtf8(decoded.bytes).text, *oracle) << text;
                ++compared;
            }
        }
    }
    EXPECT_GT(compared, 3 * 7000);
}

TEST(IconvOracle, FanucCanShowExactlyTheJisX0208Characters) {
    // glibc's ISO-2022-JP decoder accepts exactly the JIS X 0208 positions after ESC $ B.
    int inside = 0;
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (!IsLeadByte(static_cast<std::uint8_t>(lead))) continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            if (trail == 0x7F) continue;
            const std::string bytes = {static_cast<char>(lead), static_cast<char>(trail)};
            if (!Cp932ToUtf8(bytes).ok()) continue;
            const CharInfo info = DescribeCharacters(bytes).at(0);
            const JisPair jis =
                SjisToJis(static_cast<std::uint8_t>(lead), static_cast<std::uint8_t>(trail));
            const bool jisX0208 =
                jis.j1 < 0x80 &&
                IconvToUtf8("ISO-2022-JP", std::string("\x1B$B") + static_cast<char>(jis.j1) +
                                               static_cast<char>(jis.j2))
                    .has_value();
            EXPECT_EQ(FanucCanShow(info.set), jisX0208)
                << info.sjis << " " << CharSetName(info.set);
            inside += jisX0208;
        }
    }
    EXPECT_GT(inside, 6800);
}

} // namespace
} // namespace quillan
