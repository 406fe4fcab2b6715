// Code rows back into code page 932 bytes.
#include "quillan/decode_codes.h"

#include "quillan/code_texts.h"
#include "quillan/cp932_text.h"

#include <gtest/gtest.h>

namespace quillan {
namespace {

// Gives the row as the encoder writes it, so the round trip below feeds the decoder real encoder
// output. Any row other than ShiftJis and Jis is taken as FANUC.
std::string RowText(CodeRow row, std::string_view bytes) {
    const TCodeTexts codes = ConvertToCodes(bytes);
    return row == CodeRow::ShiftJis ? codes.ShiftJis
           : row == CodeRow::Jis    ? codes.Jis
                                    : codes.Fanuc;
}

TEST(DecodeCodeRow, EveryCodePage932CharacterComesBackThroughEachRow) {
    int characters = 0;
    for (int lead = 0; lead < 256; ++lead) {
        // A lead byte is tried with all 256 second bytes. Any other byte stands alone, so its
        // inner loop runs once and the trail value is not used.
        for (int trail = 0; trail < (IsLeadByte(static_cast<std::uint8_t>(lead)) ? 256 : 1);
             ++trail) {
            std::string bytes(1, static_cast<char>(lead));
            if (IsLeadByte(static_cast<std::uint8_t>(lead))) bytes += static_cast<char>(trail);
            // Pairs that do not convert to UTF-8 have no character to bring back and are passed
            // over.
            if (!Cp932ToUtf8(bytes).ok()) continue;
            ++characters;
            for (const CodeRow row : {CodeRow::ShiftJis, CodeRow::Jis, CodeRow::Fanuc}) {
                const DecodedRow decoded = DecodeCodeRow(row, RowText(row, bytes));
                // Assertions end the test at the first mismatch, where a fault in the decoder
                // could otherwise print thousands of messages.
                ASSERT_TRUE(decoded.ok()) << RowText(row, bytes);
                ASSERT_EQ(decoded.bytes, bytes) << RowText(row, bytes);
            }
        }
    }
    // Guards the skip above: if Cp932ToUtf8 refused everything, the loops would compare nothing
    // and the test would still pass.
    EXPECT_GT(characters, 7000);
}

TEST(DecodeCodeRow, TakesTheFormsPeopleWrite) {
    const std::string aA = "\x82\xA0"
                           "A"; // あA
    // All of these mean the same two characters. Blanks, tabs, commas and line ends separate
    // groups, a 0x or 0X prefix and lower-case digits are accepted, and Shift-JIS codes may also
    // run together, as in 82A041, where 82 being a lead byte shows that four digits belong
    // together.
    const struct {
        CodeRow row;
        const char* text;
    } cases[] = {
        {CodeRow::ShiftJis, "82A0 41 "},    {CodeRow::ShiftJis, "82a0 41"},
        {CodeRow::ShiftJis, "0x82A0,0x41"}, {CodeRow::ShiftJis, "82A0\t41\r\n"},
        {CodeRow::ShiftJis, "82A041"},      {CodeRow::ShiftJis, "  82A0 , 41  "},
        {CodeRow::Jis, "2422 41"},          {CodeRow::Jis, "0X2422, 0x41"},
        {CodeRow::Fanuc, "6422 41"},        {CodeRow::Fanuc, "6422,41"},
    };
    for (const auto& c : cases) {
        const DecodedRow decoded = DecodeCodeRow(c.row, c.text);
        EXPECT_TRUE(decoded.ok()) << c.text;
        EXPECT_EQ(decoded.bytes, aA) << c.text;
    }
    // FANUC codes can have five digits: 11F21 less 4000 hex is JIS DF21, which is F040 in
    // Shift-JIS, and 13321 leads by way of F321 to FA40.
    EXPECT_EQ(DecodeCodeRow(CodeRow::Fanuc, "11F21 13321").bytes, "\xF0\x40\xFA\x40");
    EXPECT_EQ(DecodeCodeRow(CodeRow::Jis, "").bytes, "");
}

TEST(DecodeCodeRow, NamesEachBadGroupAndItsPlace) {
    // Offset and length cover the part at fault, not always the whole group. In 4182A the 41 is a
    // complete code, then 82 needs four digits and only 82A is left, hence offset 2 and length 3.
    // A group of exactly four digits is one code, so 4141 is not read as two letters.
    // NotInCodePage932 is for codes of a valid form without a character, such as JIS 2A21, row 10
    // cell 1.
    const struct {
        CodeRow row;
        const char* text;
        std::size_t offset, length;
        GroupError error;
    } cases[] = {
        {CodeRow::ShiftJis, "82A0 4G", 5, 2, GroupError::NotHex},
        {CodeRow::ShiftJis, "82A0 8", 5, 1, GroupError::WrongLength},
        {CodeRow::ShiftJis, "82A0 123", 5, 3, GroupError::WrongLength},
        {CodeRow::ShiftJis, "41 82", 3, 2, GroupError::LeadByteAlone},
        {CodeRow::ShiftJis, "4182A", 2, 3, GroupError::LeadByteAlone},
        {CodeRow::ShiftJis, "8540", 0, 4, GroupError::NotInCodePage932},
        {CodeRow::ShiftJis, "4141", 0, 4, GroupError::NotACode},
        {CodeRow::ShiftJis, "827F", 0, 4, GroupError::NotACode},
        {CodeRow::ShiftJis, "11F21", 2, 3, GroupError::LeadByteAlone}, // read as 11, F21
        {CodeRow::Jis, "2422 7F7F", 5, 4, GroupError::NotACode},
        {CodeRow::Jis, "2A21", 0, 4, GroupError::NotInCodePage932},
        {CodeRow::Fanuc, "2422", 0, 4, GroupError::NotACode},
        {CodeRow::Fanuc, "0F021", 0, 5, GroupError::NotACode},
        {CodeRow::Fanuc, "82A04", 0, 5, GroupError::NotACode}, // a first byte past FF
        // The first value is j1 + 0x40, so 13F at most: nothing past it is looked up.
        {CodeRow::Fanuc, "14021", 0, 5, GroupError::NotACode},
        {CodeRow::Fanuc, "FFFFF", 0, 5, GroupError::NotACode},
        {CodeRow::Fanuc, "6422 x", 5, 1, GroupError::NotHex},
        {CodeRow::Fanuc, "0x", 0, 2, GroupError::WrongLength},
    };
    for (const auto& c : cases) {
        const DecodedRow decoded = DecodeCodeRow(c.row, c.text);
        // Each text holds one fault and must give exactly one problem; the assertion also keeps
        // problems[0] from being read when there is none.
        ASSERT_EQ(decoded.problems.size(), 1u) << c.text;
        EXPECT_EQ(decoded.problems[0].offset, c.offset) << c.text;
        EXPECT_EQ(decoded.problems[0].length, c.length) << c.text;
        EXPECT_EQ(decoded.problems[0].error, c.error) << c.text;
    }
    // The good groups around a bad one still decode.
    EXPECT_EQ(DecodeCodeRow(CodeRow::ShiftJis, "41 ZZ 42").bytes, "AB");
}

} // namespace
} // namespace quillan
