// Decoding and the JIS X 0208 check against glibc's own converters, an oracle independent of
// the project's tables.
#include "quillan/char_info.h"
#include "quillan/code_texts.h"
#include "quillan/cp932_text.h"
#include "quillan/decode_codes.h"

#include <gtest/gtest.h>

#include <iconv.h>
#include <optional>

namespace quillan {
namespace {

// The UTF-8 text of `bytes` as glibc's converter `from` reads it, or nothing if it refuses.
std::optional<std::string> IconvToUtf8(const char* from, std::string bytes) {
    const iconv_t cd = iconv_open("UTF-8", from);
    EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1)) << from;
    std::string out(64, '\0');
    char* in = bytes.data();
    std::size_t inLeft = bytes.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    const std::size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    const bool flushed =
        iconv(cd, nullptr, nullptr, &outPtr, &outLeft) != static_cast<std::size_t>(-1);
    iconv_close(cd);
    if (result == static_cast<std::size_t>(-1) || inLeft != 0 || !flushed) return std::nullopt;
    out.resize(out.size() - outLeft);
    return out;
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
