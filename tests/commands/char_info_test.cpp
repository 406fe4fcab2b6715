// What each character is: codes, row and cell, set.
#include "quillan/char_info.h"

#include <gtest/gtest.h>

namespace quillan {
namespace {

// The rows follow one chain of codes. For あ, JIS 2422 gives row 04 and cell 02 by taking 20 hex
// from each byte, and the FANUC code 6422 by adding 4000 hex. For ⅰ, JIS F321 lies past row 94, so
// it has no row and cell, and the same addition gives the five digits 13321. One-byte codes are
// the same in all three columns.
TEST(DescribeCharacters, GivesEveryColumnOfTheTable) {
    const struct {
        const char* bytes;
        const char* text;
        const char* codePoint;
        const char* sjis;
        const char* jis;
        const char* kuten; // "" for none
        const char* fanuc;
        CharSet set;
    } cases[] = {
        {"A", "A", "U+0041", "41", "41", "", "41", CharSet::Ascii},
        {"\xB1", "ｱ", "U+FF71", "B1", "B1", "", "B1", CharSet::JisX0201Katakana},
        {"\x82\xA0", "あ", "U+3042", "82A0", "2422", "04-02", "6422", CharSet::JisX0208NonKanji},
        {"\x81\x40", "　", "U+3000", "8140", "2121", "01-01", "6121", CharSet::JisX0208NonKanji},
        {"\x88\x9F", "亜", "U+4E9C", "889F", "3021", "16-01", "7021", CharSet::JisX0208Level1},
        {"\x98\x9F", "弌", "U+5F0C", "989F", "5021", "48-01", "9021", CharSet::JisX0208Level2},
        {"\x87\x40", "①", "U+2460", "8740", "2D21", "13-01", "6D21", CharSet::NecRow13},
        {"\xED\x40", "纊", "U+7E8A", "ED40", "7921", "89-01", "B921", CharSet::NecIbmExtension},
        {"\xFA\x40", "ⅰ", "U+2170", "FA40", "F321", "", "13321", CharSet::IbmExtension},
        {"\xFB\xFC", "髙", "U+9AD9", "FBFC", "F67E", "", "1367E", CharSet::IbmExtension},
        {"\xF0\x40", "\xEE\x80\x80", "U+E000", "F040", "DF21", "", "11F21", CharSet::UserDefined},
    };
    for (const auto& c : cases) {
        const std::vector<CharInfo> chars = DescribeCharacters(c.bytes);
        // The assertion ends the test on a wrong count, because chars[0] below must not be read
        // from an empty vector.
        ASSERT_EQ(chars.size(), 1u) << c.text;
        const CharInfo& info = chars[0];
        EXPECT_EQ(info.text, c.text);
        EXPECT_EQ(FormatCodePoint(info.codePoint), c.codePoint) << c.text;
        EXPECT_EQ(info.sjis, c.sjis) << c.text;
        EXPECT_EQ(info.jis, c.jis) << c.text;
        EXPECT_EQ(info.kuten ? FormatKuten(*info.kuten) : "", c.kuten) << c.text;
        EXPECT_EQ(info.fanuc, c.fanuc) << c.text;
        EXPECT_EQ(info.set, c.set) << c.text;
        // This comparison depends on the order in which CharSet declares its values: the sets a
        // control can show must come up to JisX0208Level2 and the others after it. A new set put
        // in the wrong place makes this line fail.
        EXPECT_EQ(FanucCanShow(info.set), c.set <= CharSet::JisX0208Level2) << c.text;
    }
}

TEST(DescribeCharacters, SplitsAsTheEngineDoes) {
    // The bytes split as 41, 82 A0, 85 40 and a lone 82. A pair without a character still gets an
    // entry, with code point 0, while the lone lead byte gets none.
    const std::vector<CharInfo> chars = DescribeCharacters("A\x82\xA0\x85\x40\x82");
    ASSERT_EQ(chars.size(), 3u); // the final lead byte has no character
    EXPECT_EQ(chars[1].offset, 1u);
    EXPECT_EQ(chars[2].set, CharSet::Unassigned); // 8540 is not in code page 932
    EXPECT_EQ(chars[2].codePoint, 0u);
}

} // namespace
} // namespace quillan
