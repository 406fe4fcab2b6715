#include "quillan/cp932_text.h"
#include "quillan/message_table.h"

#include <gtest/gtest.h>

namespace quillan {
namespace {

std::string Cp932(std::string_view utf8) {
    return Utf8ToCp932(utf8).bytes;
}

// A message table as a Japanese spreadsheet saves it: code page 932, CRLF, headers and comments,
// one line ending in LF alone and the last one in nothing.
std::string Cp932Table() {
    return "%@4\r\n"
           "; alarm messages\r\n"
           "%MA1,1000,1,THIS IS THE FIRST MESSAGE DATA FOR A0.0\r\n" +
           Cp932("%MA7,2006,1,・ぁあ ｱ漢,A\r\n") + "\r\n" + Cp932("%MA8,2007,1,①番\r\n") +
           Cp932("%MA9,2008,1,a@b漢\n") +
           "%MA2000,2000,1,THIS IS THE LAST MESSAGE DATA FOR A249.7@0A@\r\n"
           "%";
}

TEST(MessageTable, ConvertsTheTextOfEachMessageLineAndLeavesEveryOtherLine) {
    const std::string source = Cp932Table();
    const ConvertedTable table = ConvertMessageTable(source, {});
    EXPECT_EQ(table.encoding, TableEncoding::Cp932);
    EXPECT_EQ(table.layout, TableLayout::ConversionTool);
    EXPECT_EQ(table.bytes, "%@4\r\n"
                           "; alarm messages\r\n"
                           "%MA1,1000,1,THIS IS THE FIRST MESSAGE DATA FOR A0.0\r\n"
                           "%MA7,2006,1,@0221262421242201@ @B102344101@,A\r\n"
                           "\r\n"
                           "%MA8,2007,1,@022D21485601@\r\n" +
                               Cp932("%MA9,2008,1,a@b漢\n") +
                               "%MA2000,2000,1,THIS IS THE LAST MESSAGE DATA FOR A249.7@0A@\r\n"
                               "%");
    ASSERT_EQ(table.lines.size(), 5u);
    const TableLine& kana = table.lines[1];
    EXPECT_EQ(kana.number, 4u);
    EXPECT_EQ(kana.messageNumber, "2006");
    EXPECT_EQ(kana.text, "・ぁあ ｱ漢,A");
    EXPECT_EQ(kana.counts.characters, 8u);
    EXPECT_EQ(kana.counts.bytes, 12u);
    EXPECT_EQ(kana.counts.formLength, 33u);
    EXPECT_EQ(kana.outcome, LineOutcome::Converted);
    // Row 13 is written and flagged; "@" fails, and its line is named.
    EXPECT_EQ(table.lines[2].outcome, LineOutcome::Converted);
    EXPECT_TRUE(table.lines[2].flagged());
    const TableLine& bad = table.lines[3];
    EXPECT_EQ(bad.number, 7u);
    EXPECT_EQ(bad.outcome, LineOutcome::Failed);
    ASSERT_EQ(bad.problems.size(), 1u);
    EXPECT_EQ(bad.problems[0].column, 2u);
    EXPECT_EQ(bad.problems[0].kind, MessageProblemKind::AtSign);
    EXPECT_EQ(table.lines[4].outcome, LineOutcome::AlreadyDone);
    EXPECT_EQ(table.failed, 1u);
    EXPECT_EQ(table.flagged, 2u);

    // Once converted, nothing changes; read back, it is the table it came from.
    EXPECT_EQ(ConvertMessageTable(table.bytes, {}).bytes, table.bytes);
    TableOptions toText;
    toText.toText = true;
    toText.encoding = TableEncoding::Cp932;
    const ConvertedTable back = ConvertMessageTable(table.bytes, toText);
    EXPECT_EQ(back.bytes, source);
    EXPECT_EQ(back.failed, 0u);
    EXPECT_EQ(ConvertMessageTable(back.bytes, toText).bytes, source);
}

TEST(MessageTable, FlagsFormsOverTheLimit) {
    TableOptions options;
    options.maxBytes = 13;
    const ConvertedTable table = ConvertMessageTable("ｱ漢A\nｱ漢AB\n", options);
    ASSERT_EQ(table.lines.size(), 2u);
    EXPECT_FALSE(table.lines[0].flagged());
    ASSERT_EQ(table.lines[1].problems.size(), 1u);
    EXPECT_EQ(table.lines[1].problems[0].kind, MessageProblemKind::OverLimit);
    EXPECT_EQ(table.bytes, "@B102344101@A\n@B102344101@AB\n");
    EXPECT_EQ(table.failed, 0u);
    EXPECT_EQ(table.flagged, 1u);
}

// Another limit for a converted table flags as converting with it would, and changes no byte.
TEST(MessageTable, AnotherLimitFlagsAsConvertingWithItWould) {
    const std::string file = "ｱ漢A\nｱ漢AB\nA@B\n①\n";
    ConvertedTable held = ConvertMessageTable(file, {});
    const std::optional<std::size_t> limits[] = {13, 3, std::nullopt};
    for (const std::optional<std::size_t> limit : limits) {
        TableOptions options;
        options.maxBytes = limit;
        const ConvertedTable converted = ConvertMessageTable(file, options);
        HoldTableAgainstLimit(held, limit);
        EXPECT_EQ(held.bytes, converted.bytes);
        EXPECT_EQ(held.flagged, converted.flagged);
        EXPECT_EQ(held.failed, converted.failed);
        ASSERT_EQ(held.lines.size(), converted.lines.size());
        for (std::size_t i = 0; i < held.lines.size(); ++i) {
            ASSERT_EQ(held.lines[i].problems.size(), converted.lines[i].problems.size()) << i;
            for (std::size_t k = 0; k < held.lines[i].problems.size(); ++k)
                EXPECT_EQ(held.lines[i].problems[k].kind, converted.lines[i].problems[k].kind);
        }
    }
}

TEST(MessageTable, FindsTheLayoutAndKeepsTheEncoding) {
    const struct {
        std::string_view source;
        TableLayout layout;
        std::string_view converted;
    } cases[] = {
        // Plain text in UTF-8 with a BOM: every line but the empty ones.
        {"\xEF\xBB\xBFあ\n\nｱ", TableLayout::Plain, "\xEF\xBB\xBF@02242201@\n\n@B1@"},
        // A spreadsheet's columns: the last one, on the lines that have columns.
        {"No\tText\n1\tあ\r\nnote\n2\tA,B\n", TableLayout::Tabs,
         "No\tText\n1\t@02242201@\r\nnote\n2\tA,B\n"},
        // An address with blanks or a number that is none is no message line.
        {"%MA1,1,1,あ\nA 1,1,1,あ\nA1,x,1,あ\n", TableLayout::ConversionTool,
         "%MA1,1,1,@02242201@\nA 1,1,1,あ\nA1,x,1,あ\n"},
    };
    for (const auto& c : cases) {
        const ConvertedTable table = ConvertMessageTable(c.source, {});
        EXPECT_EQ(table.layout, c.layout) << c.source;
        EXPECT_EQ(table.encoding, TableEncoding::Utf8) << c.source;
        EXPECT_EQ(table.bytes, c.converted) << c.source;
    }
}

TEST(MessageTable, AFormThatDoesNotReadBackFailsRatherThanBeingWrittenAgain) {
    const ConvertedTable table = ConvertMessageTable("1\tuser@example\n2\t@0224@\n", {});
    EXPECT_EQ(table.bytes, "1\tuser@example\n2\t@0224@\n");
    EXPECT_EQ(table.failed, 2u);
    EXPECT_EQ(table.lines[0].problems[0].kind, MessageProblemKind::UnclosedRun);
    EXPECT_EQ(table.lines[1].problems[0].kind, MessageProblemKind::OddDigits);
}

} // namespace
} // namespace quillan
