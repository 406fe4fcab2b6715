/*
 * Checks the conversion between message text and its form, where characters outside plain ASCII
 * become hex codes inside "@" runs, in both directions and from UTF-8 as well as code page 932.
 * Tables of inputs go through the converters, and the results are compared as whole strings, as
 * counts or as the one problem each bad input must report. Reading a form gives code page 932
 * bytes, so a helper turns them into UTF-8 before they are compared with the literals here.
 * Problems come in two strengths: fatal ones, and flags such as the one for row 13, whose text is
 * still written.
 */
#include "quillan/cp932_text.h"
#include "quillan/pmc_message.h"

#include <gtest/gtest.h>

namespace quillan {
namespace {

using K = MessageProblemKind;

// The check is EXPECT, not ASSERT, because ASSERT can't be used in a function that returns a
// value. After a failure the function therefore still converts and returns whatever text there is.
std::string Utf8Back(std::string_view form, ControlCodes controls = ControlCodes::Raw) {
    const MessageText text = MessageFormToCp932(form, controls);
    EXPECT_TRUE(text.ok()) << form;
    return Cp932ToUtf8(text.cp932).text;
}

TEST(PmcMessage, TheConversionToolsLinesReadBackAndAreWrittenTheSameAgain) {
    const struct {
        std::string_view form;
        std::string_view text;
    } lines[] = {
        {"THIS IS THE FIRST MESSAGE DATA FOR A0.0", "THIS IS THE FIRST MESSAGE DATA FOR A0.0"},
        {"@022126242124222423242424252426242724282429242A242B242C242D242E242F01@",
         "・ぁあぃいぅうぇえぉおかがきぎく"},
        {"THIS IS THE LAST MESSAGE DATA FOR A249.7@0A@",
         "THIS IS THE LAST MESSAGE DATA FOR A249.7\n"},
    };
    for (const auto& line : lines) {
        EXPECT_EQ(Utf8Back(line.form), line.text);
        // Starts from the expected text, not from what was just read, so a mistake in reading
        // can't hide one in writing.
        const MessageForm again = Utf8ToMessageForm(line.text);
        EXPECT_TRUE(again.ok()) << line.text;
        EXPECT_EQ(again.form, line.form);
    }
    // Kept as a run, the control character leaves the text one line, and writes back the same.
    EXPECT_EQ(Utf8Back(lines[2].form, ControlCodes::AsRuns), lines[2].form);
}

// In a run, 02 starts two-byte codes and 01 ends them. "漢ｱ" gives 02 3441 01 B1 within one pair of
// "@", and "あい" shares a single 02 and 01. A printable ASCII character closes the run.
TEST(PmcMessage, WritesEachKindOfCharacterAndSharesRunsBetweenNeighbours) {
    const struct {
        std::string_view text;
        std::string_view form;
    } cases[] = {
        {"", ""},
        {"ｱ漢A", "@B102344101@A"},
        {"漢ｱ", "@02344101B1@"},
        {"あい", "@022422242401@"},
        {"A B", "A B"},
        {"a\tb\x7F", "a@09@b@7F@"},
        // A run in the text stands for its codes, as a table read back with -d writes them.
        {"A@0A@", "A@0A@"},
        {"ｱ@0a0D@漢", "@B10A0D02344101@"},
    };
    for (const auto& c : cases) {
        const MessageForm form = Utf8ToMessageForm(c.text);
        // Stricter than ok(), which also holds for a form that is merely flagged.
        EXPECT_TRUE(form.problems.empty()) << c.text;
        EXPECT_EQ(form.form, c.form) << c.text;
    }
}

TEST(PmcMessage, CountsCharactersBytesAndTheFormsLength) {
    const MessageForm form = Utf8ToMessageForm("ｱ漢A");
    EXPECT_EQ(form.counts.characters, 3u);
    EXPECT_EQ(form.counts.bytes, 4u);
    // "@B102344101@A" is 1 + 2 + 2 + 4 + 2 + 1 + 1 = 13 long, while the text takes 1 + 2 + 1 = 4
    // bytes in code page 932.
    EXPECT_EQ(form.counts.formLength, 13u);
    const MessageText back = MessageFormToCp932(form.form);
    EXPECT_EQ(back.counts.characters, 3u);
    EXPECT_EQ(back.counts.bytes, 4u);
    EXPECT_EQ(back.counts.formLength, 13u);

    std::vector<MessageProblem> problems;
    // The limit is inclusive and applies to the form's length: 13 passes at 13 and is over at 12.
    HoldAgainstLimit(form.counts, 13, problems);
    EXPECT_TRUE(problems.empty());
    HoldAgainstLimit(form.counts, 12, problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].kind, K::OverLimit);
    EXPECT_FALSE(problems[0].fatal);
}

struct ExpectedProblem {
    std::string_view input;
    // Counts from 1 in characters, not bytes: the "@" in "漢@4" is at 2.
    std::size_t column;
    // The offending part as reported: UTF-8 where the character has a Unicode value, otherwise the
    // raw bytes.
    std::string_view piece;
    MessageProblemKind kind;
    bool fatal = true;
};

// The size is asserted first because the lines after it index the first problem. A failed ASSERT
// leaves only this helper, so the caller's loop goes on to its next case.
void ExpectOneProblem(const std::vector<MessageProblem>& problems, const ExpectedProblem& c) {
    ASSERT_EQ(problems.size(), 1u) << c.input;
    EXPECT_EQ(problems[0].column, c.column) << c.input;
    EXPECT_EQ(problems[0].piece, c.piece) << c.input;
    EXPECT_EQ(problems[0].kind, c.kind) << c.input;
    EXPECT_EQ(problems[0].fatal, c.fatal) << c.input;
}

// The control character 01 is refused, although a tab is written as 09, because in a run 01 is the
// switch back from two-byte codes.
TEST(PmcMessage, NamesEachCharacterThatCannotBeWritten) {
    const ExpectedProblem utf8Cases[] = {
        {"ab@c", 3, "@", K::AtSign},
        {"漢@4", 2, "@", K::AtSign},
        {"x😀y", 2, "😀", K::NotInCodePage932},
        {"x\xFFy", 2, "\xFF", K::MalformedText},
        {"ab\x01", 3, "\x01", K::SwitchCode},
        {"あ髙", 2, "髙", K::NoJisCode}, // IBM extension FBFC
        {"ｱ①B", 2, "①", K::OutsideJisX0208, false},
    };
    for (const ExpectedProblem& c : utf8Cases)
        ExpectOneProblem(Utf8ToMessageForm(c.input).problems, c);

    const ExpectedProblem cp932Cases[] = {
        {"A\xF0\x40", 2, "\xEE\x80\x80", K::NoJisCode}, // user-defined, U+E000
        {"\x82\xA0\x82", 2, "\x82", K::MalformedText},  // a lead byte at the very end
        {"\x80", 1, "\x80", K::NotInCodePage932},
        {"\x85\x40", 1, "\x85\x40", K::NotInCodePage932}, // an unassigned pair
    };
    for (const ExpectedProblem& c : cp932Cases)
        ExpectOneProblem(Cp932ToMessageForm(c.input).problems, c);

    // Row 13 is written, and flagged.
    EXPECT_EQ(Utf8ToMessageForm("A①").form, "A@022D2101@");
}

// Codes are taken in pairs of digits, or in fours after 02. "@123@" therefore leaves "3" over at
// column 4, and "@0224@" leaves "24", half of a two-byte code.
TEST(PmcMessage, NamesEachMalformedPartOfAForm) {
    const ExpectedProblem cases[] = {
        {"AB@41", 3, "@41", K::UnclosedRun},
        {"A@@B", 2, "@@", K::EmptyRun},
        {"@4G@", 3, "G", K::BadHexDigit},
        {"@123@", 4, "3", K::OddDigits},
        {"@0224@", 4, "24", K::OddDigits},
        {"@022422@", 1, "@022422@", K::TwoByteNotClosed},
        {"@01@", 2, "01", K::StraySwitchBack},
        {"@02293001@", 4, "2930", K::NotJisX0208Code}, // row 9 holds nothing
        {"@02792101@", 4, "7921", K::NotJisX0208Code}, // NEC-selected IBM extension, row 89
        {"@02007E01@", 4, "007E", K::NotJisX0208Code},
        {"@82@", 2, "82", K::LeadByteCode},
        {"@A0@", 2, "A0", K::NotInCodePage932},
        {"@40@", 2, "40", K::AtSignCode},
        {"あA", 1, "あ", K::NotAscii},
        {"A\tB", 2, "\t", K::NotAscii},
        {"@022d2101@", 4, "2d21", K::OutsideJisX0208, false},
    };
    for (const ExpectedProblem& c : cases)
        ExpectOneProblem(MessageFormToCp932(c.input).problems, c);
}

TEST(PmcMessage, ReadsHexDigitsInEitherCase) {
    EXPECT_EQ(Utf8Back("@b102344101@a"), "ｱ漢a");
    // A switch to two-byte codes and straight back reads as empty text, unlike "@@", which is an
    // error.
    EXPECT_EQ(Utf8Back("@0201@"), "");
}

TEST(PmcMessage, EveryProblemHasWords) {
    // Relies on OverLimit being the last kind; one added after it would not be reached.
    for (int k = 0; k <= static_cast<int>(K::OverLimit); ++k)
        EXPECT_FALSE(DescribeMessageProblem(static_cast<K>(k)).empty()) << k;
}

} // namespace
} // namespace quillan
