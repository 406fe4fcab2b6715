#include "quillan/ui/main_form.h"

#include "quillan/code_tips.h"
#include "quillan/cp932_text.h"
#include "quillan/error.h"
#include "quillan/metadata.h"
#include "quillan/platform.h"
#include "quillan/settings.h"
#include "quillan/ui/char_sets.h"
#include "quillan/ui/decode_form.h"
#include "quillan/ui/message_table_form.h"
#include "quillan/ui/message_table_presenter.h"
#include "quillan/ui/profile_choice.h"
#include "quillan/ui/shell_messages.h"
#include "quillan/ui/texts.h"

#include <exception>

namespace quillan::ui {

namespace {

// Convert's view of the window, with the input converted once a click: Convert and the FANUC
// check both want it.
class ConvertOnce : public ConvertWindow {
public:
    explicit ConvertOnce(MainFormView& view) : view_(view) {}

    std::string InputBytes() const override {
        if (!read_) {
            input_ = Utf16ToCp932(view_.InputText()).bytes;
            read_ = true;
        }
        return input_;
    }
    const std::string& Input() const {
        InputBytes();
        return input_;
    }
    std::string TakeInput() {
        InputBytes();
        return std::move(input_);
    }
    void SetCodeText(CodeBox box, const std::string& text) override { view_.SetCodeRow(box, text); }
    void SelectAll(CodeBox box) override { view_.SelectAll(box); }
    bool CopySelection(CodeBox box) override {
        copied = view_.CopySelection(box);
        copiedBox = box;
        return copied == ClipboardCopy::Copied;
    }
    std::int32_t ClipboardTarget() const override { return view_.Flg(); }

    ClipboardCopy copied = ClipboardCopy::Copied;
    CodeBox copiedBox = CodeBox::ShiftJis;

private:
    MainFormView& view_;
    mutable std::string input_;
    mutable bool read_ = false;
};

void ShowIfAny(MainFormView& view, const std::string& message) {
    if (!message.empty()) view.ShowFailure(message);
}

} // namespace

std::optional<Choice> ChoiceForFlg(std::int32_t flg) {
    switch (flg) {
    case 0:
        return Choice::RadioButton4;
    case 1:
        return Choice::RadioButton1;
    case 2:
        return Choice::RadioButton2;
    case 3:
        return Choice::RadioButton3;
    default:
        return std::nullopt;
    }
}

std::int32_t FlgForChoice(Choice choice) {
    switch (choice) {
    case Choice::RadioButton1:
        return 1;
    case Choice::RadioButton2:
        return 2;
    case Choice::RadioButton3:
        return 3;
    case Choice::RadioButton4:
        return 0;
    }
    return 0;
}

// An unreadable file counts as one without values: the window still goes where a first start
// puts it, so that it never stays at a place no settings named; then the failure is reported.
void MainForm::FormCreate() {
    WindowSettings settings;
    std::exception_ptr failure;
    try {
        settings = settings_.ReadWindow();
    } catch (const Error&) {
        failure = std::current_exception();
    }
    view_.MoveTo({settings.left, settings.top});
    view_.SetFlg(settings.flg);
    if (failure) std::rethrow_exception(failure);
    // A kept list that is no list any more leaves the default in use, and says so.
    profile_ = ProfileFromKept(settings_.ReadProfile());
    table_.SetProfile(profile_);
}

void MainForm::FormShow() {
    if (const std::optional<Choice> choice = ChoiceForFlg(view_.Flg())) Tick(*choice);
    version_ = metadata::kVersion;
    view_.SetVersion(version_);
    view_.SetCaption(std::string(text::kCaptionPrefix) + version_);
}

// Four tests, each on its own and in this order: the last ticked one decides, and with none
// ticked Flg stays.
void MainForm::RadioClicked() {
    for (const Choice choice : kChoices) {
        if (view_.IsTicked(choice)) view_.SetFlg(FlgForChoice(choice));
    }
}

void MainForm::Tick(Choice choice) {
    if (view_.IsTicked(choice)) return;
    view_.SetTicked(choice);
    RadioClicked();
}

void MainForm::Convert() {
    ConvertOnce window(view_);
    offered_.reset();
    RunConvertCommand(window);
    converted_ = window.TakeInput();
    ShowFanucMark();
    CopyWent(window.copied, window.copiedBox);
}

void MainForm::ShowFanucMark() {
    view_.SetFanucMark(FanucMarkTip(FindUnheldChars(converted_, profile_), profile_));
}

void MainForm::CopyOfferTaken() {
    if (!offered_) return;
    const CodeBox box = *offered_;
    offered_.reset();
    view_.SelectAll(box);
    CopyWent(view_.CopySelection(box), box);
}

// The clipboard still holds what it held: the user must not paste it as this row.
void MainForm::CopyWent(ClipboardCopy copy, CodeBox box) {
    switch (copy) {
    case ClipboardCopy::Copied:
        return;
    case ClipboardCopy::Refused:
        return view_.ShowFailure(text::kConvertNotCopied);
    case ClipboardCopy::NeedsClick:
        offered_ = box;
        return view_.OfferCopy(text::kCopyNeedsClick, text::kCopyNow);
    }
}

void MainForm::Clear() {
    inputOffer_.reset();
    view_.ClearInput();
    for (const CodeBox box : {CodeBox::ShiftJis, CodeBox::Jis, CodeBox::Fanuc})
        view_.SetCodeRow(box, {});
    view_.SetFanucMark({});
    converted_.clear();
    view_.FocusInput();
}

void MainForm::Exit() {
    view_.Close();
}

// When the write fails the error goes up to the error box, the file stays as it was, and the
// window still closes.
void MainForm::FormCloseQuery() {
    const WindowPoint position = view_.Position();
    settings_.WriteWindow({.left = position.left, .top = position.top, .flg = view_.Flg()});
}

void MainForm::Run(MenuCommand command) {
    switch (command) {
    case MenuCommand::HomePage:
        return HomePage();
    case MenuCommand::Mail:
        return Mail();
    case MenuCommand::Version:
        return About();
    case MenuCommand::DesktopShortcut:
        return DesktopShortcut();
    case MenuCommand::CharTable:
        return OpenCharTable();
    case MenuCommand::Decode:
        return OpenDecode();
    case MenuCommand::MessageTable:
        return OpenMessageTable();
    case MenuCommand::CopyMessageForm:
        return CopyMessageForm();
    case MenuCommand::Profile:
        return ChooseProfile();
    case MenuCommand::None:
        return;
    }
}

void MainForm::HomePage() {
    ShowIfAny(view_, HomePageMessage(OpenHomePage(metadata::kHomePageAddress)));
}

void MainForm::Mail() {
    ShowIfAny(view_, MailMessage(OpenMailLink(metadata::kMailAddress)));
}

void MainForm::About() {
    view_.ShowAbout(std::string(text::kCaptionPrefix) + version_, metadata::kCopyright);
}

void MainForm::DesktopShortcut() {
    ShowIfAny(view_, ShortcutMessage(CreateDesktopShortcut()));
}

void MainForm::OpenCharTable() {
    table_.SetText(InputCp932());
    view_.ShowCharTable(table_);
}

void MainForm::OpenDecode() {
    view_.ShowDecode(DecodeKindForFlg(view_.Flg()));
}

void MainForm::OpenMessageTable() {
    view_.ShowMessageTable();
}

void MainForm::CopyMessageForm() {
    MessageLimit limit;
    try {
        limit = settings_.Read();
    } catch (const Error&) {
        // An unreadable settings file was reported at start; the form is copied without a limit.
    }
    const InputMessageForm converted = MessageFormOfInput(view_.InputText(), limit, profile_);
    if (converted.written && !view_.PutClipboardText(converted.form)) {
        view_.ShowFailure(text::kClipboardFailed);
        return;
    }
    if (!converted.message.empty()) view_.ShowFailure(converted.message);
}

void MainForm::ChooseProfile() {
    const ProfileOffer offer = OfferProfiles(profile_);
    listItem_ = offer.listInUse;
    openListItem_ = offer.openList;
    view_.AskProfile(offer.items, offer.current);
}

void MainForm::ProfileChosen(std::size_t item) {
    if (item == openListItem_) return view_.AskProfileFile();
    if (item == listItem_) return; // the list in use stays
    if (std::optional<Profile> builtIn = BuiltInProfileOfItem(item)) UseProfile(*builtIn);
}

void MainForm::ProfileFileChosen(const std::string& path) {
    std::optional<std::string> bytes;
    try {
        bytes = platform::ReadRegularFile(path, kLargestProfileList);
    } catch (const platform::FileError&) {
    }
    if (!bytes) return ProfileFileUnreadable(path);
    ProfileFileRead(path, *bytes);
}

void MainForm::ProfileFileUnreadable(std::string_view name) {
    view_.ShowFailure(std::string(name) + " " + std::string(text::kCannotRead));
}

void MainForm::ProfileFileRead(std::string_view name, std::string_view bytes) {
    try {
        UseProfile(ProfileFromListFile(name, bytes));
    } catch (const Error& error) {
        view_.ShowFailure(error.what());
    }
}

// The profile is in use even when it cannot be kept: the failure is said, as for the window's
// other settings.
void MainForm::UseProfile(Profile profile) {
    profile_ = std::move(profile);
    table_.SetProfile(profile_);
    if (!converted_.empty()) ShowFanucMark();
    if (view_.CharTableShown()) view_.CharTableChanged(table_);
    try {
        settings_.WriteProfile(KeepProfile(profile_));
    } catch (const Error& error) {
        view_.ShowFailure(error.what());
        return;
    }
    KeptProfileChanged();
}

void MainForm::InputCameIn(const IncomingText& fitted) {
    inputOffer_.reset();
    if (fitted.note.empty()) return;
    if (!fitted.withVariants.empty())
        inputOffer_ = InputOffer{std::u16string(view_.InputText()), fitted};
    view_.ShowInputNote(fitted.note, inputOffer_.has_value());
}

void MainForm::ReplaceInInput() {
    if (!inputOffer_) return;
    const InputOffer offer = std::move(*inputOffer_);
    inputOffer_.reset();
    const std::optional<std::u16string> replaced =
        PutVariantsIn(offer.before, view_.InputText(), offer.fitted);
    if (!replaced) {
        view_.ShowInputNote(text::kInputChangedSinceNote, false);
        return;
    }
    view_.SetInputText(*replaced);
    view_.ShowInputNote(std::string(text::kVariantsReplaced) + offer.fitted.variantsPut, false);
    view_.FocusInput();
}

void MainForm::InputChanged() {
    if (view_.CharTableShown()) view_.ScheduleTableRefresh(kTableRefreshPauseMs);
}

// A refresh that finds the text the table shows already (opened since the input changed, or the
// input changed back) leaves the table, its selection and its focus alone.
void MainForm::TableRefreshDue() {
    if (!view_.CharTableShown()) return;
    std::string text = InputCp932();
    if (text == table_.Text()) return;
    table_.SetText(std::move(text));
    view_.CharTableChanged(table_);
}

std::string MainForm::InputCp932() const {
    return Utf16ToCp932(view_.InputText()).bytes;
}

} // namespace quillan::ui
