#include "quillan/code_texts.h"

#include <gtest/gtest.h>

#include <iconv.h>
#include <string>

namespace quillan {
namespace {

std::string Hex2(unsigned value) {
    constexpr char digits[] = "0123456789ABCDEF";
    return {digits[(value >> 4) & 15], digits[value & 15]};
}

// glibc's converters are the independent oracle: EUC-JP carries the JIS X 0208 code with the
// top bit of each byte set. Plain EUC-JP takes the JIS standard's Unicode mapping, so the few
// characters Windows maps elsewhere (～ − ‖ ¢ £ ¬) come out as JIS X 0212 or not at all and are
// passed over; EUC-JP-MS, Microsoft's variant, takes those too.
class SjisToJisOracle : public testing::TestWithParam<const char*> {};

TEST_P(SjisToJisOracle, MatchesIconvOnJisX0208Rows) {
    iconv_t cd = iconv_open(GetParam(), "CP932");
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
    int compared = 0;
    for (unsigned lead = 0x81; lead <= 0xEA; ++lead) {
        const bool jisRow = lead <= 0x84 || (lead >= 0x88 && lead <= 0x9F) || lead >= 0xE0;
        if (!jisRow) continue;
        for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
            if (trail == 0x7F) continue;
            char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            char out[8];
            char* inPtr = in;
            char* outPtr = out;
            std::size_t inLeft = 2, outLeft = sizeof out;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1))
                continue;
            const bool jisX0208 = outPtr - out == 2 && static_cast<unsigned char>(out[0]) >= 0xA1 &&
                                  static_cast<unsigned char>(out[1]) >= 0xA1;
            if (!jisX0208) continue;
            const unsigned e1 = static_cast<unsigned char>(out[0]) & 0x7F;
            const unsigned e2 = static_cast<unsigned char>(out[1]) & 0x7F;
            const TCodeTexts codes = ConvertToCodes(std::string_view(in, 2));
            ASSERT_EQ(codes.Jis, Hex2(e1) + Hex2(e2) + " ") << std::hex << lead << ' ' << trail;
            ASSERT_EQ(codes.Fanuc, Hex2(e1 + 0x40) + Hex2(e2) + " ")
                << std::hex << lead << ' ' << trail;
            ++compared;
        }
    }
    iconv_close(cd);
    EXPECT_GT(compared, 6800); // JIS X 0208 holds 6879 characters
}

INSTANTIATE_TEST_SUITE_P(Iconv, SjisToJisOracle, testing::Values("EUC-JP", "EUC-JP-MS"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param) == "EUC-JP" ? "EucJp" : "EucJpMs";
                         });

} // namespace
} // namespace quillan
