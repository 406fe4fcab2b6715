/*
 * Checks conversion between CP932 bytes and Unicode text, held as UTF-8 or UTF-16, in both
 * directions. Input that cannot be converted does not stop the work: a ? goes into the bytes, or
 * U+FFFD into the text, and a TextProblem records its kind, offset, length and code point. Offsets
 * and lengths count units of the input, which are bytes for UTF-8 and CP932 and char16_t units for
 * UTF-16. The last test runs conversions on four threads at once.
 */
#include "quillan/cp932_text.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace quillan {
namespace {

std::string Hex(std::string_view bytes) {
    std::string hex;
    constexpr char digits[] = "0123456789ABCDEF";
    for (const char c : bytes) {
        // Where char is signed, 82 would be negative and the shift would give a negative index
        // into digits.
        const auto b = static_cast<unsigned char>(c);
        hex += digits[b >> 4];
        hex += digits[b & 15];
    }
    return hex;
}

// Both spellings must stand for the same text, as one expected value serves the two. They are
// plain C strings, so a case cannot hold a NUL.
struct MappingCase {
    const char* name;
    const char* utf8;
    const char16_t* utf16;
    const char* cp932Hex;
};

class WindowsMappings : public testing::TestWithParam<MappingCase> {};

TEST_P(WindowsMappings, Utf8AndUtf16GiveTheSameBytes) {
    const MappingCase& c = GetParam();
    const Cp932Bytes fromUtf8 = Utf8ToCp932(c.utf8);
    const Cp932Bytes fromUtf16 = Utf16ToCp932(c.utf16);
    EXPECT_TRUE(fromUtf8.ok());
    EXPECT_TRUE(fromUtf16.ok());
    EXPECT_EQ(Hex(fromUtf8.bytes), c.cp932Hex);
    EXPECT_EQ(Hex(fromUtf16.bytes), c.cp932Hex);
}

// Several characters may share one code, so not each mapping can be undone: U+301C and U+FF5E both
// give 8160, and the yen sign gives 5C, the byte of the ASCII backslash.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowsMappings,
    testing::Values(MappingCase{"Hiragana", "あ", u"あ", "82A0"},
                    MappingCase{"WaveDash", "\u301C", u"\u301C", "8160"},
                    MappingCase{"FullwidthTilde", "\uFF5E", u"\uFF5E", "8160"},
                    MappingCase{"MinusSign", "\u2212", u"\u2212", "817C"},
                    MappingCase{"DoubleVerticalLine", "\u2016", u"\u2016", "8161"},
                    MappingCase{"YenSign", "\u00A5", u"\u00A5", "5C"},
                    MappingCase{"SmallRomanOne", "\u2170", u"\u2170", "FA40"},
                    MappingCase{"RomanOneNecRow", "\u2160", u"\u2160", "8754"},
                    MappingCase{"LadderTaka", "\u9AD9", u"\u9AD9", "FBFC"},
                    MappingCase{"CircledOne", "\u2460", u"\u2460", "8740"},
                    MappingCase{"HalfWidthA", "ｱ", u"ｱ", "B1"},
                    MappingCase{"PrivateUse", "\uE000", u"\uE000", "F040"},
                    MappingCase{"Mixed", "O1234(主軸)", u"O1234(主軸)", "4F31323334288EE58EB229"}),
    [](const testing::TestParamInfo<MappingCase>& info) { return info.param.name; });

TEST(Utf8ToCp932, KeepsNulBytes) {
    // The explicit length 3 keeps the NUL and the b; a view made from the literal alone would end
    // after the a.
    const Cp932Bytes result = Utf8ToCp932(std::string_view("a\0b", 3));
    EXPECT_EQ(Hex(result.bytes), "610062");
}

TEST(Utf8ToCp932, ReportsEachUnmappableCharacterWithItsPlace) {
    // a 😀 b 𠮷 c: the replacement stands in each place, the rest is converted.
    const Cp932Bytes result = Utf8ToCp932("a\U0001F600b\U00020BB7c");
    EXPECT_EQ(result.bytes, "a?b?c");
    ASSERT_EQ(result.problems.size(), 2u);
    EXPECT_EQ(result.problems[0], (TextProblem{TextProblemKind::Unmappable, 1, 4, 0x1F600}));
    // The emoji fills bytes 1 to 4 and b is byte 5, so this character starts at 6 in the input
    // although its ? is at index 3 of the output.
    EXPECT_EQ(result.problems[1], (TextProblem{TextProblemKind::Unmappable, 6, 4, 0x20BB7}));
}

TEST(Utf8ToCp932, ReportsMalformedInput) {
    struct Case {
        std::string input;
        std::string bytes;
        std::vector<TextProblem> problems;
    };
    // Malformed input has no code point, so the last field is 0. E3 81 is a proper start of a
    // three-byte sequence and counts as one problem of length 2. After ED only 80 to 9F may
    // follow, so A0 does not join it and each byte is reported alone.
    const Case cases[] = {
        {"x\xFFy", "x?y", {{TextProblemKind::Malformed, 1, 1, 0}}},
        // A sequence cut short counts once, then the next character is read afresh.
        {"x\xE3\x81y", "x?y", {{TextProblemKind::Malformed, 1, 2, 0}}},
        {"\xE3\x81", "?", {{TextProblemKind::Malformed, 0, 2, 0}}},
        // Overlong form and an encoded surrogate are malformed, byte by byte.
        {"\xC0\xAF",
         "??",
         {{TextProblemKind::Malformed, 0, 1, 0}, {TextProblemKind::Malformed, 1, 1, 0}}},
        {"\xED\xA0\x80",
         "???",
         {{TextProblemKind::Malformed, 0, 1, 0},
          {TextProblemKind::Malformed, 1, 1, 0},
          {TextProblemKind::Malformed, 2, 1, 0}}},
    };
    for (const Case& c : cases) {
        const Cp932Bytes result = Utf8ToCp932(c.input);
        EXPECT_EQ(result.bytes, c.bytes) << Hex(c.input);
        EXPECT_EQ(result.problems, c.problems) << Hex(c.input);
    }
}

TEST(Utf16ToCp932, ReportsSurrogatePairsAndLoneSurrogates) {
    const std::u16string input = u"a\U0001F600b" + std::u16string(1, char16_t{0xD800}) + u"c";
    const Cp932Bytes result = Utf16ToCp932(input);
    EXPECT_EQ(result.bytes, "a?b?c");
    ASSERT_EQ(result.problems.size(), 2u);
    EXPECT_EQ(result.problems[0], (TextProblem{TextProblemKind::Unmappable, 1, 2, 0x1F600}));
    EXPECT_EQ(result.problems[1], (TextProblem{TextProblemKind::Malformed, 4, 1, 0}));
}

TEST(Cp932ToUnicode, DecodesAndReportsInvalidBytes) {
    // The literal is in pieces because a hex escape takes in all hex digits after it: \xA0
    // directly followed by A would read as one escape. An unassigned pair such as 85 40 is
    // replaced as a whole, whereas after 81 the byte 20 is read afresh and survives as a blank.
    const std::string input = "\x82\xA0"
                              "A"
                              "\x80"
                              "\x85\x40"
                              "\x81\x20"
                              "\xB1"
                              "\x82";
    const UnicodeText<char> utf8 = Cp932ToUtf8(input);
    EXPECT_EQ(utf8.text, "あA\uFFFD\uFFFD\uFFFD ｱ\uFFFD");
    const std::vector<TextProblem> expected = {
        {TextProblemKind::Malformed, 3, 1, 0}, // 80 is no character
        {TextProblemKind::Malformed, 4, 2, 0}, // 85 40 is an unassigned pair
        {TextProblemKind::Malformed, 6, 1, 0}, // 81 before a byte that cannot trail
        {TextProblemKind::Malformed, 9, 1, 0}, // a lead byte at the end
    };
    EXPECT_EQ(utf8.problems, expected);
    const UnicodeText<char16_t> utf16 = Cp932ToUtf16(input);
    EXPECT_EQ(utf16.text, u"あA\uFFFD\uFFFD\uFFFD ｱ\uFFFD");
    // The same list fits both results because the offsets refer to the CP932 input, not to the
    // text produced.
    EXPECT_EQ(utf16.problems, expected);
}

TEST(Cp932ToUnicode, RoundTripsEveryAssignedPair) {
    for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
        // Leads such as B1 are single bytes, so B1 41 decodes to two characters, which must
        // survive the round trip as well.
        for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
            const std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
            const UnicodeText<char> text = Cp932ToUtf8(pair);
            if (!text.ok()) continue;
            // Duplicates (NEC and IBM rows) come back as the one code Windows prefers, which
            // itself decodes to the same character.
            const Cp932Bytes back = Utf8ToCp932(text.text);
            ASSERT_TRUE(back.ok()) << Hex(pair);
            EXPECT_EQ(Cp932ToUtf8(back.bytes).text, text.text) << Hex(pair);
        }
    }
}

TEST(Utf8CharCount, CountsCharactersBeforeAnOffset) {
    // The characters start at bytes 0, 1, 4, 5 and 9. The malformed FF counts as one character, so
    // the count rises from 2 to 3 between offsets 4 and 5.
    const std::string text = "aあ\xFF😀b";
    EXPECT_EQ(Utf8CharCount(text, 0), 0u);
    EXPECT_EQ(Utf8CharCount(text, 1), 1u);
    EXPECT_EQ(Utf8CharCount(text, 4), 2u);
    EXPECT_EQ(Utf8CharCount(text, 5), 3u);
    EXPECT_EQ(Utf8CharCount(text, 9), 4u);
}

TEST(Cp932Text, ConvertsOnManyThreadsAtOnce) {
    std::vector<std::thread> threads;
    std::vector<int> failures(4, 0);
    for (int t = 0; t < 4; ++t) {
        // Each thread takes its own copy of t, as the loop goes on changing it, and writes just
        // its own element of failures, so no lock is needed.
        threads.emplace_back([t, &failures] {
            for (int i = 0; i < 2000; ++i) {
                if (Utf8ToCp932("日本語😀").bytes != "\x93\xFA\x96\x7B\x8C\xEA?") ++failures[t];
                if (Cp932ToUtf16("\x93\xFA").text != u"日") ++failures[t];
            }
        });
    }
    // Joining must come before failures is read, and before it goes out of scope, since the
    // threads hold a reference to it.
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(failures, std::vector<int>(4, 0));
}

} // namespace
} // namespace quillan
