// Message tables as they come from the field: mixed encodings, stray control bytes, lines that
// nearly match, repeated numbers, FANUC mnemonic files. Each either converts right or is named.
#include "quillan/cp932_text.h"
#include "quillan/message_table.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace quillan {
namespace {

using Kind = MessageProblemKind;

// Gives a table's bytes as a code page 932 file would hold them, though this source is UTF-8. Only
// the bytes are kept, so the text should hold only characters that code page has.
std::string Cp932(std::string_view utf8) {
    return Utf8ToCp932(utf8).bytes;
}

// The named lines of a table: each line's number and its problems' kinds.
std::vector<std::pair<std::size_t, std::vector<Kind>>> Named(const ConvertedTable& table) {
    std::vector<std::pair<std::size_t, std::vector<Kind>>> named;
    for (const TableLine& line : table.lines) {
        // Clean lines are left out, so an expected list of {} says that no line of the table has a
        // problem. Line numbers and the order of kinds are compared exactly.
        if (line.problems.empty()) continue;
        std::vector<Kind> kinds;
        for (const MessageProblem& problem : line.problems)
            kinds.push_back(problem.kind);
        named.emplace_back(line.number, kinds);
    }
    return named;
}

// One table with its expected result. The cases are filled in by position, so a new or moved field
// must be matched in each of them. stated goes in as an option; encoding and basis are what the
// converter must report back.
struct HostileCase {
    std::string name;
    std::string source;
    TableEncoding stated;
    std::string converted;
    std::vector<std::pair<std::size_t, std::vector<Kind>>> named;
    TableEncoding encoding;
    EncodingBasis basis;
};

// Source and converted text are raw bytes, so a line that must stay untouched appears the same in
// both. Lines with a problem are not all left alone: repeated numbers and addresses are named and
// still converted.
std::vector<HostileCase> HostileCases() {
    // Between the @ signs the form is hex: 02 opens a run of two-byte characters, 01 closes it,
    // and each character is its JIS code. Here 4873 is 非, 3E6F 常, 4464 停, 3B5F 止 and 4366 中.
    const std::string stop = "%MA1,1001,1,@0248733E6F44643B5F436601@"; // 非常停止中
    const std::string spindle = "%MA2,1002,1,@023C673C3444643B5F01@";  // 主軸停止
    return {
        {"a Latin-1 sign in a UTF-8 table's comment",
         "%@4\n; (c) \xA9 2024\n%MA1,1001,1,非常停止中\n%MA2,1002,1,主軸停止\n",
         TableEncoding::Auto,
         "%@4\n; (c) \xA9 2024\n" + stop + "\n" + spindle + "\n",
         {{2, {Kind::WrongEncoding}}},
         TableEncoding::Utf8,
         EncodingBasis::Lines},
        {"a UTF-8 line in a code page 932 table",
         Cp932("%MA1,1001,1,非常停止中\n%MA2,1002,1,油圧低下\n") + "%MA3,1003,1,主軸停止\n",
         TableEncoding::Auto,
         stop + "\n%MA2,1002,1,@024C7D30354463323C01@\n%MA3,1003,1,主軸停止\n",
         {{3, {Kind::WrongEncoding}}},
         TableEncoding::Cp932,
         EncodingBasis::Lines},
        {"half-width kana that read as UTF-8 too",
         "%MA1,1001,1,\xD0\xBD\n",
         TableEncoding::Auto,
         "%MA1,1001,1,@02275F01@\n",
         {},
         TableEncoding::Utf8,
         EncodingBasis::Undecided},
        {"the same, stated as code page 932",
         "%MA1,1001,1,\xD0\xBD\n",
         TableEncoding::Cp932,
         "%MA1,1001,1,@D0BD@\n",
         {},
         TableEncoding::Cp932,
         EncodingBasis::Stated},
        {"a CR alone inside an LF table",
         "%MA1,1001,1,あ\r%MA2,1002,1,い\n%MA3,1003,1,う\n",
         TableEncoding::Auto,
         "%MA1,1001,1,あ\r%MA2,1002,1,い\n%MA3,1003,1,@02242601@\n",
         {{1, {Kind::ControlCharacter}}},
         TableEncoding::Utf8,
         EncodingBasis::Lines},
        {"CR CR LF, a text sent twice",
         "%MA1,1001,1,あ\r\r\n%MA2,1002,1,い\r\r\n",
         TableEncoding::Auto,
         "%MA1,1001,1,あ\r\r\n%MA2,1002,1,い\r\r\n",
         {{1, {Kind::DoubledCr}}, {2, {Kind::DoubledCr}}},
         TableEncoding::Utf8,
         EncodingBasis::Lines},
        {"NUL, ESC and TAB in messages",
         std::string("%MA1,1001,1,A\0B\n", 16) + "%MA2,1002,1,\x1B$B\n%MA3,1003,1,a\tb\n",
         TableEncoding::Auto,
         std::string("%MA1,1001,1,A\0B\n", 16) + "%MA2,1002,1,\x1B$B\n%MA3,1003,1,a\tb\n",
         {{1, {Kind::ControlCharacter}},
          {2, {Kind::ControlCharacter}},
          {3, {Kind::ControlCharacter}}},
         TableEncoding::Utf8,
         EncodingBasis::AllAscii},
        {"lines that end in CR alone",
         "%MA1,1001,1,あ\r%MA2,1002,1,い\r",
         TableEncoding::Auto,
         "%MA1,1001,1,@02242201@\r%MA2,1002,1,@02242401@\r",
         {},
         TableEncoding::Utf8,
         EncodingBasis::Lines},
        {"lines that nearly match",
         "%MA2, 1002, 1, 主軸停止\n%MA3,1003,油圧低下\n%MA4,１００４,1,あ\n; 1, 2, 3 note\n",
         TableEncoding::Auto,
         "%MA2, 1002, 1, 主軸停止\n%MA3,1003,油圧低下\n%MA4,１００４,1,あ\n; 1, 2, 3 note\n",
         {{1, {Kind::FieldBlanks}}, {2, {Kind::MissingField}}, {3, {Kind::FullWidthField}}},
         TableEncoding::Utf8,
         EncodingBasis::Lines},
        {"repeated numbers and addresses, per path",
         "%MA1,1001,1,あ\n%MA2,1001,1,い\n%MA1,1003,1,う\n%MA1,1001,2,え\n",
         TableEncoding::Auto,
         "%MA1,1001,1,@02242201@\n%MA2,1001,1,@02242401@\n%MA1,1003,1,@02242601@\n"
         "%MA1,1001,2,@02242801@\n",
         {{2, {Kind::RepeatedNumber}}, {3, {Kind::RepeatedAddress}}},
         TableEncoding::Utf8,
         EncodingBasis::Lines},
        {"a mnemonic file: only %@4 is converted",
         "%@A\nX0.0,1,1,あ\n%@3\nRD,1,1,い\n%@4\n%MA1,1001,1,う\n%@5\nY0.0,1,1,え\n%\n",
         TableEncoding::Auto,
         "%@A\nX0.0,1,1,あ\n%@3\nRD,1,1,い\n%@4\n%MA1,1001,1,@02242601@\n%@5\nY0.0,1,1,え\n%\n",
         {},
         TableEncoding::Utf8,
         EncodingBasis::Lines},
    };
}

TEST(HostileTable, EachCaseConvertsRightOrIsNamed) {
    for (const HostileCase& c : HostileCases()) {
        SCOPED_TRACE(c.name);
        TableOptions options;
        // Auto leaves the choice to the converter, which then reports how it decided as the basis;
        // a stated encoding must come back with the basis Stated.
        options.encoding = c.stated;
        const ConvertedTable table = ConvertMessageTable(c.source, options);
        EXPECT_EQ(table.bytes, c.converted);
        EXPECT_EQ(Named(table), c.named);
        EXPECT_EQ(table.facts.encoding, c.encoding);
        EXPECT_EQ(table.facts.basis, c.basis);
        // A line left as it was shows no form and no length.
        for (const TableLine& line : table.lines) {
            // Lines that were converted, or needed no conversion, are passed over, even if they
            // carry a problem.
            if (line.outcome != LineOutcome::Failed) continue;
            EXPECT_TRUE(line.form.empty()) << line.number;
            EXPECT_EQ(line.counts.formLength, 0u) << line.number;
        }
    }
}

TEST(HostileTable, FindsLineEndsLayoutAndSections) {
    // Each table is as small as its answer allows: one LF beside one CR LF is Mixed, and a single
    // line without an end is None. In the last one %@4 makes the file mnemonic and the tab gives
    // the layout.
    const struct {
        std::string source;
        LineEnds ends;
        TableLayout layout;
        bool mnemonic;
    } cases[] = {
        {"a\nb\n", LineEnds::Lf, TableLayout::Plain, false},
        {"a\r\nb\r\n", LineEnds::CrLf, TableLayout::Plain, false},
        {"a\nb\r\n", LineEnds::Mixed, TableLayout::Plain, false},
        {"a\rb\r", LineEnds::Cr, TableLayout::Plain, false},
        {"a", LineEnds::None, TableLayout::Plain, false},
        // Lines that only nearly match still tell the layout: they are named, not converted.
        {"%MA2, 1002, 1, x\n", LineEnds::Lf, TableLayout::ConversionTool, false},
        {"%@4\n1\tx\n", LineEnds::Lf, TableLayout::Tabs, true},
    };
    for (const auto& c : cases) {
        const ConvertedTable table = ConvertMessageTable(c.source, {});
        EXPECT_EQ(table.facts.lineEnds, c.ends) << c.source;
        EXPECT_EQ(table.facts.layout, c.layout) << c.source;
        EXPECT_EQ(table.facts.mnemonic, c.mnemonic) << c.source;
    }
}

// A row that cannot be written shows no form, never the part of it that could be.
TEST(HostileTable, ARowThatCannotBeWrittenHasNoForm) {
    // ㈱, 髙 and ⅰ are in code page 932 but have no code in JIS X 0208. The first text mixes them
    // with ordinary kanji such as 橋, which do, so a half-built form would show up here.
    for (const std::string_view text : {"㈱髙橋製作所 ﾒﾝﾃ", "ⅰ ⅱ ⅲ"}) {
        const ConvertedTable table = ConvertMessageTable("1\t" + std::string(text) + "\n", {});
        // An ASSERT, as the checks below index the first line.
        ASSERT_EQ(table.lines.size(), 1u);
        EXPECT_EQ(table.lines[0].outcome, LineOutcome::Failed) << text;
        EXPECT_EQ(table.lines[0].form, "") << text;
        EXPECT_EQ(table.lines[0].counts.formLength, 0u) << text;
    }
}

TEST(HostileTable, LimitsHoldAgainstTheFormTheBytesOrTheCharacters) {
    // "ｱ漢A": form @B102344101@A (13), 4 bytes, 3 characters.
    const struct {
        // Each basis is tried at the exact size and at one less: a form of 13 passes a limit of 13
        // and is flagged at 12, so the limit itself is still allowed.
        LimitBasis basis;
        std::size_t limit;
        bool flagged;
    } cases[] = {
        {LimitBasis::Form, 13, false}, {LimitBasis::Form, 12, true},  {LimitBasis::Bytes, 4, false},
        {LimitBasis::Bytes, 3, true},  {LimitBasis::Chars, 3, false}, {LimitBasis::Chars, 2, true},
    };
    for (const auto& c : cases) {
        TableOptions options;
        options.maxBytes = c.limit;
        options.limitOn = c.basis;
        const ConvertedTable table = ConvertMessageTable("ｱ漢A\n", options);
        ASSERT_EQ(table.lines.size(), 1u);
        EXPECT_EQ(table.lines[0].flagged(), c.flagged) << c.limit;
        if (c.flagged) {
            // The problem carries the limit that was passed, not the row's own size: 12 for the
            // form, not 13.
            EXPECT_EQ(table.lines[0].problems[0].other, c.limit);
        }
    }
}

// However the file is cut into pieces, the survey and the conversion give the same result as
// for the whole: a BOM, a CR LF or a character cut between two pieces changes nothing.
TEST(HostileTable, PiecesOfAnySizeGiveTheWholeFilesResult) {
    // Holds a BOM, CR LF ends, a lone CR inside a message, a doubled CR, a repeated row and a last
    // line with no end, so that cuts fall in each of them.
    const std::string file = "\xEF\xBB\xBF%@4\r\n%MA1,1001,1,非常停止中\r\n%MA2,1002,1,a\rb\r\n"
                             "%MA3,1003,1,い\r\r\n%MA1,1001,1,う\r\n%";
    const ConvertedTable whole = ConvertMessageTable(file, {});
    // Size 1 cuts everything that can be cut. At size 7 the first piece ends just after the first
    // CR, and its LF opens the next piece. The last size is the whole file at once.
    for (std::size_t size = 1; size <= file.size(); ++size) {
        TableSurvey survey({});
        for (std::size_t at = 0; at < file.size(); at += size)
            survey.Take(std::string_view(file).substr(at, size));
        // The file is read twice: the converter needs the facts, and they are complete only once
        // the survey has seen every piece.
        const TableFacts facts = survey.Finish();
        EXPECT_EQ(facts.lineEnds, whole.facts.lineEnds) << size;
        EXPECT_EQ(facts.bom, whole.facts.bom) << size;
        std::string bytes;
        std::vector<std::pair<std::size_t, std::vector<Kind>>> named;
        const TableOptions options;
        // The converter hands over lines through this callback instead of keeping a table. named
        // is declared first, so it outlives the converter that refers to it.
        TableConverter converter(facts, options, [&named](TableLine&& line) {
            std::vector<Kind> kinds;
            for (const MessageProblem& problem : line.problems)
                kinds.push_back(problem.kind);
            // Clean lines are skipped as in Named, so that the two lists can be compared.
            if (!kinds.empty()) named.emplace_back(line.number, kinds);
        });
        for (std::size_t at = 0; at < file.size(); at += size)
            converter.Take(std::string_view(file).substr(at, size), bytes);
        // Only Finish can tell the converter that the last line, a % with no line end, is
        // complete, so bytes is compared after it.
        converter.Finish(bytes);
        EXPECT_EQ(bytes, whole.bytes) << size;
        EXPECT_EQ(named, Named(whole)) << size;
    }
}

} // namespace
} // namespace quillan
