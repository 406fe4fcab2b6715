// The main window's behaviour, once for every front end, on a window without a toolkit.
#include "fake_form_view.h"
#include "main_form_cases.h"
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
    view_.input = u"A①髙";
    form_.Convert();
    EXPECT_NE(view_.fanucMark.find("① U+2460 8740"), std::string::npos) << view_.fanucMark;
    EXPECT_NE(view_.fanucMark.find("髙 U+9AD9 FBFC"), std::string::npos) << view_.fanucMark;
    view_.input = u"あ";
    form_.Convert();
    EXPECT_EQ(view_.fanucMark, "");
    view_.input = u"①";
    form_.Convert();
    form_.Clear();
    EXPECT_EQ(view_.fanucMark, "");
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

TEST_F(MainFormTest, StartUpTakesTheStoredValuesOrTenTenAndNothing) {
    struct Case {
        const char* file; // nullptr: no file
        WindowPoint position;
        std::int32_t flg;
    };
    const Case cases[] = {
        {nullptr, {10, 10}, 0},
        {"[Main]\nLeft=0x1E\nFlg=abc\n", {30, 10}, 0},
        {"[Main]\nLeft=-40\nTop=$1E\nFlg=7\n", {-40, 30}, 7},
    };
    for (const Case& c : cases) {
        RemoveSettings();
        if (c.file) WriteSettings(c.file);
        FakeFormView view;
        MainForm form(view, settings_);
        form.FormCreate();
        EXPECT_EQ(view.position, c.position) << (c.file ? c.file : "no file");
        EXPECT_EQ(view.flg, c.flg);
    }
}

// An unreadable file reads as one without values: the window still goes to 10,10 rather than
// stay at its design place, and the failure is reported.
TEST_F(MainFormTest, AnUnreadableSettingsFileIsReportedAfterTheDefaultsApply) {
    RemoveSettings();
    fs::create_directory(SettingsPath());
    view_.flg = 5;
    try {
        form_.FormCreate();
        ADD_FAILURE() << "no error";
    } catch (const Error& error) {
        EXPECT_NE(std::string(error.what()).find("を読み込めません"), std::string::npos)
            << error.what();
    }
    EXPECT_EQ(view_.position, (WindowPoint{10, 10}));
    EXPECT_EQ(view_.flg, 0);
}

TEST_F(MainFormTest, CloseStoresAllThreeAndAFailedWriteSaysWhere) {
    RemoveSettings();
    view_.position = {-40, 151};
    view_.flg = 7;
    form_.FormCloseQuery();
    EXPECT_EQ(ReadWindowSettings(IniFile(SettingsPath())).left, -40);
    EXPECT_EQ(ReadWindowSettings(IniFile(SettingsPath())).top, 151);
    EXPECT_EQ(ReadWindowSettings(IniFile(SettingsPath())).flg, 7);

    RemoveSettings();
    fs::create_directory(SettingsPath());
    try {
        form_.FormCloseQuery();
        ADD_FAILURE() << "no error";
    } catch (const Error& error) {
        EXPECT_EQ(std::string(error.what()),
                  SettingsPath() + " に書き込めません (同じ名前のフォルダーがあります)");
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

    form_.OpenCharTable();
    EXPECT_EQ(view_.tableShows, 1);
    EXPECT_EQ(form_.Table().RowCount(), 1u);

    for (const char16_t* typed : {u"あい", u"あいう", u"あいう①"}) {
        view_.input = typed;
        form_.InputChanged();
    }
    EXPECT_EQ(view_.refreshRequests, (std::vector<int>(3, kTableRefreshPauseMs)));
    EXPECT_EQ(form_.Table().RowCount(), 1u) << "not refreshed per key";
    EXPECT_EQ(view_.tableChanges, 0);

    form_.TableRefreshDue();
    EXPECT_EQ(view_.tableChanges, 1);
    EXPECT_EQ(form_.Table().RowCount(), 4u);
    EXPECT_EQ(form_.Table().FanucUnshownCount(), 1u);

    view_.tableShown = false; // closed before the pause ended
    view_.input = u"";
    form_.TableRefreshDue();
    EXPECT_EQ(view_.tableChanges, 1);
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
