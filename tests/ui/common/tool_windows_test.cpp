// What the two tool windows show: the per-character table, described a row at a time, and code
// rows read back into text; and the shell actions' messages.
#include "quillan/char_table_text.h"
#include "quillan/ui/char_table.h"
#include "quillan/ui/decode_form.h"
#include "quillan/ui/shell_messages.h"

#include <gtest/gtest.h>

namespace quillan::ui {
namespace {

TEST(CharTableModel, DescribesEachRowAsTheWholeTableDoes) {
    // ASCII, a tab, half-width katakana, JIS X 0208, NEC row 13, IBM, user-defined, an
    // unassigned pair, and a lead byte at the very end that has no row.
    const std::string text = "A\t\xB1\x82\xA0\x87\x40\xFB\xFC\xF0\x40\x85\x40\x88";
    const std::vector<CharInfo> all = DescribeCharacters(text);
    CharTableModel table;
    table.SetText(text);
    ASSERT_EQ(table.RowCount(), all.size());
    std::size_t unshown = 0;
    for (std::size_t row = all.size(); row-- > 0;) { // backwards: no row depends on the last
        const CharTableLine& line = table.Row(row);
        EXPECT_EQ(line.cells, CharTableRow(all[row])) << row;
        EXPECT_EQ(line.fanucCanShow, FanucCanShow(all[row].set)) << row;
        if (!FanucCanShow(all[row].set) && all[row].bytes.size() == 2) ++unshown;
    }
    EXPECT_EQ(table.FanucUnshownCount(), unshown);
    EXPECT_EQ(table.Row(all.size()).cells, CharTableCells{}) << "past the end: empty";
    EXPECT_EQ(table.Tsv(), CharTableTsv(all));
    EXPECT_EQ(table.Summary(),
              std::to_string(all.size()) +
                  " 文字、うちファナックで表示できない文字 (JIS X 0208 の外の全角文字) " +
                  std::to_string(unshown));

    table.SetText("\x82\xA0");
    EXPECT_EQ(table.Summary(), "1 文字");
    EXPECT_EQ(table.Row(0).cells[2], "82A0") << "a kept row is not shown for a new text";
}

TEST(DecodeForWindow, GivesTheTextAndEachBadGroupWithItsColumn) {
    struct Case {
        CodeRow kind;
        const char* row;
        std::u16string text;
        std::vector<std::string> problems;
    };
    const Case cases[] = {
        {CodeRow::ShiftJis, "82A0 41", u"あA", {}},
        {CodeRow::Jis,
         "2422 zz 7F7F",
         u"あ",
         {"6 文字目 「zz」: 16進数ではありません",
          "9 文字目 「7F7F」: このコードの文字はありません"}},
        {CodeRow::Fanuc, "あ 6422", u"あ", {"1 文字目 「あ」: 16進数ではありません"}},
        {CodeRow::ShiftJis,
         "82A 82",
         u"",
         {"1 文字目 「82A」: 桁数が合いません (2 桁か 4 桁、ファナックは 5 桁も)",
          "5 文字目 「82」: 2バイト文字の1バイト目だけです"}},
    };
    for (const Case& c : cases) {
        const DecodeShown shown = DecodeForWindow(c.kind, c.row);
        EXPECT_EQ(shown.text, c.text) << c.row;
        EXPECT_EQ(shown.problems, c.problems) << c.row;
    }
    EXPECT_EQ(JoinLines({"a", "b"}, "\r\n"), "a\r\nb");
}

TEST(ShellMessages, SayWhatFailedAndWhere) {
    EXPECT_EQ(HomePageMessage({true, "https://example.com/"}), "");
    EXPECT_EQ(HomePageMessage({false, "https://example.com/"}),
              "ホームページを開けません: https://example.com/");
    EXPECT_EQ(MailMessage({false, "mailto:a@example.com"}),
              "メールを開けません: mailto:a@example.com");
    const std::pair<ShortcutOutcome, std::string> cases[] = {
        {{ShortcutStatus::Created, "/h/Desktop", "/h/Desktop/Quillan.desktop"}, ""},
        {{ShortcutStatus::FolderMissing, "/h/Desktop"},
         "デスクトップのフォルダーがありません: /h/Desktop"},
        {{ShortcutStatus::WriteFailed, "/h/Desktop", "/h/Desktop/Quillan.desktop"},
         "ショートカットを作れません: /h/Desktop/Quillan.desktop"},
        {{ShortcutStatus::CannotName, "/h/Desktop", "/h/Desktop/Quillan.desktop"},
         "ショートカットを作れません: /h/Desktop/Quillan.desktop"},
        {{ShortcutStatus::NoProgramPath, ""}, "プログラムの場所が分かりません"},
    };
    for (const auto& [outcome, message] : cases)
        EXPECT_EQ(ShortcutMessage(outcome), message);
}

} // namespace
} // namespace quillan::ui
