// A main window without a toolkit: what the shared behaviour did to it, recorded.
#pragma once

#include "quillan/ui/incoming_text.h"
#include "quillan/ui/main_form.h"

#include <map>
#include <string>
#include <vector>

namespace quillan::ui::test {

class FakeFormView : public MainFormView {
public:
    std::int32_t flg = 0;
    std::string version;
    std::string caption = "Quillan ";
    WindowPoint position{295, 151};
    std::optional<Choice> ticked;
    std::vector<Choice> clicks; // radio buttons whose click ran, in order
    std::u16string input;
    mutable int inputReads = 0;
    std::map<CodeBox, std::string> rows;
    std::optional<CodeBox> selected;
    std::vector<CodeBox> copied;
    // Refused: another program holds the clipboard; NeedsClick: a browser's click ran out.
    ClipboardCopy clipboardAnswer = ClipboardCopy::Copied;
    std::vector<std::pair<std::string, std::string>> copyOffers; // message, button
    std::string fanucMark;
    int inputFocused = 0;
    std::vector<std::string> failures;
    std::vector<std::pair<std::string, std::string>> abouts;
    int closes = 0;
    bool tableShown = false;
    int tableShows = 0;
    int tableChanges = 0;
    std::vector<int> refreshRequests;
    std::vector<CodeRow> decodeShows;
    int messageTableShows = 0;
    std::vector<std::string> clipboard;    // text that went onto it, in order
    std::vector<std::string> profileItems; // the choice as offered last
    std::optional<std::size_t> profileCurrent;
    int profileFileAsks = 0;
    std::vector<std::pair<std::string, bool>> inputNotes; // note, whether it offers 置き換え
    MainForm* form = nullptr; // gets RadioClicked as a window reports it

    std::int32_t Flg() const override { return flg; }
    void SetFlg(std::int32_t value) override { flg = value; }
    void SetVersion(std::string_view value) override { version = value; }
    void SetCaption(std::string_view value) override { caption = value; }
    WindowPoint Position() const override { return position; }
    void MoveTo(WindowPoint point) override { position = point; }
    bool IsTicked(Choice choice) const override { return ticked == choice; }
    void SetTicked(Choice choice) override { ticked = choice; }
    // A click on a radio button, as a window reports it: only a change is a click.
    void Click(Choice choice) {
        if (ticked == choice) return;
        ticked = choice;
        clicks.push_back(choice);
        if (form) form->RadioClicked();
    }
    std::u16string_view InputText() const override {
        ++inputReads;
        return input;
    }
    void ClearInput() override { input.clear(); }
    void SetInputText(std::u16string_view text) override { input = text; }
    void ShowInputNote(std::string_view note, bool offersReplace) override {
        inputNotes.emplace_back(note, offersReplace);
    }
    // Text typed or pasted over `length` units at `at`, as a box fits it and reports it first.
    void Insert(std::size_t at, std::size_t length, std::u16string_view text) {
        const IncomingText fitted = FitIncomingText(text, text.size());
        if (form) form->InputCameIn(fitted);
        input.replace(at, length, fitted.text);
    }
    void SetCodeRow(CodeBox box, std::string_view row) override {
        rows[box] = row;
        if (selected == box) selected.reset();
    }
    void SelectAll(CodeBox box) override { selected = box; }
    ClipboardCopy CopySelection(CodeBox box) override {
        if (selected == box && clipboardAnswer == ClipboardCopy::Copied) copied.push_back(box);
        return clipboardAnswer;
    }
    void SetFanucMark(std::string_view tip) override { fanucMark = tip; }
    void FocusInput() override { ++inputFocused; }
    void ShowFailure(std::string_view message) override { failures.emplace_back(message); }
    void OfferCopy(std::string_view message, std::string_view button) override {
        copyOffers.emplace_back(message, button);
    }
    void ShowAbout(std::string_view title, std::string_view copyright) override {
        abouts.emplace_back(title, copyright);
    }
    void Close() override { ++closes; }
    void ShowCharTable(const CharTableModel&) override {
        tableShown = true;
        ++tableShows;
    }
    void CharTableChanged(const CharTableModel&) override { ++tableChanges; }
    bool CharTableShown() const override { return tableShown; }
    void ScheduleTableRefresh(int delayMs) override { refreshRequests.push_back(delayMs); }
    void ShowDecode(CodeRow kind) override { decodeShows.push_back(kind); }
    void ShowMessageTable() override { ++messageTableShows; }
    bool PutClipboardText(std::string_view text) override {
        if (clipboardAnswer != ClipboardCopy::Copied) return false;
        clipboard.emplace_back(text);
        return true;
    }
    void AskProfile(std::span<const std::string> items, std::size_t current) override {
        profileItems.assign(items.begin(), items.end());
        profileCurrent = current;
    }
    void AskProfileFile() override { ++profileFileAsks; }
};

} // namespace quillan::ui::test
