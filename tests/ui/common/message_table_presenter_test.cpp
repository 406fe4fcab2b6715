// The message table window's flows, through a window without a toolkit and a limit store of
// the test's own: what opens, pastes, copies and saves, the limit as typed, and the problem
// rows.
#include "fake_form_view.h"

#include "quillan/error.h"
#include "quillan/ui/main_form.h"
#include "quillan/ui/message_table_presenter.h"
#include "quillan/ui/texts.h"

#include "temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace quillan::ui {
namespace {

class FakeLimitStore : public MessageLimitStore {
public:
    MessageLimit kept;
    KeptProfile profile{"jis0208", ""};
    bool readable = true, writable = true;
    int writes = 0;
    MessageLimit Read() override {
        if (!readable) throw Error("unreadable");
        return kept;
    }
    void Write(const MessageLimit& limit) override {
        if (!writable) throw Error("/home/u/.config/quillan/quillan.INI に書き込めません");
        kept = limit;
        ++writes;
    }
    KeptProfile ReadProfile() override {
        if (!readable) throw Error("unreadable");
        return profile;
    }
};

class FakeTableView : public MessageTableView {
public:
    MessageTablePresenter* presenter = nullptr;
    std::size_t rows = 0;
    int rowChanges = 0;
    std::string summary, limitText;
    LimitBasis basis = LimitBasis::Form;
    bool actions = true;
    std::vector<std::size_t> selected;
    // What the user chooses when asked; empty: cancel.
    std::string openChoice, saveChoice;
    std::vector<std::pair<std::string, std::string>> saveAsked; // folder, name
    std::optional<std::string> clipboardIn;                     // nullopt: cannot be read
    ClipboardCopy clipboardAnswer = ClipboardCopy::Copied;
    std::vector<std::string> clipboardOut, failures;
    std::vector<std::string> offers;               // each offered copy's message
    std::optional<PastedSaveForm> saveFormOffered; // nullopt: not offered

    void SetPastedSaveForm(PastedSaveForm form, bool offered) override {
        saveFormOffered = offered ? std::optional<PastedSaveForm>(form) : std::nullopt;
    }

    void RowsChanged(const MessageTableModel& table) override {
        rows = table.RowCount();
        ++rowChanges;
    }
    void SetSummary(std::string_view text) override { summary = text; }
    void SetLimitText(std::string_view text) override { limitText = text; }
    void SetLimitBasis(LimitBasis chosen) override { basis = chosen; }
    void EnableTableActions(bool enabled) override { actions = enabled; }
    void SelectRow(std::size_t row) override { selected.push_back(row); }
    void AskFileToOpen() override {
        if (!openChoice.empty()) presenter->OpenFile(openChoice);
    }
    void AskFileToSave(std::string_view folder, std::string_view name) override {
        saveAsked.emplace_back(folder, name);
        if (!saveChoice.empty()) presenter->SaveTo(saveChoice);
    }
    void ReadClipboard() override {
        if (clipboardIn)
            presenter->Pasted(*clipboardIn);
        else
            presenter->PasteFailed();
    }
    ClipboardCopy PutClipboardText(std::string_view text) override {
        if (clipboardAnswer == ClipboardCopy::Copied) clipboardOut.emplace_back(text);
        return clipboardAnswer;
    }
    void ShowFailure(std::string_view message) override { failures.emplace_back(message); }
    void OfferCopy(std::string_view message, std::string_view) override {
        offers.emplace_back(message);
    }
};

std::string FileContent(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// A code page 932 table with CR LF: 日本 (14 bytes as a form), A① (flagged), A@B (fails).
const std::string kTable = "%MA1,1000,1,\x93\xFA\x96\x7B\r\n"
                           "%MA2,1001,1,A\x87\x40\r\n"
                           "%MA3,1002,1,A@B\r\n"
                           "%MA4,1003,1,OK\r\n";

class MessageTablePresenterTest : public ::testing::Test {
protected:
    MessageTablePresenterTest() { view_.presenter = &presenter_; }

    FakeLimitStore store_;
    FakeTableView view_;
    MessageTablePresenter presenter_{view_, store_};
    const test_support::TempDir dir_{"quillan-message-presenter"};
};

TEST_F(MessageTablePresenterTest, StartsEmptyWithTheKeptLimit) {
    store_.kept = {30u, LimitBasis::Chars};
    presenter_.Start();
    EXPECT_EQ(view_.limitText, "30");
    EXPECT_EQ(view_.basis, LimitBasis::Chars);
    EXPECT_FALSE(view_.actions) << "nothing to copy or save yet";
    EXPECT_EQ(view_.summary,
              "メッセージ表のファイルを開くか、ここへドロップするか、行を貼り付けてください");
    // Copy, save and the next problem do nothing without a table.
    presenter_.CopyAll();
    presenter_.SaveAs();
    presenter_.NextProblem(std::nullopt);
    EXPECT_TRUE(view_.clipboardOut.empty());
    EXPECT_TRUE(view_.saveAsked.empty());
    EXPECT_TRUE(view_.failures.empty());

    FakeLimitStore unreadable;
    unreadable.readable = false;
    FakeTableView view;
    MessageTablePresenter presenter(view, unreadable);
    presenter.Start();
    EXPECT_EQ(view.limitText, "") << "an unreadable file was said at start: no limit";
    EXPECT_TRUE(view.failures.empty());
}

// Open and save: the save starts in the opened file's folder on its name; a pasted table on a
// name of its own. A failure keeps the table and is said.
TEST_F(MessageTablePresenterTest, OpensSavesAndSaysWhatFailed) {
    presenter_.Start();
    const std::string path = dir_.path() + "/pmc.txt";
    std::ofstream(path, std::ios::binary) << kTable;

    view_.openChoice = path;
    presenter_.Open();
    EXPECT_EQ(view_.rows, 4u);
    EXPECT_TRUE(view_.actions);
    EXPECT_NE(view_.summary.find("コードページ932、CR LF"), std::string::npos) << view_.summary;

    view_.openChoice = dir_.path() + "/missing.txt";
    presenter_.Open();
    EXPECT_EQ(view_.failures,
              std::vector<std::string>{dir_.path() + "/missing.txt を読み込めません"});
    EXPECT_EQ(view_.rows, 4u) << "a failed open keeps the table";
    view_.failures.clear();

    view_.openChoice.clear();
    const int changes = view_.rowChanges;
    presenter_.Open();
    EXPECT_EQ(view_.rowChanges, changes) << "cancelled: nothing happens";

    const std::string saved = dir_.path() + "/out.txt";
    view_.saveChoice = saved;
    presenter_.SaveAs();
    ASSERT_EQ(view_.saveAsked.size(), 1u);
    EXPECT_EQ(view_.saveAsked[0], std::make_pair(dir_.path() + "/", std::string("pmc.txt")));
    EXPECT_EQ(FileContent(saved).substr(0, 28), "%MA1,1000,1,@02467C4B5C01@\r\n")
        << "in the file's own encoding and line ends";

    view_.saveChoice = dir_.path() + "/no/such/folder.txt";
    presenter_.SaveAs();
    EXPECT_EQ(view_.failures,
              std::vector<std::string>{dir_.path() + "/no/such/folder.txt に書き込めません"});

    // A file a browser read: named by it; one too large or unreadable is said, the table kept.
    presenter_.OpenBytes("table.csv", "%MA1,1000,1,OK\n");
    EXPECT_EQ(view_.rows, 1u);
    view_.saveChoice.clear();
    presenter_.SaveAs();
    EXPECT_EQ(view_.saveAsked.back(), std::make_pair(std::string(), std::string("table.csv")));
    view_.failures.clear();
    presenter_.FileUnreadable("big.txt");
    EXPECT_EQ(view_.failures, std::vector<std::string>{"big.txt を読み込めません"});
    EXPECT_EQ(view_.rows, 1u);
}

// Paste takes the clipboard's lines; a clipboard that cannot be read says so (not that it
// could not be written); copy all puts the converted table, and a refused copy is said.
TEST_F(MessageTablePresenterTest, PastesAndCopies) {
    presenter_.Start();
    view_.clipboardIn = "%MA1,1000,1,日本\n%MA2,1001,1,OK\n";
    presenter_.Paste();
    EXPECT_EQ(view_.rows, 2u);
    presenter_.SaveAs();
    EXPECT_EQ(view_.saveAsked.back(), std::make_pair(std::string(), std::string("messages.txt")));

    presenter_.CopyAll();
    EXPECT_EQ(view_.clipboardOut,
              std::vector<std::string>{"%MA1,1000,1,@02467C4B5C01@\n%MA2,1001,1,OK\n"});
    view_.clipboardAnswer = ClipboardCopy::Refused;
    presenter_.CopyAll();
    EXPECT_EQ(view_.failures, std::vector<std::string>{"クリップボードに書き込めません"});
    // After a browser's click ran out: offered, and copied on the offer's click.
    view_.clipboardAnswer = ClipboardCopy::NeedsClick;
    presenter_.CopyAll();
    EXPECT_EQ(view_.offers, std::vector<std::string>{std::string(text::kCopyNeedsClick)});
    view_.clipboardAnswer = ClipboardCopy::Copied;
    presenter_.CopyOfferTaken();
    EXPECT_EQ(view_.clipboardOut.size(), 2u);
    EXPECT_EQ(view_.clipboardOut.back(), view_.clipboardOut.front());
    EXPECT_EQ(view_.failures.size(), 1u);

    view_.failures.clear();
    view_.clipboardIn.reset();
    presenter_.Paste();
    EXPECT_EQ(view_.failures, std::vector<std::string>{"クリップボードを読み込めません"});
    EXPECT_EQ(view_.rows, 2u);

    // A code page 932 table's copy is text, whatever the file's encoding.
    presenter_.OpenBytes("sjis.txt", "%MA1,1000,1,\x93\xFA\x96\x7B A\x87\x40\r\n");
    presenter_.CopyAll();
    EXPECT_EQ(view_.clipboardOut.back(), "%MA1,1000,1,@02467C4B5C01@ A@022D2101@\r\n");
}

// A pasted table has no encoding of its own: it is saved the system's way unless the user
// chooses the other, and never in code page 932 with a character it does not hold.
TEST_F(MessageTablePresenterTest, SavesAPastedTableAsChosen) {
    presenter_.Start();
    presenter_.OpenBytes("t.txt", kTable);
    EXPECT_EQ(view_.saveFormOffered, std::nullopt) << "a file keeps its own encoding";
    presenter_.Pasted("%MA1,1000,1,日本\r\n%MA2,1001,1,OK\r\n");
    EXPECT_EQ(view_.saveFormOffered, SystemSaveForm());

    struct Case {
        PastedSaveForm form;
        std::string bytes;
    };
    const Case cases[] = {
        {PastedSaveForm::Cp932CrLf, "%MA1,1000,1,@02467C4B5C01@\r\n%MA2,1001,1,OK\r\n"},
        {PastedSaveForm::Utf8Lf, "%MA1,1000,1,@02467C4B5C01@\n%MA2,1001,1,OK\n"},
    };
    for (const Case& c : cases) {
        presenter_.PastedSaveFormChosen(c.form);
        view_.saveChoice = dir_.path() + "/pasted.txt";
        presenter_.SaveAs();
        EXPECT_EQ(FileContent(view_.saveChoice), c.bytes);
    }
    // The text of a line that fails stays in the table as it was pasted: 😀 has no code page 932
    // byte, so code page 932 cannot hold the table.
    presenter_.Pasted("%MA1,1000,1,OK\n# \xF0\x9F\x98\x80 \xE6\x97\xA5\n");
    presenter_.PastedSaveFormChosen(PastedSaveForm::Cp932CrLf);
    EXPECT_EQ(presenter_.BytesToSave(), std::nullopt);
    EXPECT_EQ(view_.failures, std::vector<std::string>{
                                  "2 行目の「\xF0\x9F\x98\x80」はコードページ932にないため、"
                                  "コードページ932では保存できません (UTF-8 なら保存できます)"});
    presenter_.PastedSaveFormChosen(PastedSaveForm::Utf8Lf);
    EXPECT_EQ(presenter_.BytesToSave(), "%MA1,1000,1,OK\n# \xF0\x9F\x98\x80 \xE6\x97\xA5\n");
}

// The limit as a user types it: full-width digits (an IME in full-width mode) are digits; what
// is not a number is refused and the box shows the limit kept again; each change is kept.
TEST_F(MessageTablePresenterTest, TakesTheLimitAsTyped) {
    struct Case {
        const char* typed;
        std::optional<std::size_t> applied; // nullopt: none
        bool refused;
    };
    const Case cases[] = {
        {"10", 10u, false},
        {"３０", 30u, false},
        {" 1２ ", 12u, false},
        {"\xE3\x80\x80"
         "15",
         15u, false}, // a full-width blank before
        {"", std::nullopt, false},
        {"0", std::nullopt, false},
        {"99999999999", 2147483647u, false},
        {"12a", std::nullopt, true},
        {"-5", std::nullopt, true},
        {"1 2", std::nullopt, true},
        {"１.５", std::nullopt, true},
    };
    for (const Case& c : cases) {
        store_.kept = {7u};
        FakeTableView view;
        MessageTablePresenter presenter(view, store_);
        view.presenter = &presenter;
        presenter.Start();
        presenter.Pasted("%MA1,1000,1,日本\n");
        presenter.LimitTyped(c.typed);
        if (c.refused) {
            EXPECT_EQ(presenter.Table().Limit().maxLength, 7u) << c.typed;
            EXPECT_EQ(view.limitText, "7") << c.typed << ": the box shows the limit kept";
            EXPECT_EQ(view.failures.size(), 1u) << c.typed;
            EXPECT_EQ(store_.kept.maxLength, 7u) << c.typed;
        } else {
            EXPECT_EQ(presenter.Table().Limit().maxLength, c.applied) << c.typed;
            EXPECT_EQ(store_.kept.maxLength, c.applied) << c.typed;
            EXPECT_TRUE(view.failures.empty()) << c.typed;
        }
    }
}

TEST_F(MessageTablePresenterTest, EnterAppliesTheLimitAndShowsItAsKept) {
    presenter_.Start();
    presenter_.Pasted("%MA1,1000,1,日本\n");
    presenter_.LimitEntered("１０");
    EXPECT_EQ(view_.limitText, "10");
    EXPECT_EQ(presenter_.Table().Row(0).cells[5],
              "上限のバイト数を超えています (14 バイト、上限 10)");
    EXPECT_EQ(store_.kept, MessageLimit{10u});

    // What the limit counts: the text's bytes, then its characters; kept with the limit.
    presenter_.LimitBasisChosen(LimitBasis::Bytes);
    EXPECT_EQ(presenter_.Table().Row(0).cells[5], "");
    presenter_.LimitEntered("1");
    EXPECT_EQ(presenter_.Table().Row(0).cells[5],
              "上限のバイト数を超えています (4 バイト、上限 1)");
    presenter_.LimitBasisChosen(LimitBasis::Chars);
    EXPECT_EQ(presenter_.Table().Row(0).cells[5], "上限の文字数を超えています (2 文字、上限 1)");
    EXPECT_EQ(store_.kept, (MessageLimit{1u, LimitBasis::Chars}));

    // A limit that cannot be kept still holds for this table, and the failure is said.
    store_.writable = false;
    presenter_.LimitEntered("");
    EXPECT_EQ(presenter_.Table().Row(0).cells[5], "");
    EXPECT_EQ(view_.failures,
              std::vector<std::string>{"/home/u/.config/quillan/quillan.INI に書き込めません"});
}

// F8 walks the rows with a problem, round to the top; the filter shows only them.
TEST_F(MessageTablePresenterTest, FindsAndFiltersTheProblemRows) {
    presenter_.Start();
    presenter_.OpenBytes("t.txt", kTable);
    presenter_.NextProblem(std::nullopt);
    presenter_.NextProblem(1u);
    presenter_.NextProblem(2u);
    EXPECT_EQ(view_.selected, (std::vector<std::size_t>{1, 2, 1}));

    presenter_.ShowProblemsOnly(true);
    EXPECT_EQ(view_.rows, 2u);
    EXPECT_EQ(presenter_.Table().Cell(0, 0), "2") << "the table's own line numbers stay";
    EXPECT_EQ(presenter_.Table().LineNumber(1), 3u);
    presenter_.NextProblem(0u);
    EXPECT_EQ(view_.selected.back(), 1u);
    presenter_.CopyAll();
    EXPECT_EQ(std::count(view_.clipboardOut.back().begin(), view_.clipboardOut.back().end(), '\n'),
              4)
        << "the copy is the whole table, not the rows shown";
    // A limit that flags another row brings it into the filtered list.
    presenter_.LimitEntered("4");
    EXPECT_EQ(view_.rows, 3u);
    presenter_.ShowProblemsOnly(false);
    EXPECT_EQ(view_.rows, 4u);

    presenter_.OpenBytes("clean.txt", "%MA1,1000,1,OK\n");
    presenter_.LimitEntered("");
    presenter_.NextProblem(std::nullopt);
    EXPECT_EQ(view_.failures, std::vector<std::string>{"問題のある行はありません"});
}

// A huge message shows cut, so a list never lays out megabytes; the whole is there to copy.
// Simplified Chinese and a lower-case letter, pasted as UTF-8: 压 and 过 are not in code page
// 932; 关 has two forms; "x" is outside iso840.
TEST_F(MessageTablePresenterTest, HoldsMessagesAgainstTheKeptProfileAndPutsInVariantsOnRequest) {
    const std::string table = "%MA1,1000,1,压力过高\n%MA2,1001,1,关x\n%MA3,1002,1,OK\n";
    presenter_.Start();
    view_.clipboardIn = table;
    presenter_.Paste();
    const MessageTableModel& model = presenter_.Table();
    ASSERT_EQ(model.RowCount(), 3u);
    EXPECT_EQ(model.Cell(0, 3), "") << "not written";
    EXPECT_EQ(model.Cell(0, 5), "1 文字目 「压」: コードページ932にない文字です (压 → 壓) / "
                                "3 文字目 「过」: コードページ932にない文字です (过 → 過)");
    EXPECT_EQ(model.Cell(1, 5), "1 文字目 「关」: コードページ932にない文字です (关 → 關, 関)");
    EXPECT_FALSE(model.Red(2));

    // Each character's one variant goes in, and the row says so; 关 has two and stays.
    const int changes = view_.rowChanges;
    presenter_.ReplaceVariants(true);
    EXPECT_EQ(view_.rowChanges, changes + 1);
    EXPECT_EQ(model.Cell(0, 2), "壓力過高") << "the text as written";
    EXPECT_EQ(model.Cell(0, 3), "@02545A4E4F3261396201@"); // quillan-codes -r pmc 壓力過高
    EXPECT_EQ(model.Cell(0, 5), "置き換えました: 压 → 壓、过 → 過");
    EXPECT_FALSE(model.Red(0));
    EXPECT_TRUE(model.Red(1));
    presenter_.ReplaceVariants(false);
    EXPECT_EQ(model.Cell(0, 3), "");

    // The profile the main window keeps, from the next table on: iso840 names "x" too.
    store_.profile = {"iso840", ""};
    presenter_.Pasted(table);
    EXPECT_NE(model.Cell(1, 5).find("2 文字目 「x」: " + std::string(text::kProblemOutsideProfile)),
              std::string_view::npos)
        << model.Cell(1, 5);
    EXPECT_TRUE(view_.failures.empty());
}

// この行を置き換え: one row's variants go in, the others stay; a row with none to put in, or no
// row, is said; switching 異体字に置き換え off brings back the table as it came.
TEST_F(MessageTablePresenterTest, PutsInOneRowsVariantsOnRequest) {
    presenter_.Start();
    presenter_.Pasted("%MA1,1000,1,压力\n%MA2,1001,1,关\n%MA3,1002,1,过高\n%MA4,1003,1,@02@\n");
    const MessageTableModel& model = presenter_.Table();
    presenter_.ShowProblemsOnly(true);
    ASSERT_EQ(model.RowCount(), 4u);

    presenter_.ReplaceRowVariants(2u);
    EXPECT_EQ(model.RowCount(), 3u) << "the row has no problem left";
    EXPECT_EQ(view_.selected.back(), 2u) << "the row now in its place";
    presenter_.ShowProblemsOnly(false);
    EXPECT_EQ(model.Cell(2, 2), "過高");
    EXPECT_EQ(model.Cell(2, 5), "置き換えました: 过 → 過");
    EXPECT_EQ(model.Cell(0, 2), "压力") << "another row stays";
    EXPECT_TRUE(view_.failures.empty());

    for (const std::size_t row : {1u, 2u, 3u}) // two forms; put in already; a form, read
        presenter_.ReplaceRowVariants(row);
    presenter_.ReplaceRowVariants(std::nullopt);
    EXPECT_EQ(view_.failures, (std::vector<std::string>{std::string(text::kNothingToReplaceInRow),
                                                        std::string(text::kNothingToReplaceInRow),
                                                        std::string(text::kNothingToReplaceInRow),
                                                        std::string(text::kChooseRowToReplace)}));
    presenter_.LimitEntered("40");
    EXPECT_EQ(model.Cell(2, 2), "過高") << "a new limit keeps what was put in";

    presenter_.ReplaceVariants(true);
    presenter_.ReplaceVariants(false);
    EXPECT_EQ(model.Cell(2, 2), "过高");
    presenter_.ReplaceRowVariants(0u);
    presenter_.Pasted("%MA1,1000,1,压力\n");
    EXPECT_EQ(model.Cell(0, 2), "压力") << "a new table comes as it is";
}

// The profile the main window keeps reaches a table that is open at once, not only its next
// table; a window with no table yet reads it as its table loads.
TEST(MessageTableProfile, AnOpenTableFollowsTheProfileTheMainWindowKeeps) {
    const test_support::TempDir dir{"quillan-follow"};
    const std::string path = dir.path() + "/quillan.INI";
    SettingsFileStore settings{path, path};
    test::FakeFormView formView;
    MainForm form{formView, settings};
    formView.form = &form;
    FakeTableView tableView, idleView;
    MessageTablePresenter table{tableView, settings}, idle{idleView, settings};
    tableView.presenter = &table;
    idleView.presenter = &idle;
    table.Start();
    idle.Start();
    table.Pasted("%MA1,1000,1,あい\n");
    ASSERT_FALSE(table.Table().Red(0));
    const int changes = tableView.rowChanges, idleChanges = idleView.rowChanges;

    form.Run(MenuCommand::Profile);
    form.ProfileChosen(1); // iso840: no kana
    EXPECT_TRUE(table.Table().Red(0));
    EXPECT_EQ(tableView.rowChanges, changes + 1);
    EXPECT_EQ(idleView.rowChanges, idleChanges);
    form.Run(MenuCommand::Profile);
    form.ProfileChosen(0);
    EXPECT_FALSE(table.Table().Red(0));
    EXPECT_TRUE(formView.failures.empty());
    EXPECT_TRUE(tableView.failures.empty());
}

TEST(MessageTableModel, ShowsAHugeCellCutAndKeepsItWhole) {
    std::string text;
    for (int i = 0; i < 2000; ++i)
        text += "日"; // 3 bytes each in UTF-8
    MessageTableModel table;
    table.Load("%MA1,1000,1," + text + "\n");
    const std::string_view shown = table.Cell(0, 2);
    EXPECT_LE(shown.size(), kLongestShownCell + 3);
    EXPECT_EQ(shown.substr(shown.size() - 3), "…");
    EXPECT_EQ(shown.substr(0, 3), "日") << "cut on a character's start";
    EXPECT_EQ((shown.size() - 3) % 3, 0u);
    EXPECT_EQ(table.WholeCell(0, 2), text);
    EXPECT_EQ(table.Cell(0, 1), "1000");
}

} // namespace
} // namespace quillan::ui
