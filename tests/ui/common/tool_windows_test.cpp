// What the two tool windows show: the per-character table, described a row at a time, and code
// rows read back into text; and the shell actions' messages.
#include "quillan/char_table_text.h"
#include "quillan/ui/char_sets.h"
#include "quillan/ui/char_table.h"
#include "quillan/ui/decode_form.h"
#include "quillan/ui/message_table_form.h"
#include "quillan/ui/replaced_note.h"
#include "quillan/ui/shell_messages.h"

#include "temp_dir.h"

#include <gtest/gtest.h>

#include <tuple>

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
        CharTableCells cells = CharTableRow(all[row]);
        cells.back() = CharSetLabel(all[row].set); // the window names sets in Japanese
        EXPECT_EQ(line.cells, cells) << row;
        EXPECT_EQ(line.held, FanucCanShow(all[row].set)) << row;
        if (!FanucCanShow(all[row].set) && all[row].bytes.size() == 2) ++unshown;
    }
    EXPECT_EQ(table.FanucUnshownCount(), unshown);
    EXPECT_EQ(table.Row(all.size()).cells, CharTableCells{}) << "past the end: empty";
    EXPECT_EQ(table.Row(1).cells[0], "") << "a tab is named by its number";
    EXPECT_EQ(table.Row(6).cells[6], "ユーザー定義文字");
    EXPECT_EQ(table.Summary(),
              std::to_string(all.size()) +
                  " 文字、うちファナックで表示できない文字 (JIS X 0208 の外の全角文字) " +
                  std::to_string(unshown));

    // The window's own headers and the rows asked for, each line ended as the system ends them.
    EXPECT_EQ(table.CopyText({0, 3}, "\r\n"), "文字\tUnicode\tSJIS\tJIS\t区点\tFANUC\t種別\r\n"
                                              "A\tU+0041\t41\t41\t\t41\tASCII\r\n"
                                              "あ\tU+3042\t82A0\t2422\t04-02\t6422\tJIS非漢字\r\n");
    EXPECT_EQ(table.CopyText({}, "\n").size(),
              table.CopyText({0, 1, 2, 3, 4, 5, 6, 7}, "\n").size());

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
         u"あ〓〓",
         {"6 文字目 「zz」: 16進数ではありません",
          "9 文字目 「7F7F」: このコードの文字はありません"}},
        {CodeRow::Fanuc, "あ 6422", u"〓あ", {"1 文字目 「あ」: 16進数ではありません"}},
        // A 00 group is a character like any other, shown as its symbol: nothing is cut.
        {CodeRow::ShiftJis, "41 00 0D 0A 7F 42", u"A␀␍␊␡B", {}},
        {CodeRow::ShiftJis,
         "82A 82",
         u"〓〓",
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

// A row pasted under the wrong kind: the window says which kind reads it cleanly.
TEST(DecodeForWindow, OffersAKindThatReadsTheRowCleanly) {
    const std::tuple<CodeRow, const char*, std::optional<CodeRow>> cases[] = {
        {CodeRow::ShiftJis, "6422 867C", CodeRow::Fanuc}, // a FANUC row read as Shift-JIS
        {CodeRow::ShiftJis, "2422 467C", CodeRow::Jis},
        {CodeRow::Fanuc, "82A0 93FA", CodeRow::ShiftJis},
        {CodeRow::ShiftJis, "82A0", std::nullopt}, // clean already
        {CodeRow::ShiftJis, "zz", std::nullopt},   // no kind reads it
        {CodeRow::ShiftJis, "", std::nullopt},
    };
    for (const auto& [kind, row, cleanAs] : cases)
        EXPECT_EQ(DecodeForWindow(kind, row).cleanAs, cleanAs) << row;
    EXPECT_EQ(CleanAsMessage(CodeRow::Fanuc), "FANUC として読むと問題はありません");
    EXPECT_EQ(CleanAsButton(CodeRow::Jis), "JIS として読む");
    for (const auto& [flg, kind] : {std::pair{1, CodeRow::ShiftJis},
                                    {2, CodeRow::Jis},
                                    {3, CodeRow::Fanuc},
                                    {0, CodeRow::ShiftJis},
                                    {7, CodeRow::ShiftJis}})
        EXPECT_EQ(DecodeKindForFlg(flg), kind) << flg;
}

TEST(FanucMarkTip, NamesEachCharacterOnceWithItsSetInJapanese) {
    const std::string text = "\x87\x40\x82\xA0"
                             "A\x87\x54\x87\x40\xFB\xFC";
    EXPECT_EQ(
        FanucMarkTip(FindFanucUnshownChars(text)),
        "ファナックで表示できない文字 (JIS X 0208 の外の全角文字):\n"
        "① U+2460 8740 (NEC特殊文字)\nⅠ U+2160 8754 (NEC特殊文字)\n髙 U+9AD9 FBFC (IBM拡張文字)");
    EXPECT_TRUE(FanucMarkTip(FindFanucUnshownChars(text, 1)).ends_with("(NEC特殊文字)\n…"));
    EXPECT_EQ(FanucMarkTip({}), "");
}

TEST(ReplacedNote, NamesEachCharacterThatBecameAQuestionMarkOnce) {
    EXPECT_EQ(ReplacedNote({}), "");
    EXPECT_EQ(ReplacedNote({u"😀", u"é", u"😀"}),
              "コードページ932にない文字を「?」にしました: 😀 U+1F600、é U+00E9");
    EXPECT_EQ(ReplacedNote({std::u16string(1, char16_t{0xD800})}),
              "コードページ932にない文字を「?」にしました: U+D800");
    std::vector<std::u16string> many;
    for (char16_t c = 0xC0; c < 0xC0 + 12; ++c)
        many.emplace_back(1, c);
    EXPECT_TRUE(ReplacedNote(many).ends_with("Ç U+00C7、È U+00C8、É U+00C9…"));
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

namespace quillan::ui {
namespace {

// A message table as the window shows it: a row a message, red where something is wrong, the
// limit applied again when it changes, and saved as it came (code page 932, CR LF).
TEST(MessageTableModel, ShowsEachMessageAndSavesInTheFilesOwnEncoding) {
    const std::string file = "%@4\r\n"
                             "%MA1,1000,1,\x93\xFA\x96\x7B\r\n" // 日本
                             "%MA2,1001,1,A\x87\x40\r\n"        // A①: flagged
                             "%MA3,1002,1,A@B\r\n"              // "@": fails
                             "%MA4,1003,1,@022126242101@\r\n";  // in the form already
    MessageTableModel table;
    EXPECT_EQ(table.Summary(),
              "メッセージ表のファイルを開くか、ここへドロップするか、行を貼り付けてください");
    table.Load(file);
    ASSERT_EQ(table.RowCount(), 4u);
    using Cells = std::array<std::string, kMessageTableColumns>;
    EXPECT_EQ(table.Row(0).cells, (Cells{"2", "1000", "日本", "@02467C4B5C01@", "14", ""}));
    EXPECT_FALSE(table.Row(0).flagged);
    EXPECT_EQ(table.Row(1).cells[3], "A@022D2101@");
    EXPECT_TRUE(table.Row(1).flagged);
    // All ASCII, so taken for a form already: it does not read back.
    EXPECT_EQ(table.Row(2).cells[5], "2 文字目 「@B」: 「@」が閉じていません");
    EXPECT_TRUE(table.Row(2).flagged);
    EXPECT_EQ(table.Row(3).cells[3], "@022126242101@");
    EXPECT_EQ(table.Summary(), "4 件のメッセージ、変換できない行 1、問題のある行 1 "
                               "(コードページ932、CR LF、アドレス,番号,パス,文字、%@4 のみ)");

    table.SetLimit({10u});
    EXPECT_EQ(table.Row(0).cells[5], "上限のバイト数を超えています (14 バイト、上限 10)");
    EXPECT_EQ(table.Summary(), "4 件のメッセージ、変換できない行 1、問題のある行 3 "
                               "(コードページ932、CR LF、アドレス,番号,パス,文字、%@4 のみ)");

    const std::string converted = "%@4\r\n"
                                  "%MA1,1000,1,@02467C4B5C01@\r\n"
                                  "%MA2,1001,1,A@022D2101@\r\n"
                                  "%MA3,1002,1,A@B\r\n"
                                  "%MA4,1003,1,@022126242101@\r\n";
    EXPECT_EQ(table.Converted(), converted);
    EXPECT_EQ(table.ConvertedText(), converted) << "ASCII either way";

    const test_support::TempDir dir("quillan-message-table");
    const std::string path = dir.path() + "/table.txt";
    EXPECT_EQ(table.SaveAs(path), "");
    MessageTableModel again;
    EXPECT_EQ(again.Open(path), "");
    EXPECT_EQ(again.Converted(), converted) << "converting twice changes nothing";
    EXPECT_EQ(again.Open(dir.path() + "/none.txt"), dir.path() + "/none.txt を読み込めません");
    EXPECT_EQ(again.RowCount(), 4u) << "a failed open keeps the table";
    EXPECT_EQ(table.SaveAs(dir.path() + "/no/such/folder.txt"),
              dir.path() + "/no/such/folder.txt に書き込めません");
}

// What a row shows is what would be written: a row that cannot be written shows no form and no
// length, only why; a line that nearly matches the layout is a row of its own.
TEST(MessageTableModel, ARowThatCannotBeWrittenShowsNoForm) {
    MessageTableModel table;
    table.Load("%MA1,1001,1,㈱髙橋製作所 ﾒﾝﾃ\n%MA2,1002,1,ⅰ ⅱ ⅲ\n%MA3, 1003, 1, 油圧低下\n");
    ASSERT_EQ(table.RowCount(), 3u);
    for (std::size_t row = 0; row < 3; ++row) {
        EXPECT_EQ(table.Row(row).cells[3], "") << row;
        EXPECT_EQ(table.Row(row).cells[4], "") << row;
        EXPECT_TRUE(table.Row(row).flagged) << row;
    }
    EXPECT_EQ(table.Row(2).cells[5],
              "メッセージの行に見えますが、項目の前後に空白があります (アドレス,番号,パス,文字)");
}

} // namespace
} // namespace quillan::ui
