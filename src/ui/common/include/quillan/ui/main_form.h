// What the main window does, written once for every front end: start-up and close with the
// settings file, the clipboard choice, Convert with the FANUC mark, Clear, the shell actions
// and the per-character table that follows the input. A front end implements MainFormView on
// its widgets, reports its events to MainForm, and keeps only toolkit mechanics.
#pragma once

#include "quillan/code_texts.h"
#include "quillan/convert_command.h"
#include "quillan/profile.h"
#include "quillan/ui/char_table.h"
#include "quillan/ui/clipboard_copy.h"
#include "quillan/ui/geometry.h"
#include "quillan/ui/incoming_text.h"
#include "quillan/ui/menus.h"
#include "quillan/ui/settings_store.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quillan::ui {

// The four radio buttons, in the design's order.
enum class Choice { RadioButton1, RadioButton2, RadioButton3, RadioButton4 };
inline constexpr Choice kChoices[] = {Choice::RadioButton1, Choice::RadioButton2,
                                      Choice::RadioButton3, Choice::RadioButton4};

// The radio button that a clipboard choice ticks: 0 RadioButton4, 1-3 RadioButton1-3; a value
// outside 0-3 ticks none.
std::optional<Choice> ChoiceForFlg(std::int32_t flg);
std::int32_t FlgForChoice(Choice choice);

// How long the input must rest before an open table follows it: typing into a long text then
// costs one table refresh, not one per key.
inline constexpr int kTableRefreshPauseMs = 300;
// How long the input box's note shows (ShowInputNote) when no key takes it away first.
inline constexpr int kInputNoteShownMs = 8000;

// What the behaviour needs of a window. Texts are UTF-8 unless the type says otherwise.
class MainFormView {
public:
    virtual ~MainFormView() = default;

    // The window's own fields, Flg and Version.
    virtual std::int32_t Flg() const = 0;
    virtual void SetFlg(std::int32_t flg) = 0;
    virtual void SetVersion(std::string_view version) = 0;
    virtual void SetCaption(std::string_view caption) = 0;

    // The frame's top-left corner on the screen.
    virtual WindowPoint Position() const = 0;
    virtual void MoveTo(WindowPoint point) = 0;

    virtual bool IsTicked(Choice choice) const = 0;
    // The radio button becomes the only ticked one; nothing is reported. A tick that the user
    // makes is reported as RadioClicked, one that MainForm makes runs RadioClicked itself.
    virtual void SetTicked(Choice choice) = 0;

    // The input box's text as it holds it, without a copy.
    virtual std::u16string_view InputText() const = 0;
    virtual void ClearInput() = 0;
    // The box's text in place of what it holds, as a paste puts it (it fits code page 932).
    virtual void SetInputText(std::u16string_view text) = 0;
    // A note on what came into the box, shown at the box at once and kept as its tooltip; it
    // goes after a while or with the next key. With `offersReplace` it has a button captioned
    // kReplaceInInput whose click reports MainForm::ReplaceInInput.
    virtual void ShowInputNote(std::string_view note, bool offersReplace) = 0;
    // A code box's row (ASCII); the box shows it from its first group.
    virtual void SetCodeRow(CodeBox box, std::string_view row) = 0;
    // All of a code box selected, the view staying on its first group, then copied.
    virtual void SelectAll(CodeBox box) = 0;
    virtual ClipboardCopy CopySelection(CodeBox box) = 0;
    // The FANUC row in red, with `tip` first in its tooltip; an empty tip clears the mark.
    virtual void SetFanucMark(std::string_view tip) = 0;
    virtual void FocusInput() = 0;

    // A failure the user should know of, in a box owned by the window.
    virtual void ShowFailure(std::string_view message) = 0;
    // `message` in the window's box with a button captioned `button`, whose click (a fresh one,
    // which lets a browser's page write the clipboard) reports MainForm::CopyOfferTaken. Only a
    // copy that returned NeedsClick asks for it; a desktop window's copy never does.
    virtual void OfferCopy(std::string_view message, std::string_view /*button*/) {
        ShowFailure(message);
    }
    virtual void ShowAbout(std::string_view title, std::string_view copyright) = 0;
    // The window's close operation: the close query (MainForm::FormCloseQuery), then it goes.
    virtual void Close() = 0;

    // The per-character table window: shown (made on first use) and raised with `table`, or
    // told that `table` changed; and whether it shows now.
    virtual void ShowCharTable(const CharTableModel& table) = 0;
    virtual void CharTableChanged(const CharTableModel& table) = 0;
    virtual bool CharTableShown() const = 0;
    // Asks for TableRefreshDue after `delayMs`, replacing any earlier request.
    virtual void ScheduleTableRefresh(int delayMs) = 0;

    // The decode window: shown (made on first use) and raised, on `kind`, the focus in its row.
    virtual void ShowDecode(CodeRow kind) = 0;
    // The message table window: shown (made on first use) and raised.
    virtual void ShowMessageTable() = 0;
    // Plain text onto the system clipboard; false when the clipboard would not take it.
    virtual bool PutClipboardText(std::string_view text) = 0;

    // The profile choice: `items` with `current` selected; the item chosen comes back through
    // MainForm::ProfileChosen, nothing when the user cancels.
    virtual void AskProfile(std::span<const std::string> items, std::size_t current) = 0;
    // A character list file chooser; the file chosen comes back through
    // MainForm::ProfileFileChosen (or, where the window reads it itself, ProfileFileRead).
    virtual void AskProfileFile() = 0;
};

class MainForm {
public:
    // `settings` keeps the window's place, its clipboard choice and the message limit.
    explicit MainForm(MainFormView& view, SettingsStore& settings = ProgramSettings())
        : view_(view), settings_(settings) {}
    MainForm(const MainForm&) = delete;
    MainForm& operator=(const MainForm&) = delete;

    // Reads the stored position and clipboard choice; each applies unchanged, even off every
    // screen or outside 0-3. A file that cannot be read is reported (the error is thrown) after
    // the defaults were applied, as for a file without values.
    void FormCreate();
    // Ticks the radio button of Flg, sets Version and the caption.
    void FormShow();
    // Any radio button became ticked: Flg follows the last ticked one of the four.
    void RadioClicked();
    // The input through the engine into the code boxes, the chosen box onto the clipboard, the
    // FANUC mark set or cleared. The input is read once. A copy that failed is said in a box,
    // after the rows and the mark are shown; one that needed the user's click is offered again.
    void Convert();
    // The offered copy's button was clicked: the row offered goes onto the clipboard.
    void CopyOfferTaken();
    // Empties the four boxes, clears the FANUC mark, focus into the input.
    void Clear();
    // Exit: the window's close operation, as the close box takes.
    void Exit();
    // Writes all three settings in one replacement of the file; throws when that fails.
    void FormCloseQuery();

    // A menu item or its Ctrl key: what the item's command does. A front end maps each item to
    // its command (MainMenuEntries) and calls this, nothing more.
    void Run(MenuCommand command);

    void HomePage();
    void Mail();
    void About();
    void DesktopShortcut();
    void OpenCharTable();
    void OpenDecode();
    void OpenMessageTable();
    // The input's PMC message form onto the clipboard; what is wrong with it is said, and a
    // form that cannot be written is not copied.
    void CopyMessageForm();

    // その他 > プロファイル…: the choice offered, the profile in use selected.
    void ChooseProfile();
    void ProfileChosen(std::size_t item);
    void ProfileFileChosen(const std::string& path);
    // A list file the window read itself (`name` its name), or one it could not read, or that
    // is larger than kLargestProfileList.
    void ProfileFileRead(std::string_view name, std::string_view bytes);
    void ProfileFileUnreadable(std::string_view name);
    // A list of every character code page 932 holds is 30 KB: a file far larger is no list.
    static constexpr std::size_t kLargestProfileList = 1 << 20;
    const Profile& CurrentProfile() const { return profile_; }

    // Text came into the input box, typed, pasted, dropped or set, and was fitted to what the
    // box holds (FitIncomingText); reported before it goes in. Its note is shown, with the offer
    // to put in the variants of the characters that became "?", where they have one.
    void InputCameIn(const IncomingText& fitted);
    // The note's 置き換え: those "?" become their variants, and the note says which; when the
    // box changed since, the note says so and the box stays.
    void ReplaceInInput();

    // The input box's text changed; an open table follows once typing pauses.
    void InputChanged();
    void TableRefreshDue();

    const std::string& Version() const { return version_; }
    const CharTableModel& Table() const { return table_; }

private:
    // As a radio button's Checked := true: a button that becomes ticked runs the click handler;
    // ticking the ticked one runs nothing.
    void Tick(Choice choice);
    std::string InputCp932() const;
    // What a copy of `box` that did not go means for the user.
    void CopyWent(ClipboardCopy copy, CodeBox box);
    // The profile in use from now, kept; the FANUC mark and an open table follow it.
    void UseProfile(Profile profile);
    void ShowFanucMark();

    MainFormView& view_;
    SettingsStore& settings_;
    std::string version_;
    CharTableModel table_;
    std::optional<CodeBox> offered_; // the row whose copy waits for a click
    Profile profile_;
    std::string converted_; // what the code rows show, in code page 932, for the FANUC mark
    std::size_t listItem_ = SIZE_MAX; // the choice's items as offered last
    std::size_t openListItem_ = SIZE_MAX;
    // The box's text before the text that the note offers to put variants in came in.
    struct InputOffer {
        std::u16string before;
        IncomingText fitted;
    };
    std::optional<InputOffer> inputOffer_;
};

} // namespace quillan::ui
