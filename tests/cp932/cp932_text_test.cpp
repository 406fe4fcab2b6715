#include "quillan/cp932_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace quillan {
namespace {

std::string Hex(std::string_view bytes) {
    std::string hex;
    constexpr char digits[] = "0123456789ABCDEF";
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        hex += digits[b >> 4];
        hex += digits[b & 15];
    }
    return hex;
}

std::string Bytes(std::initializer_list<unsigned> values) {
    std::string bytes;
    for (const unsigned value : values)
        bytes.push_back(static_cast<char>(value));
    return bytes;
}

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

// Characters whose code decodes to another character: the whole list, over the whole BMP.
TEST(Cp932Tables, OneWayMappingsAreExactlyTheKnownOnes) {
    struct OneWay {
        char16_t from;
        std::string code;
        char16_t decodesTo;
    };
    const OneWay expected[] = {
        {0x00A2, Bytes({0x81, 0x91}), 0xFFE0}, // ¢ as ￠
        {0x00A3, Bytes({0x81, 0x92}), 0xFFE1}, // £ as ￡
        {0x00A5, Bytes({0x5C}), 0x005C},       // ¥ as backslash
        {0x00AC, Bytes({0x81, 0xCA}), 0xFFE2}, // ¬ as ￢
        {0x2014, Bytes({0x81, 0x5C}), 0x2015}, // em dash as horizontal bar
        {0x2016, Bytes({0x81, 0x61}), 0x2225}, // ‖ as ∥
        {0x203E, Bytes({0x7E}), 0x007E},       // overline as tilde
        {0x2212, Bytes({0x81, 0x7C}), 0xFF0D}, // minus sign as fullwidth hyphen-minus
        {0x301C, Bytes({0x81, 0x60}), 0xFF5E}, // wave dash as fullwidth tilde
    };
    std::vector<char16_t> expectedChars;
    for (const OneWay& oneWay : expected) {
        const std::u16string from(1, oneWay.from);
        EXPECT_EQ(Hex(Utf16ToCp932(from).bytes), Hex(oneWay.code)) << std::hex << int{oneWay.from};
        EXPECT_EQ(Cp932ToUtf16(oneWay.code).text, std::u16string(1, oneWay.decodesTo))
            << Hex(oneWay.code);
        expectedChars.push_back(oneWay.from);
    }
    std::vector<char16_t> found;
    for (char32_t c = 0; c < 0x10000; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        const std::u16string text(1, static_cast<char16_t>(c));
        const Cp932Bytes code = Utf16ToCp932(text);
        if (!code.ok()) continue;
        const UnicodeText<char16_t> back = Cp932ToUtf16(code.bytes);
        ASSERT_TRUE(back.ok()) << Hex(code.bytes);
        if (back.text != text) found.push_back(static_cast<char16_t>(c));
    }
    EXPECT_EQ(found, expectedChars);
}

// Nothing is best-fitted to a look-alike: characters without a code are reported.
TEST(Cp932Tables, CharactersWithoutACodeAreNotBestFitted) {
    const char16_t kNoCode[] = {
        0x00C0, // À, not A
        0x00B5, // µ, not μ
        0x00A6, // ¦, not ｜
        0x00E9, // é
        0x00DF, // ß
        0x00BD, // ½
        0x00A9, // ©
        0x00AE, // ®
        0x2122, // ™
        0x2022, // •, not ・
        0x20AC, // €
        0x2044, // ⁄, not ／
        0xFFFD, // the replacement character itself
        0xFFFF, // no character, and the tables' own mark for "none"
    };
    for (const char16_t c : kNoCode) {
        const Cp932Bytes result = Utf16ToCp932(std::u16string(1, c));
        EXPECT_EQ(result.bytes, "?") << std::hex << int{c};
        EXPECT_EQ(result.problems,
                  (std::vector<TextProblem>{{TextProblemKind::Unmappable, 0, 1, c}}))
            << std::hex << int{c};
    }
}

// A character with two codes (JIS and NEC rows, NEC and IBM rows) encodes to the preferred one,
// as on Windows: JIS X 0208 over the NEC row 13, NEC row 13 over the IBM rows, the IBM rows over
// the NEC-selected copies of them.
TEST(Cp932Tables, DuplicatesEncodeToThePreferredCode) {
    struct Duplicate {
        const char* name;
        std::string code;
        const char* preferred;
    };
    const Duplicate duplicates[] = {
        {"≒ NEC row 13", Bytes({0x87, 0x90}), "81E0"},
        {"∵ NEC row 13", Bytes({0x87, 0x9A}), "81E6"},
        {"∵ IBM row", Bytes({0xFA, 0x5B}), "81E6"},
        {"￢ IBM row", Bytes({0xFA, 0x54}), "81CA"},
        {"￢ NEC-selected IBM row", Bytes({0xEE, 0xF9}), "81CA"},
        {"Ⅰ IBM row", Bytes({0xFA, 0x4A}), "8754"},
        {"㈱ IBM row", Bytes({0xFA, 0x58}), "878A"},
        {"纊 NEC-selected IBM row", Bytes({0xED, 0x40}), "FA5C"},
        {"ⅰ NEC-selected IBM row", Bytes({0xEE, 0xEF}), "FA40"},
    };
    for (const Duplicate& d : duplicates) {
        const UnicodeText<char16_t> text = Cp932ToUtf16(d.code);
        ASSERT_TRUE(text.ok()) << d.name;
        EXPECT_EQ(Hex(Utf16ToCp932(text.text).bytes), d.preferred) << d.name;
    }
}

// One character asked alone gets the code the text layer writes for it, on every code point the
// tables cover and at the edges they do not (surrogates, beyond the BMP).
TEST(Cp932Tables, OneCharacterAskedAloneGetsTheTextsCode) {
    for (char32_t c = 0; c <= 0x10000; ++c) {
        if (c >= 0xD800 && c < 0xE000) {
            EXPECT_EQ(Cp932CodeOf(c), std::nullopt) << std::hex << static_cast<std::uint32_t>(c);
            continue;
        }
        const Cp932Bytes text = Utf16ToCp932(std::u16string(1, static_cast<char16_t>(c)));
        std::optional<std::uint16_t> expected;
        if (c < 0x10000 && text.ok()) {
            expected = static_cast<unsigned char>(text.bytes[0]);
            if (text.bytes.size() == 2)
                *expected = static_cast<std::uint16_t>(*expected << 8 |
                                                       static_cast<unsigned char>(text.bytes[1]));
        }
        ASSERT_EQ(Cp932CodeOf(c), expected) << std::hex << static_cast<std::uint32_t>(c);
    }
}

TEST(Utf8ToCp932, KeepsNulBytes) {
    const Cp932Bytes result = Utf8ToCp932(std::string_view("a\0b", 3));
    EXPECT_EQ(Hex(result.bytes), "610062");
}

TEST(Utf8ToCp932, ReportsEachUnmappableCharacterWithItsPlace) {
    // a 😀 b 𠮷 c: the replacement stands in each place, the rest is converted.
    const Cp932Bytes result = Utf8ToCp932("a\U0001F600b\U00020BB7c");
    EXPECT_EQ(result.bytes, "a?b?c");
    ASSERT_EQ(result.problems.size(), 2u);
    EXPECT_EQ(result.problems[0], (TextProblem{TextProblemKind::Unmappable, 1, 4, 0x1F600}));
    EXPECT_EQ(result.problems[1], (TextProblem{TextProblemKind::Unmappable, 6, 4, 0x20BB7}));
}

// Tag characters (U+E0000-U+E007F) have no code either: they are reported, not dropped.
TEST(Utf8ToCp932, ReportsTagCharacters) {
    const Cp932Bytes result = Utf8ToCp932("a\U000E0074b\U000E007F");
    EXPECT_EQ(result.bytes, "a?b?");
    EXPECT_EQ(result.problems,
              (std::vector<TextProblem>{{TextProblemKind::Unmappable, 1, 4, 0xE0074},
                                        {TextProblemKind::Unmappable, 6, 4, 0xE007F}}));
}

TEST(Utf8ToCp932, ReportsMalformedInput) {
    struct Case {
        std::string input;
        std::string bytes;
        std::vector<TextProblem> problems;
    };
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
        {"\xE0\x80\x80",
         "???",
         {{TextProblemKind::Malformed, 0, 1, 0},
          {TextProblemKind::Malformed, 1, 1, 0},
          {TextProblemKind::Malformed, 2, 1, 0}}},
        // Three-byte sequences broken at the second or the third byte.
        {"\xE3\x41\x81",
         "?A?",
         {{TextProblemKind::Malformed, 0, 1, 0}, {TextProblemKind::Malformed, 2, 1, 0}}},
        {"\xE3\x81\x41", "?A", {{TextProblemKind::Malformed, 0, 2, 0}}},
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

TEST(Utf16ToCp932, EveryLoneSurrogateIsMalformed) {
    const auto malformedAt = [](std::size_t offset) {
        return TextProblem{TextProblemKind::Malformed, offset, 1, 0};
    };
    for (char16_t unit = 0xD800; unit <= 0xDFFF; ++unit) {
        const std::u16string lone(1, unit);
        // Alone, before a character, and after a low surrogate (a pair in the wrong order).
        const Cp932Bytes alone = Utf16ToCp932(lone);
        const Cp932Bytes beforeA = Utf16ToCp932(lone + u"a");
        const Cp932Bytes afterLow = Utf16ToCp932(char16_t{0xDC00} + lone);
        EXPECT_EQ(alone.bytes + beforeA.bytes + afterLow.bytes, "??a??") << std::hex << int{unit};
        EXPECT_EQ(alone.problems, std::vector{malformedAt(0)}) << std::hex << int{unit};
        EXPECT_EQ(beforeA.problems, std::vector{malformedAt(0)}) << std::hex << int{unit};
        EXPECT_EQ(afterLow.problems, (std::vector{malformedAt(0), malformedAt(1)}))
            << std::hex << int{unit};
    }
}

TEST(Cp932ToUnicode, DecodesAndReportsInvalidBytes) {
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
    EXPECT_EQ(utf16.problems, expected);
}

TEST(Cp932ToUnicode, RoundTripsEveryAssignedPair) {
    for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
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

// Long inputs made of pieces in every order: the ASCII fast path, its ends inside an eight-byte
// word, and a UTF-8 result that outgrows its first buffer (half-width katakana and U+FFFD take
// three bytes for one) all give what the pieces give one by one.
TEST(Cp932ToUnicode, LongMixedInputEqualsItsPiecesDecodedOneByOne) {
    struct Piece {
        std::string cp932;
        std::string utf8;
        bool malformed;
    };
    const Piece pieces[] = {
        {"A", "A", false},
        {std::string(1, '\0'), std::string(1, '\0'), false},
        {"O1234 (", "O1234 (", false},
        {"\xB1", "ｱ", false},
        {"\xDF", "ﾟ", false},
        {"\x82\xA0", "あ", false},
        {"\xFB\xFC", "髙", false},
        {"\xF0\x40", "\uE000", false},
        {"\x80", "\uFFFD", true},
        {"\xFF", "\uFFFD", true},
        {"\x85\x40", "\uFFFD", true},
    };
    std::uint32_t random = 12345;
    for (int round = 0; round < 200; ++round) {
        std::string input, expectedUtf8, expectedBack;
        std::vector<TextProblem> expectedProblems;
        const int count = round < 40 ? round : 40 + round * 3;
        for (int k = 0; k < count; ++k) {
            random = random * 1103515245 + 12345;
            const Piece& piece = pieces[(random >> 16) % std::size(pieces)];
            if (piece.malformed) {
                expectedProblems.push_back(
                    {TextProblemKind::Malformed, input.size(), piece.cp932.size(), 0});
            }
            input += piece.cp932;
            expectedUtf8 += piece.utf8;
            expectedBack += piece.malformed ? "?" : piece.cp932;
        }
        const UnicodeText<char> utf8 = Cp932ToUtf8(input);
        ASSERT_EQ(utf8.text, expectedUtf8) << Hex(input);
        ASSERT_EQ(utf8.problems, expectedProblems) << Hex(input);
        const UnicodeText<char16_t> utf16 = Cp932ToUtf16(input);
        ASSERT_EQ(utf16.problems, expectedProblems) << Hex(input);
        // Encoding back gives the input, with "?" for each U+FFFD that stands for a malformed
        // piece.
        ASSERT_EQ(Utf8ToCp932(utf8.text).bytes, expectedBack) << Hex(input);
        ASSERT_EQ(Utf16ToCp932(utf16.text).bytes, expectedBack) << Hex(input);
    }
}

TEST(Utf8CharCount, CountsCharactersBeforeAnOffset) {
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
        threads.emplace_back([t, &failures] {
            for (int i = 0; i < 2000; ++i) {
                if (Utf8ToCp932("日本語😀").bytes != "\x93\xFA\x96\x7B\x8C\xEA?") ++failures[t];
                if (Cp932ToUtf16("\x93\xFA").text != u"日") ++failures[t];
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(failures, std::vector<int>(4, 0));
}

} // namespace
} // namespace quillan

namespace quillan {
namespace {

// Only a kana and a combining sound mark are composed, into what code page 932 holds; nothing
// else is normalised: U+F929 stays FAE0, which NFC would turn into U+6717 (984E).
TEST(KanaMarks, ComposeIntoTheOneCharacterCodePage932HoldsAndNothingElse) {
    const std::pair<std::u16string, std::string> cases[] = {
        {u"カ\u3099", "\x83\x4B"},                 // ガ
        {u"ほ\u309A", "\x82\xDB"},                 // ぽ
        {u"ウ\u3099", "\x83\x94"},                 // ヴ
        {u"ゝ\u3099ヽ\u3099", "\x81\x55\x81\x53"}, // ゞヾ
        {u"う\u3099", "\x82\xA4?"},                // ゔ is not in code page 932
        {u"ワ\u3099", "\x83\x8F?"},                // nor is ヷ
        {u"\u3099", "?"},                          // a mark alone
        {u"\uF929", "\xFA\xE0"},
    };
    for (const auto& [text, bytes] : cases) {
        EXPECT_EQ(Utf16ToCp932(text).bytes, bytes);
        std::string utf8;
        for (const char16_t c : text) { // BMP only: three bytes at most
            if (c < 0x80) {
                utf8 += static_cast<char>(c);
            } else {
                utf8 += static_cast<char>(0xE0 | c >> 12);
                utf8 += static_cast<char>(0x80 | (c >> 6 & 0x3F));
                utf8 += static_cast<char>(0x80 | (c & 0x3F));
            }
        }
        EXPECT_EQ(Utf8ToCp932(utf8).bytes, bytes);
    }
    EXPECT_TRUE(Utf16ToCp932(u"カ\u3099").ok());
    EXPECT_EQ(Utf16ToCp932(u"う\u3099").problems.size(), 1u);
}

} // namespace
} // namespace quillan
