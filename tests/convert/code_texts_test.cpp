/*
 * Checks how Shift-JIS bytes become three rows of hex text, the Shift-JIS, JIS and FANUC codes,
 * with one blank after each code. ConvertToCodes is held first to a table of fixed answers, then
 * to SjisToJis for each lead and trail pair. WriteCodeRow, which fills a caller's buffer with one
 * row, is held to the rows of ConvertToCodes. A caller that feeds it pieces must begin the next
 * piece at the first unconsumed byte, since a lead byte without its trail is left over.
 */
#include "quillan/code_texts.h"

#include <gtest/gtest.h>

#include <string>

namespace quillan {
namespace {

// Takes int because a braced list of char would reject values above 7F as narrowing where char is
// signed. A zero value is kept as a byte, which a plain string literal would treat as its end.
std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (const int value : values)
        bytes.push_back(static_cast<char>(value));
    return bytes;
}

struct CodesCase {
    // Becomes part of the test's name, so it must be unique in the table and hold no blanks or
    // hyphens.
    const char* name;
    std::string input;
    TCodeTexts expected;
};

class ConvertToCodesTable : public testing::TestWithParam<CodesCase> {};

TEST_P(ConvertToCodesTable, GivesAllThreeRows) {
    const CodesCase& c = GetParam();
    EXPECT_EQ(ConvertToCodes(c.input), c.expected);
}

// The FANUC code is the JIS code with 40 added to its first byte: 82A0 is JIS 2422, and 24 + 40
// gives 6422. For F040 the sum DF + 40 is 11F, hence five digits. Trail bytes that belong to no
// character are still computed, modulo 256: 09 - 1F wraps to EA.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConvertToCodesTable,
    testing::Values(
        CodesCase{"Empty", "", {"", "", ""}},
        CodesCase{"Ascii", "ABC", {"41 42 43 ", "41 42 43 ", "41 42 43 "}},
        CodesCase{
            "HiraganaThenAscii", Bytes({0x82, 0xA0, 0x41}), {"82A0 41 ", "2422 41 ", "6422 41 "}},
        CodesCase{
            "Nihon", Bytes({0x93, 0xFA, 0x96, 0x7B}), {"93FA 967B ", "467C 4B5C ", "867C 8B5C "}},
        CodesCase{
            "Kanji", Bytes({0x8A, 0xBF, 0x8E, 0x9A}), {"8ABF 8E9A ", "3441 3B7A ", "7441 7B7A "}},
        CodesCase{"KatakanaBlankDigit",
                  Bytes({0x83, 0x4A, 0x83, 0x69, 0x20, 0x31}),
                  {"834A 8369 20 31 ", "252B 254A 20 31 ", "652B 654A 20 31 "}},
        CodesCase{"HalfWidthKatakana",
                  Bytes({0xB1, 0xB2, 0xB3}),
                  {"B1 B2 B3 ", "B1 B2 B3 ", "B1 B2 B3 "}},
        CodesCase{"IdeographicSpace", Bytes({0x81, 0x40}), {"8140 ", "2121 ", "6121 "}},
        CodesCase{"SingleBytesAroundLeadRanges",
                  Bytes({0x80, 0xA0, 0xFD, 0xFE, 0xFF}),
                  {"80 A0 FD FE FF ", "80 A0 FD FE FF ", "80 A0 FD FE FF "}},
        CodesCase{"LastOfFirstLeadRange",
                  Bytes({0x9F, 0xFC, 0x41}),
                  {"9FFC 41 ", "5E7E 41 ", "9E7E 41 "}},
        CodesCase{"FirstOfSecondLeadRange", Bytes({0xE0, 0x9E}), {"E09E ", "5F7E ", "9F7E "}},
        CodesCase{"LastJisRow", Bytes({0xEF, 0xFC}), {"EFFC ", "7E7E ", "BE7E "}},
        CodesCase{
            "UserDefinedGivesFiveDigitFanuc", Bytes({0xF0, 0x40}), {"F040 ", "DF21 ", "11F21 "}},
        CodesCase{"IbmExtension", Bytes({0xFA, 0x40}), {"FA40 ", "F321 ", "13321 "}},
        CodesCase{
            "LeadByteAsTrailByte", Bytes({0x82, 0x82, 0xA0}), {"8282 A0 ", "2362 A0 ", "6362 A0 "}},
        CodesCase{"ControlTrailWrapsAround", Bytes({0x81, 0x09}), {"8109 ", "21EA ", "61EA "}},
        CodesCase{"Trail7F", Bytes({0x81, 0x7F}), {"817F ", "2160 ", "6160 "}},
        CodesCase{"Trail80SameAs7F", Bytes({0x81, 0x80}), {"8180 ", "2160 ", "6160 "}},
        CodesCase{"FinalLeadByteDropped", Bytes({0x41, 0x82}), {"41 ", "41 ", "41 "}},
        CodesCase{"LoneLeadByte", Bytes({0x82}), {"", "", ""}},
        CodesCase{"ZeroByteIsASingleByte",
                  Bytes({0x00, 0x81, 0x00}),
                  {"00 8100 ", "00 21E1 ", "00 61E1 "}},
        CodesCase{"HighestLeadAndTrail", Bytes({0xFC, 0xFF}), {"FCFF ", "F881 ", "13881 "}}),
    [](const testing::TestParamInfo<CodesCase>& info) { return info.param.name; });

// This split decides the width of a FANUC code. Leads from F0 up give DF to F8, so adding 40
// yields 11F to 138, always three digits; the other leads yield 61 to BE, always two.
TEST(SjisToJis, FanucFirstValueRangesFollowTheLeadByte) {
    for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
        if (!IsLeadByte(static_cast<std::uint8_t>(lead))) continue;
        for (unsigned trail = 0; trail < 256; ++trail) {
            const JisPair pair =
                SjisToJis(static_cast<std::uint8_t>(lead), static_cast<std::uint8_t>(trail));
            if (lead >= 0xF0) {
                EXPECT_TRUE(pair.j1 >= 0xDF && pair.j1 <= 0xF8) << lead << ' ' << trail;
            } else {
                EXPECT_TRUE(pair.j1 >= 0x21 && pair.j1 <= 0x7E) << lead << ' ' << trail;
            }
        }
    }
}

// Keeps just the low eight bits, so 11F comes out as 1F and the caller must add the leading 1.
std::string Hex2(unsigned value) {
    constexpr char digits[] = "0123456789ABCDEF";
    return {digits[(value >> 4) & 15], digits[value & 15]};
}

// Every lead and trail pair through the fast engine agrees with SjisToJis, the readable form.
TEST(ConvertToCodes, EveryPairAgreesWithSjisToJis) {
    for (unsigned lead = 0; lead < 256; ++lead) {
        if (!IsLeadByte(static_cast<std::uint8_t>(lead))) continue;
        for (unsigned trail = 0; trail < 256; ++trail) {
            const TCodeTexts codes =
                ConvertToCodes(Bytes({static_cast<int>(lead), static_cast<int>(trail)}));
            const JisPair pair =
                SjisToJis(static_cast<std::uint8_t>(lead), static_cast<std::uint8_t>(trail));
            const unsigned fanucFirst = pair.j1 + 0x40u;
            // The sum is at most F8 + 40 = 138, so a third digit can only be 1.
            const std::string fanucHead =
                fanucFirst > 0xFF ? "1" + Hex2(fanucFirst) : Hex2(fanucFirst);
            ASSERT_EQ(codes.ShiftJis, Hex2(lead) + Hex2(trail) + " ");
            ASSERT_EQ(codes.Jis, Hex2(pair.j1) + Hex2(pair.j2) + " ");
            ASSERT_EQ(codes.Fanuc, fanucHead + Hex2(pair.j2) + " ");
        }
    }
}

// Splitting the input anywhere and carrying the unconsumed lead byte over gives the same row.
TEST(WriteCodeRow, PiecesJoinToTheWholeRow) {
    const std::string input =
        Bytes({0x41, 0x82, 0xA0, 0x93, 0xFA, 0xF0, 0x40, 0xB1, 0x81, 0x82, 0x9F});
    const TCodeTexts whole = ConvertToCodes(input);
    const std::pair<CodeRow, const std::string*> rows[] = {{CodeRow::ShiftJis, &whole.ShiftJis},
                                                           {CodeRow::Jis, &whole.Jis},
                                                           {CodeRow::Fanuc, &whole.Fanuc}};
    for (const auto& [row, expected] : rows) {
        // Splits at 2, 4, 6 and 9 fall inside a pair. At 2 the first piece is 41 82: one byte is
        // consumed, and the next piece starts again at 82.
        for (std::size_t split = 0; split <= input.size(); ++split) {
            std::string joined;
            std::string_view rest = input;
            std::size_t cut = split;
            while (!rest.empty()) {
                // A cut of 0 means all that is left, so split 0 converts the input whole, and
                // after the first piece the remainder goes in one go.
                const std::string_view piece = rest.substr(0, cut == 0 ? rest.size() : cut);
                std::string out(CodeRowCapacity(piece.size()), '\0');
                const CodeRowPiece done = WriteCodeRow(row, piece, out.data());
                joined.append(out, 0, done.written);
                // The input ends in 9F, a lead byte that stays unconsumed, so rest never becomes
                // empty; without this exit the loop would not end.
                if (done.consumed == 0) break;
                rest.remove_prefix(done.consumed);
                cut = 0;
            }
            EXPECT_EQ(joined, *expected) << "split at " << split;
        }
    }
}

TEST(WriteCodeRow, LeavesAFinalLeadByteUnconsumed) {
    char out[CodeRowCapacity(3)];
    const CodeRowPiece done = WriteCodeRow(CodeRow::Jis, Bytes({0x41, 0x42, 0x82}), out);
    EXPECT_EQ(done.consumed, 2u);
    // The view stops at the written count because the buffer is not initialised beyond it.
    EXPECT_EQ(std::string_view(out, done.written), "41 42 ");
}

} // namespace
} // namespace quillan
