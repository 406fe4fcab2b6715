// The main window's behaviour, once for every front end, on a window without a toolkit.
#include "char_table_cases.h"
#include "fake_form_view.h"
#include "fanuc_mark_cases.h"
#include "main_form_cases.h"
#include "settings_cases.h"
#include "temp_dir.h"

#include "quillan/error.h"
#include "quillan/settings.h"
#include "quillan/ui/message_table_form.h"
#include "quillan/ui/texts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace quillan::ui {
namespace {

namespace fs = std::filesystem;
using test::FakeFormView;

// Each test keeps its settings in a folder of its own, so tests run side by side.
class MainFormTest : public testing::Test {
protected:
    MainFormTest() { view_.form = &form_; }

    std::string SettingsPath() const { return dir_.path() + "/quillan.INI"; }
    void WriteSettings(const std::string& content) const {
        std::ofstream(SettingsPath(), std::ios::binary) << content;
    }
    void RemoveSettings() const {
        std::error_code ignored;
        fs::remove_all(SettingsPath(), ignored);
    }
    std::string ReadSettings() const {
        std::ifstream in(SettingsPath(), std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        return content.str();
    }

    // The settings file made unusable as `c` says.
    void MakeSettingsProblem(const cases::SettingsProblem& c) const {
        RemoveSettings();
        if (c.trouble == cases::SettingsTrouble::Folder) {
            fs::create_directory(SettingsPath());
        } else {
            WriteSettings(c.file);
            fs::permissions(SettingsPath(), fs::perms::owner_read);
        }
    }
    void EndSettingsProblem() const {
        std::error_code ignored;
        fs::permissions(SettingsPath(), fs::perms::owner_all, ignored);
        RemoveSettings();
    }
    // What `work` threw, empty when it threw nothing.
    template <typename Work> static std::string Said(const Work& work) {
        try {
            work();
        } catch (const Error& error) {
            return error.what();
        }
        return {};
    }

    const test_support::TempDir dir_{"quillan-main-form"};
    SettingsFileStore settings_{SettingsPath(), SettingsPath()};
    FakeFormView view_;
    MainForm form_{view_, settings_};
};

TEST_F(MainFormTest, ShowTicksTheChoiceOfFlgAndPutsTheVersionInTheCaption) {
    for (const auto& [flg, choice] : cases::kShownChoices) {
        FakeFormView view;
        MainForm form(view, settings_);
        view.form = &form;
        view.flg = flg;
        form.FormShow();
        EXPECT_EQ(view.ticked, choice) << flg;
        EXPECT_EQ(view.flg, flg) << "kept as it came, even outside 0-3";
        EXPECT_EQ(view.version, "1.06");
        EXPECT_EQ(view.caption, "Quillan Ver1.06");
    }
}

TEST_F(MainFormTest, FlgFollowsTheTickedRadioButtonAndStaysWhenNoneIsTicked) {
    view_.flg = 9;
    form_.RadioClicked();
    EXPECT_EQ(view_.flg, 9);
    for (const auto& [choice, flg] : cases::kClickedChoices) {
        view_.Click(choice);
        EXPECT_EQ(view_.flg, flg);
    }
    // A click on the ticked one runs nothing.
    const std::size_t clicks = view_.clicks.size();
    view_.Click(Choice::RadioButton2);
    EXPECT_EQ(view_.clicks.size(), clicks);
}

TEST_F(MainFormTest, ConvertFillsTheRowsCopiesTheChosenOneAndReadsTheInputOnce) {
    for (const auto& [flg, copied] : cases::kConvertCopies) {
        FakeFormView view;
        MainForm form(view, settings_);
        view.input = cases::kConvertInput;
        view.flg = flg;
        form.Convert();
        for (const CodeBox box : {CodeBox::ShiftJis, CodeBox::Jis, CodeBox::Fanuc})
            EXPECT_EQ(view.rows[box], cases::ConvertRow(box));
        EXPECT_EQ(view.copied, copied ? std::vector{*copied} : std::vector<CodeBox>{}) << flg;
        EXPECT_EQ(view.inputReads, 1);
        EXPECT_EQ(view.fanucMark, "");
    }
}

// The old row stays on the clipboard: pasting it would put a wrong code into a program. A
// page's copy that came after the browser's click ran out is no other program's fault: it says
// so and offers a button whose click copies.
TEST_F(MainFormTest, AConvertWhoseCopyFailsSaysSoAfterShowingTheRows) {
    using Offer = std::pair<std::string, std::string>;
    struct Case {
        std::int32_t flg;
        ClipboardCopy answer;
        std::vector<std::string> failures;
        std::vector<Offer> offers;
    };
    const std::string notCopied(text::kConvertNotCopied);
    const Offer offer(text::kCopyNeedsClick, text::kCopyNow);
    const Case cases[] = {
        {1, ClipboardCopy::Refused, {notCopied}, {}}, {3, ClipboardCopy::Refused, {notCopied}, {}},
        {1, ClipboardCopy::Copied, {}, {}},           {0, ClipboardCopy::Refused, {}, {}},
        {2, ClipboardCopy::NeedsClick, {}, {offer}},  {0, ClipboardCopy::NeedsClick, {}, {}}};
    for (const Case& c : cases) {
        FakeFormView view;
        MainForm form(view, settings_);
        view.input = u"あ①";
        view.flg = c.flg;
        view.clipboardAnswer = c.answer;
        form.Convert();
        EXPECT_EQ(view.rows[CodeBox::ShiftJis], "82A0 8740 ");
        EXPECT_NE(view.fanucMark, "");
        EXPECT_EQ(view.failures, c.failures) << c.flg << " " << static_cast<int>(c.answer);
        EXPECT_EQ(view.copyOffers, c.offers) << c.flg << " " << static_cast<int>(c.answer);
    }
}

// The offer copies the row it was made for, once; a click the clipboard refuses is said as any
// refused copy, and a Convert in between drops the offer, whose row may be gone.
TEST_F(MainFormTest, TheOfferedCopyPutsItsRowOnTheClipboardOnItsClick) {
    view_.input = u"あ";
    view_.flg = 3;
    view_.clipboardAnswer = ClipboardCopy::NeedsClick;
    form_.Convert();
    ASSERT_EQ(view_.copyOffers.size(), 1u);
    view_.flg = 1; // the choice changed while the offer stood
    view_.selected.reset();
    view_.clipboardAnswer = ClipboardCopy::Copied;
    form_.CopyOfferTaken();
    EXPECT_EQ(view_.copied, std::vector<CodeBox>{CodeBox::Fanuc});
    form_.CopyOfferTaken();
    EXPECT_EQ(view_.copied.size(), 1u) << "taken once";

    view_.clipboardAnswer = ClipboardCopy::NeedsClick;
    form_.Convert();
    view_.clipboardAnswer = ClipboardCopy::Refused;
    form_.CopyOfferTaken();
    EXPECT_EQ(view_.failures, std::vector<std::string>{std::string(text::kConvertNotCopied)});

    view_.clipboardAnswer = ClipboardCopy::NeedsClick;
    form_.Convert();
    view_.flg = 0;
    form_.Convert();
    view_.clipboardAnswer = ClipboardCopy::Copied;
    form_.CopyOfferTaken();
    EXPECT_EQ(view_.copied.size(), 1u) << "no offer after a Convert that copied nothing";
    EXPECT_EQ(view_.copyOffers.size(), 3u);
}

TEST_F(MainFormTest, TheFanucMarkNamesWhatAControlCannotShowUntilAConvertWithoutOne) {
    for (const cases::FanucMark& c : cases::kFanucMarks) {
        FakeFormView view;
        MainForm form(view, settings_);
        view.input = c.input;
        form.Convert();
        EXPECT_EQ(view.fanucMark, cases::FanucMarkText(c.listed)) << c.name;
        view.input = cases::kFanucClean;
        form.Convert();
        EXPECT_EQ(view.fanucMark, "") << c.name;
        EXPECT_EQ(view.rows[CodeBox::Fanuc], std::string(cases::kFanucCleanRow) + " ");
        view.input = c.input;
        form.Convert();
        form.Clear();
        EXPECT_EQ(view.fanucMark, "") << c.name;
    }
    // Past fifty: the first fifty, then "…".
    view_.input = cases::FanucMarkCapInput();
    form_.Convert();
    std::vector<std::string> lines;
    std::istringstream mark(view_.fanucMark);
    for (std::string line; std::getline(mark, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 1 + cases::kFanucMarkCapListed + 1);
    EXPECT_EQ(lines[0], text::kFanucUnshownHeading);
    EXPECT_EQ(lines[cases::kFanucMarkCapListed], cases::kFanucMarkCapLastListed);
    EXPECT_EQ(lines.back(), text::kMore);
}

TEST_F(MainFormTest, ClearEmptiesTheFourBoxesAndLeavesTheChoice) {
    view_.input = u"あ";
    view_.flg = 2;
    view_.ticked = Choice::RadioButton2;
    form_.Convert();
    form_.Clear();
    EXPECT_EQ(view_.input, u"");
    for (const CodeBox box : {CodeBox::ShiftJis, CodeBox::Jis, CodeBox::Fanuc})
        EXPECT_EQ(view_.rows[box], "");
    EXPECT_EQ(view_.inputFocused, 1);
    EXPECT_EQ(view_.flg, 2);
    EXPECT_EQ(view_.ticked, Choice::RadioButton2);
}

// Simplified Chinese pasted into the box: the note names what became "?" and offers their
// variants; one click puts them in where they went, and says what it put in.
TEST_F(MainFormTest, TheInputNotePutsInTheVariantsOfWhatCameInOnRequest) {
    view_.input = u"AB";
    view_.Insert(1, 0, u"压力过高关");
    EXPECT_EQ(view_.input, u"A?力?高?B");
    ASSERT_EQ(view_.inputNotes.size(), 1u);
    EXPECT_EQ(view_.inputNotes[0].first, FitIncomingText(u"压力过高关", 0).note);
    EXPECT_TRUE(view_.inputNotes[0].second) << "offers 置き換え";
    form_.ReplaceInInput();
    EXPECT_EQ(view_.input, u"A壓力過高?B") << "关 has two forms and stays";
    EXPECT_EQ(view_.inputNotes.back(),
              (std::pair<std::string, bool>{"置き換えました: 压 → 壓、过 → 過", false}));
    EXPECT_EQ(view_.inputFocused, 1);
    form_.ReplaceInInput();
    EXPECT_EQ(view_.inputNotes.size(), 2u) << "the offer went with its click";

    // Typed into since: the box stays, and the note says why.
    view_.Insert(view_.input.size(), 0, u"压");
    view_.Insert(view_.input.size(), 0, u"x");
    EXPECT_EQ(view_.inputNotes.size(), 3u) << "a key that fits says nothing";
    view_.input += u"y"; // as a box whose typing the form did not see
    view_.Insert(view_.input.size(), 0, u"过");
    view_.input += u"z";
    form_.ReplaceInInput();
    EXPECT_EQ(view_.input, u"A壓力過高?B?xy?z");
    EXPECT_EQ(view_.inputNotes.back(),
              (std::pair<std::string, bool>{std::string(text::kInputChangedSinceNote), false}));

    // Nothing with a variant: a note without the offer. Clear drops an offer.
    view_.Insert(0, 0, u"😀");
    EXPECT_FALSE(view_.inputNotes.back().second);
    view_.Insert(0, 0, u"压");
    form_.Clear();
    form_.ReplaceInInput();
    EXPECT_EQ(view_.input, u"");
}

TEST_F(MainFormTest, StartUpTakesTheStoredValuesOrTenTenAndNothing) {
    for (const cases::StoredSettings& c : cases::kStoredSettings) {
        RemoveSettings();
        if (c.file) WriteSettings(c.file);
        FakeFormView view;
        MainForm form(view, settings_);
        form.FormCreate();
        EXPECT_EQ(view.position, c.position) << c.name;
        EXPECT_EQ(view.flg, c.flg) << c.name;
        form.FormShow();
        EXPECT_EQ(view.ticked, c.ticked) << c.name;
    }
    // A place off the screen is kept as stored: each front end fits it to its screens.
    WriteSettings("[Main]\nLeft=-40\nTop=$1E\nFlg=7\n");
    form_.FormCreate();
    EXPECT_EQ(view_.position, (WindowPoint{-40, 30}));
    EXPECT_EQ(view_.flg, 7);
}

// An unreadable file reads as one without values: the window still goes to 10,10 rather than
// stay at its design place, and the failure is reported.
TEST_F(MainFormTest, AnUnreadableSettingsFileIsReportedAfterTheDefaultsApply) {
    for (const cases::SettingsProblem& c : cases::kSettingsProblems) {
        MakeSettingsProblem(c);
        FakeFormView view;
        MainForm form(view, settings_);
        view.flg = 5;
        EXPECT_EQ(Said([&] { form.FormCreate(); }),
                  c.saidAtOpen.empty() ? "" : SettingsPath() + std::string(c.saidAtOpen))
            << c.name;
        EXPECT_EQ(view.position, c.position) << c.name;
        EXPECT_EQ(view.flg, c.flg) << c.name;
        EndSettingsProblem();
    }
}

// A file that cannot be written is reported at close, with where and why, and stays as it was.
TEST_F(MainFormTest, CloseStoresAllThreeAndAFailedWriteSaysWhere) {
    RemoveSettings();
    view_.position = {-40, 151};
    view_.flg = 7;
    form_.FormCloseQuery();
    EXPECT_EQ(ReadWindowSettings(IniFile(SettingsPath())).left, -40);
    EXPECT_EQ(ReadWindowSettings(IniFile(SettingsPath())).top, 151);
    EXPECT_EQ(ReadWindowSettings(IniFile(SettingsPath())).flg, 7);

    for (const cases::SettingsProblem& c : cases::kSettingsProblems) {
        MakeSettingsProblem(c);
        view_.flg = 3;
        EXPECT_EQ(Said([&] { form_.FormCloseQuery(); }),
                  SettingsPath() + std::string(c.saidAtClose))
            << c.name;
        if (c.file) {
            EXPECT_EQ(ReadSettings(), c.file) << c.name;
        } else {
            EXPECT_TRUE(fs::is_directory(SettingsPath())) << c.name;
        }
        EndSettingsProblem();
    }
}

TEST_F(MainFormTest, TheDecodeWindowOpensOnTheRowThatIsCopied) {
    for (const std::int32_t flg : {2, 3, 0})
        view_.flg = flg, form_.OpenDecode();
    EXPECT_EQ(view_.decodeShows, (std::vector{CodeRow::Jis, CodeRow::Fanuc, CodeRow::ShiftJis}));
}

TEST_F(MainFormTest, ExitAndAboutGoThroughTheWindow) {
    form_.Exit();
    EXPECT_EQ(view_.closes, 1);
    form_.FormShow();
    form_.About();
    ASSERT_EQ(view_.abouts.size(), 1u);
    EXPECT_EQ(view_.abouts[0].first, "Quillan Ver1.06");
    EXPECT_NE(view_.abouts[0].second.find("Copyright"), std::string::npos);
}

TEST_F(MainFormTest, AnOpenTableFollowsTheInputOnceTypingPauses) {
    view_.input = u"あ";
    form_.InputChanged(); // closed: nothing to follow
    EXPECT_TRUE(view_.refreshRequests.empty());

    for (const cases::CharTableFollow& c : cases::kCharTableFollows) {
        FakeFormView view;
        MainForm form(view, settings_);
        view.input = c.opened;
        form.OpenCharTable();
        EXPECT_EQ(view.tableShows, 1);
        EXPECT_EQ(form.Table().RowCount(), 1u);

        for (const std::u16string_view typed : c.typed) {
            view.input = typed;
            form.InputChanged();
        }
        EXPECT_EQ(view.refreshRequests, (std::vector<int>(c.typed.size(), kTableRefreshPauseMs)));
        EXPECT_EQ(form.Table().RowCount(), 1u) << "not refreshed per key";
        EXPECT_EQ(view.tableChanges, 0);

        form.TableRefreshDue();
        EXPECT_EQ(view.tableChanges, 1) << c.name;
        EXPECT_EQ(form.Table().RowCount(), c.rows) << c.name;
        EXPECT_EQ(form.Table().Cell(c.rows - 1, 0), c.lastCharacter) << c.name;
        EXPECT_EQ(form.Table().FanucUnshownCount(), c.fanucUnshown) << c.name;
        EXPECT_EQ(form.Table().Summary(), c.summary) << c.name;

        view.tableShown = false; // closed before the pause ended
        view.input = u"";
        form.TableRefreshDue();
        EXPECT_EQ(view.tableChanges, 1);
    }

    // Opened while a refresh waited: the table shows the input already, and the refresh leaves it
    // (and what is selected in it) alone.
    FakeFormView view;
    MainForm form(view, settings_);
    view.tableShown = true;
    view.input = u"あA";
    form.InputChanged();
    form.OpenCharTable();
    form.TableRefreshDue();
    EXPECT_EQ(view.tableChanges, 0);
    EXPECT_EQ(form.Table().RowCount(), 2u);
}

} // namespace
} // namespace quillan::ui

namespace quillan::ui {
namespace {

// The input's PMC message form goes onto the clipboard; a form that cannot be written does not,
// and what is wrong is said either way.
TEST_F(MainFormTest, TheInputsMessageFormIsOneMenuItemAway) {
    struct Case {
        std::u16string input;
        std::vector<std::string> clipboard;
        std::string failure; // empty: none
    };
    const Case cases[] = {
        {u"ｱ漢A", {"@B102344101@A"}, ""},
        {u"A①",
         {"A@022D2101@"},
         "2 文字目 「①」: JIS X 0208 の外の文字です (NEC特殊文字): "
         "書きますが、表示できない装置があります"},
        {u"A@",
         {},
         "PMCメッセージにできません:\n2 文字目 「@」: 「@」は書けません (コードの列を始めます)"},
        {u"髙",
         {},
         "PMCメッセージにできません:\n1 文字目 「髙」: JIS の2バイトコードがありません "
         "(NEC/IBM拡張文字、ユーザー定義文字)"},
    };
    for (const Case& c : cases) {
        FakeFormView view;
        MainForm form(view, settings_);
        view.input = c.input;
        form.CopyMessageForm();
        EXPECT_EQ(view.clipboard, c.clipboard);
        EXPECT_EQ(view.failures, c.failure.empty() ? std::vector<std::string>{}
                                                   : std::vector<std::string>{c.failure});
    }
    // Over the limit kept in the settings file: copied, and said.
    WriteSettings("[Main]\nMessageMaxBytes=5\n");
    view_.input = u"ABCDEF";
    form_.CopyMessageForm();
    EXPECT_EQ(view_.clipboard, std::vector<std::string>{"ABCDEF"});
    EXPECT_EQ(view_.failures,
              std::vector<std::string>{"上限のバイト数を超えています (6 バイト、上限 5)"});
    // A clipboard held by another program: said, never taken for done.
    view_.clipboardAnswer = ClipboardCopy::Refused;
    view_.failures.clear();
    form_.CopyMessageForm();
    EXPECT_EQ(view_.failures, std::vector<std::string>{"クリップボードに書き込めません"});
}

TEST_F(MainFormTest, TheMessageLimitIsKeptBesideTheWindowsKeys) {
    WriteSettings("[Main]\nLeft=30\nTop=40\nFlg=2\n");
    EXPECT_EQ(settings_.Read(), MessageLimit{});
    settings_.Write({120u});
    EXPECT_EQ(settings_.Read(), MessageLimit{120u});
    EXPECT_EQ(ReadSettings().find("MessageLimitOn"), std::string::npos)
        << "the default basis leaves the file as an older version wrote it";
    view_.position = {50, 60};
    view_.flg = 3;
    form_.FormCloseQuery(); // the window's three keys leave it alone
    EXPECT_EQ(settings_.Read(), MessageLimit{120u});
    EXPECT_EQ(ReadWindowSettings(IniFile(SettingsPath())).flg, 3);
    const MessageLimit onChars{120u, LimitBasis::Chars};
    settings_.Write(onChars);
    EXPECT_EQ(settings_.Read(), onChars);
    settings_.Write({});
    EXPECT_EQ(settings_.Read(), MessageLimit{});
    WriteSettings("[Main]\nMessageMaxBytes=-4\nMessageLimitOn=7\n");
    EXPECT_EQ(settings_.Read(), MessageLimit{}) << "what this version cannot use counts as none";
}

} // namespace
} // namespace quillan::ui

namespace quillan::ui {
namespace {

// Each menu item's command does what its item says; None does nothing. (The shell actions are
// the shell's tests.)
TEST_F(MainFormTest, EachMenuCommandRunsItsItem) {
    form_.Run(MenuCommand::Version);
    EXPECT_EQ(view_.abouts.size(), 1u);
    form_.Run(MenuCommand::CharTable);
    EXPECT_EQ(view_.tableShows, 1);
    form_.Run(MenuCommand::Decode);
    EXPECT_EQ(view_.decodeShows.size(), 1u);
    form_.Run(MenuCommand::MessageTable);
    EXPECT_EQ(view_.messageTableShows, 1);
    view_.input = u"A";
    form_.Run(MenuCommand::CopyMessageForm);
    EXPECT_EQ(view_.clipboard, std::vector<std::string>{"A"});
    form_.Run(MenuCommand::None);
    EXPECT_EQ(view_.clipboard.size(), 1u);
    EXPECT_TRUE(view_.failures.empty());
}

} // namespace
} // namespace quillan::ui
