// The profile the windows hold text against: chosen from the その他 menu, kept in the settings
// file, and followed by the FANUC mark and the per-character table.
#include "fake_form_view.h"
#include "temp_dir.h"

#include "quillan/error.h"
#include "quillan/settings.h"
#include "quillan/ui/char_table.h"
#include "quillan/ui/profile_choice.h"
#include "quillan/ui/texts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace quillan::ui {
namespace {

using test::FakeFormView;

// Drives a MainForm through a fake view and checks what the view and the settings file hold
// afterwards. Each test gets its own temporary folder, which holds both the settings file and the
// character lists it writes. A profile choice goes into the form, which updates the mark or table
// in the view and writes the choice through the settings store. A second form on the same store
// plays the next start; the fixture's own form has not run FormCreate unless a test calls it.
class ProfileChoiceTest : public testing::Test {
protected:
    ProfileChoiceTest() { view_.form = &form_; }

    std::string Path(const std::string& name) const { return dir_.path() + "/" + name; }
    // The stream is a temporary, so it is flushed and closed when the statement ends and the form
    // can read the file straight away. Binary mode keeps \r\n and BOM bytes exactly as given.
    void Write(const std::string& name, const std::string& content) const {
        std::ofstream(Path(name), std::ios::binary) << content;
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(Path(name), std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        return content.str();
    }
    // The window as the next start makes it, from the same settings file.
    void Restart(FakeFormView& view, MainForm& form) const {
        view.form = &form;
        form.FormCreate();
    }

    // Declaration order matters: settings_ calls Path, which reads dir_, and form_ is built from
    // view_ and settings_. Moving dir_ down would use it before it is constructed.
    const test_support::TempDir dir_{"quillan-profile"};
    SettingsFileStore settings_{Path("quillan.INI"), Path("quillan.INI")};
    FakeFormView view_;
    MainForm form_{view_, settings_};
};

TEST_F(ProfileChoiceTest, TheMenuOffersTheBuiltInProfilesAndAListWithTheOneInUseSelected) {
    form_.Run(MenuCommand::Profile);
    ASSERT_EQ(view_.profileItems.size(), 3u);
    EXPECT_EQ(view_.profileItems[0], text::kProfileJis0208Item);
    EXPECT_EQ(view_.profileItems[1], text::kProfileIso840Item);
    EXPECT_EQ(view_.profileItems[2], text::kProfileOpenList);
    EXPECT_EQ(view_.profileCurrent, 0u);

    // The index is a position in the items last offered. With no list loaded, 2 is the entry that
    // opens a file, so the view is asked for one.
    form_.ProfileChosen(2);
    EXPECT_EQ(view_.profileFileAsks, 1);
    // The space and the line end are not counted: the file gives 2 characters, as the item text
    // below shows.
    Write("kanji.txt", "関 東\n");
    form_.ProfileFileChosen(Path("kanji.txt"));
    ASSERT_EQ(form_.CurrentProfile().kind(), Profile::Kind::CharacterList);

    // The list in use is offered by name and selected; choosing it again changes nothing.
    form_.ChooseProfile();
    ASSERT_EQ(view_.profileItems.size(), 4u);
    EXPECT_EQ(view_.profileItems[2], "文字リスト: kanji.txt (2 文字)");
    EXPECT_EQ(view_.profileCurrent, 2u);
    // Index 2 now means the loaded list, which has taken the place the open entry had before.
    form_.ProfileChosen(2);
    EXPECT_EQ(form_.CurrentProfile().Name(), "kanji.txt");
    form_.ProfileChosen(1);
    EXPECT_EQ(form_.CurrentProfile().kind(), Profile::Kind::Iso840);
    EXPECT_TRUE(view_.failures.empty()) << view_.failures.front();
}

TEST_F(ProfileChoiceTest, TheFanucMarkFollowsTheProfileAtOnceAndNamesVariantsItHolds) {
    // The four characters separate the cases: the default profile lacks ① but holds 關, while the
    // list below holds 東 and lacks 關, a and ①.
    view_.input = u"關東a①";
    form_.Convert();
    const std::string underJis = view_.fanucMark;
    EXPECT_NE(underJis.find(text::kFanucUnshownHeading), std::string::npos) << underJis;
    EXPECT_NE(underJis.find("① U+2460"), std::string::npos) << underJis;
    EXPECT_EQ(underJis.find("關"), std::string::npos) << "JIS X 0208 holds it";

    Write("kanji.txt", "関東\n");
    form_.ProfileFileChosen(Path("kanji.txt"));
    // Convert is not called again, so the new text can only come from the profile change.
    const std::string underList = view_.fanucMark;
    EXPECT_TRUE(underList.starts_with("プロファイル「kanji.txt (2 文字)」にない文字:"))
        << underList;
    // 關 itself is not in the list but its variant 関 is, so the line ends with the character to use
    // instead.
    EXPECT_NE(underList.find("關 U+95DC E890 (JIS第2水準)  關 → 関"), std::string::npos)
        << underList;
    EXPECT_NE(underList.find("a U+0061 61 (ASCII)"), std::string::npos) << underList;
    EXPECT_EQ(underList.find("東"), std::string::npos) << underList;

    form_.ProfileChosen(0);
    EXPECT_EQ(view_.fanucMark, underJis) << "back to what jis0208 gave";

    // Without rows there is no mark to follow.
    form_.Clear();
    form_.ProfileChosen(1);
    EXPECT_EQ(view_.fanucMark, "");
}

// Ctrl+M copies the form still, and says what the profile lacks.
TEST_F(ProfileChoiceTest, TheInputsMessageFormNamesWhatTheProfileLacks) {
    form_.ProfileChosen(1);
    view_.input = u"Ab";
    form_.CopyMessageForm();
    // The whole text is copied although b is reported, so the failure is a notice and does not
    // stop the copy.
    ASSERT_EQ(view_.clipboard.size(), 1u);
    EXPECT_EQ(view_.clipboard[0], "Ab");
    ASSERT_EQ(view_.failures.size(), 1u);
    // Positions in messages count from 1, so b at index 1 is reported as character 2.
    EXPECT_EQ(view_.failures[0], "2 文字目 「b」: " + std::string(text::kProblemOutsideProfile));
}

TEST_F(ProfileChoiceTest, AnOpenTableFollowsTheProfileAndMarksWhatItLacks) {
    view_.input = u"Ab";
    form_.OpenCharTable();
    view_.tableShown = true;
    EXPECT_FALSE(form_.Table().Red(1));
    EXPECT_EQ(form_.Table().Summary(), "2 文字");
    // Counted after the table is opened, so the check below sees just the one change made by the
    // new profile.
    const int changes = view_.tableChanges;

    form_.ProfileChosen(1); // iso840: no lower-case letters
    EXPECT_EQ(view_.tableChanges, changes + 1);
    const CharTableModel& table = form_.Table();
    EXPECT_FALSE(table.Red(0));
    EXPECT_TRUE(table.Red(1));
    EXPECT_EQ(table.Cell(0, 6), "ASCII");
    // Rows count from 0. The row that turns red also gets a suffix in its cell, so the mark does
    // not rest on colour alone.
    EXPECT_EQ(table.Cell(1, 6), "ASCII (プロファイル外)");
    EXPECT_EQ(table.Summary(), "2 文字、うちプロファイルにない文字 1");
}

TEST_F(ProfileChoiceTest, TheProfileIsKeptBesideTheWindowsKeysForTheNextStart) {
    Write("quillan.INI", "[Main]\r\nLeft=5\r\nTop=6\r\nFlg=2\r\n");
    Write("kanji.txt", "\xEF\xBB\xBF東 関\n"); // UTF-8 with a BOM
    form_.ProfileFileChosen(Path("kanji.txt"));
    // The new keys follow the existing ones with the same \r\n line ends, and the BOM, space and
    // newline of the list are left out of the characters.
    EXPECT_EQ(Read("quillan.INI"), "[Main]\r\nLeft=5\r\nTop=6\r\nFlg=2\r\nProfile=kanji.txt\r\n"
                                   "ProfileCharacters=東関\r\n");

    // The list is kept whole: the file may go.
    std::remove(Path("kanji.txt").c_str());
    FakeFormView view;
    MainForm form(view, settings_);
    Restart(view, form);
    EXPECT_EQ(form.CurrentProfile().Name(), "kanji.txt");
    EXPECT_EQ(form.CurrentProfile().Characters(), (std::vector<char32_t>{U'東', U'関'}));

    // A built-in profile keeps no characters; the window's keys stay as they were.
    form.ProfileChosen(1);
    // The characters key stays with an empty value, so the old list does not linger beside a
    // built-in name.
    EXPECT_EQ(Read("quillan.INI"),
              "[Main]\r\nLeft=5\r\nTop=6\r\nFlg=2\r\nProfile=iso840\r\nProfileCharacters=\r\n");
    FakeFormView again;
    MainForm third(again, settings_);
    Restart(again, third);
    EXPECT_EQ(third.CurrentProfile().kind(), Profile::Kind::Iso840);
}

TEST_F(ProfileChoiceTest, AListThatCannotBeTakenIsSaidAndTheProfileStays) {
    struct Case {
        const char* name;
        const char* content; // nullptr: no such file
        std::string failure;
    };
    // The two kinds of failure differ in wording: a file that cannot be opened is named by its
    // full path, an unusable one by its bare name. Blanks alone give no characters, and FF FE 80
    // is not valid UTF-8.
    const Case cases[] = {
        {"missing.txt", nullptr, Path("missing.txt") + " " + std::string(text::kCannotRead)},
        {"empty.txt", " \n\t\n", "empty.txt" + std::string(text::kProfileListUnreadable)},
        {"binary.txt", "\xFF\xFE\x80", "binary.txt" + std::string(text::kProfileListUnreadable)},
    };
    // Starts from a profile that is not the default, so a failed choice that fell back to the
    // default would show.
    form_.ProfileChosen(1);
    for (const Case& c : cases) {
        if (c.content) Write(c.name, c.content);
        // Cleared for each case, so the count of 1 covers this file alone.
        view_.failures.clear();
        form_.ProfileFileChosen(Path(c.name));
        ASSERT_EQ(view_.failures.size(), 1u) << c.name;
        EXPECT_EQ(view_.failures[0], c.failure);
        EXPECT_EQ(form_.CurrentProfile().kind(), Profile::Kind::Iso840) << c.name;
    }
    // The failed choices must not overwrite the kept profile either.
    EXPECT_NE(Read("quillan.INI").find("Profile=iso840"), std::string::npos);
}

TEST_F(ProfileChoiceTest, AKeptListThatIsNoListAnyMoreLeavesTheDefaultAndIsSaid) {
    Write("quillan.INI", "[Main]\nFlg=3\nProfile=kanji.txt\nProfileCharacters=\n");
    try {
        // At start the problem arrives as an exception from FormCreate, not as an entry in the
        // view's failures as when a file is chosen.
        form_.FormCreate();
        ADD_FAILURE() << "no error";
    } catch (const Error& error) {
        EXPECT_EQ(std::string(error.what()),
                  std::string(text::kProfileKeptUnreadable) + "kanji.txt");
    }
    EXPECT_EQ(view_.flg, 3) << "the window's settings apply first";
    EXPECT_TRUE(form_.CurrentProfile().IsDefault());
}

TEST_F(ProfileChoiceTest, AProfileThatCannotBeKeptIsStillUsedAndTheFailureSaid) {
    // A folder where the file should be: nothing can be written there.
    std::filesystem::create_directory(Path("quillan.INI"));
    // The failed write does not throw out of this call; it reaches the view as one failure, after
    // which the form still has the new profile.
    form_.ProfileChosen(1);
    EXPECT_EQ(form_.CurrentProfile().kind(), Profile::Kind::Iso840);
    ASSERT_EQ(view_.failures.size(), 1u);
    EXPECT_NE(view_.failures[0].find(Path("quillan.INI")), std::string::npos) << view_.failures[0];
}

} // namespace
} // namespace quillan::ui
