#include "form1.h"

#include "guarded_event.h"
#include "json_text.h"
#include "settings_storage.h"
#include "tool_windows.h"

#include "quillan/code_tips.h"
#include "quillan/ui/code_box_tip.h"

#include <emscripten.h>
#include <span>
#include <string>

namespace quillan::web {

namespace {

// The page's side of each operation: Module.quillanView (page/main_form.js). Texts cross as
// UTF-8 with their size; the input crosses as UTF-16 through the module's memory.
// EM_JS bodies are JavaScript, which clang-format would break apart.
// clang-format off
EM_JS(int, qv_is_ticked, (int choice), { return Module.quillanView.isTicked(choice) ? 1 : 0; });
EM_JS(void, qv_tick, (int choice), { Module.quillanView.tick(choice); });
EM_JS(void, qv_set_caption, (const char* text, size_t size),
      { Module.quillanView.setCaption(UTF8ToString(text, size)); });
EM_JS(size_t, qv_input_length, (), { return Module.quillanView.inputText().length; });
EM_JS(void, qv_copy_input, (char16_t * into), {
    const text = Module.quillanView.inputText();
    const heap = Module.HEAPU16;
    const start = into >> 1;
    for (let i = 0; i < text.length; ++i) heap[start + i] = text.charCodeAt(i);
});
EM_JS(void, qv_clear_input, (), { Module.quillanView.clearInput(); });
EM_JS(void, qv_set_input_text, (const char16_t* text, size_t length), {
    Module.quillanView.setInputText(new TextDecoder('utf-16le').decode(HEAPU8.subarray(text, text + 2 * length)));
});
EM_JS(void, qv_show_input_note, (const char* note, size_t size, int offersReplace, int shownMs), {
    Module.quillanView.showInputNote(UTF8ToString(note, size), offersReplace !== 0, shownMs);
});
// A row of a megabyte's text is millions of characters: decoded at once, without the search for
// a terminating zero that UTF8ToString makes first.
EM_JS(void, qv_set_code_row, (int box, const char* row, size_t size), {
    Module.quillanView.setCodeRow(box, new TextDecoder().decode(HEAPU8.subarray(row, row + size)));
});
EM_JS(void, qv_set_code_tip, (int box, const char* tip, size_t size),
      { Module.quillanView.setCodeTip(box, UTF8ToString(tip, size)); });
EM_JS(void, qv_select_all, (int box), { Module.quillanView.selectAll(box); });
// Copies answer ui::ClipboardCopy's values: 0 copied, 1 refused, 2 the click ran out.
EM_JS(int, qv_copy_selection, (int box), { return Module.quillanView.copySelection(box); });
EM_JS(void, qv_set_fanuc_mark, (const char* tip, size_t size),
      { Module.quillanView.setFanucMark(UTF8ToString(tip, size)); });
EM_JS(void, qv_focus_input, (), { Module.quillanView.focusInput(); });
EM_JS(void, qv_show_failure, (const char* message, size_t size),
      { Module.quillanView.showFailure(UTF8ToString(message, size)); });
EM_JS(void, qv_show_about, (const char* title, size_t titleSize, const char* text, size_t size), {
    Module.quillanView.showAbout(UTF8ToString(title, titleSize), UTF8ToString(text, size));
});
EM_JS(void, qv_close, (), { Module.quillanView.close(); });
EM_JS(int, qv_char_table_shown, (), { return Module.quillanView.charTableShown() ? 1 : 0; });
EM_JS(void, qv_schedule_table_refresh, (int delayMs),
      { Module.quillanView.scheduleTableRefresh(delayMs); });
EM_JS(void, qv_show_message_table, (), { Module.quillanView.showMessageTable(); });
EM_JS(int, qv_put_clipboard_text, (const char* text, size_t size),
      { return Module.quillanView.putClipboardText(UTF8ToString(text, size)); });
EM_JS(void, qv_offer_copy, (const char* message, size_t messageSize, const char* button, size_t buttonSize, int window), {
    Module.quillanView.offerCopy(UTF8ToString(message, messageSize), UTF8ToString(button, buttonSize), window);
});
// The items as a JSON array of strings.
EM_JS(void, qv_ask_profile, (const char* items, size_t size, size_t current),
      { Module.quillanView.askProfile(JSON.parse(UTF8ToString(items, size)), current); });
EM_JS(void, qv_ask_profile_file, (), { Module.quillanView.askProfileFile(); });
// clang-format on

int ChoiceIndex(ui::Choice choice) {
    return static_cast<int>(choice);
}

} // namespace

class TForm1::View : public ui::MainFormView {
public:
    explicit View(TForm1& form) : form_(form) {}

    std::int32_t Flg() const override { return form_.Flg; }
    void SetFlg(std::int32_t flg) override { form_.Flg = flg; }
    void SetVersion(std::string_view version) override { form_.Version = version; }
    void SetCaption(std::string_view caption) override {
        qv_set_caption(caption.data(), caption.size());
    }
    // A page has no place of its own on the screen: the browser's window has it.
    ui::WindowPoint Position() const override { return {0, 0}; }
    void MoveTo(ui::WindowPoint) override {}
    bool IsTicked(ui::Choice choice) const override {
        return qv_is_ticked(ChoiceIndex(choice)) != 0;
    }
    void SetTicked(ui::Choice choice) override { qv_tick(ChoiceIndex(choice)); }
    std::u16string_view InputText() const override {
        input_.resize(qv_input_length());
        qv_copy_input(input_.data());
        return input_;
    }
    void ClearInput() override { qv_clear_input(); }
    void SetInputText(std::u16string_view text) override {
        qv_set_input_text(text.data(), text.size());
    }
    void ShowInputNote(std::string_view note, bool offersReplace) override {
        qv_show_input_note(note.data(), note.size(), offersReplace ? 1 : 0, ui::kInputNoteShownMs);
    }
    void SetCodeRow(CodeBox box, std::string_view row) override {
        qv_set_code_row(static_cast<int>(box), row.data(), row.size());
        std::string wrapped = WrapCodeRow(row);
        if (box == CodeBox::Fanuc) {
            fanucRowTip_ = std::move(wrapped);
            return SetFanucTip();
        }
        SetCodeTip(box, wrapped);
    }
    void SelectAll(CodeBox box) override { qv_select_all(static_cast<int>(box)); }
    ui::ClipboardCopy CopySelection(CodeBox box) override {
        return static_cast<ui::ClipboardCopy>(qv_copy_selection(static_cast<int>(box)));
    }
    void SetFanucMark(std::string_view tip) override {
        fanucMark_ = tip;
        qv_set_fanuc_mark(tip.data(), tip.size());
        SetFanucTip();
    }
    void FocusInput() override { qv_focus_input(); }
    void ShowFailure(std::string_view message) override { ShowFailureBox(message); }
    void OfferCopy(std::string_view message, std::string_view button) override {
        OfferPageCopy(message, button, CopyingWindow::Main);
    }
    void ShowAbout(std::string_view title, std::string_view copyright) override {
        qv_show_about(title.data(), title.size(), copyright.data(), copyright.size());
    }
    // The close query keeps the settings; the browser may then refuse to close a tab that the
    // user opened, and the page stays as it was.
    void Close() override {
        RunGuardedEvent([this] { form_.form_->FormCloseQuery(); });
        qv_close();
    }
    void ShowCharTable(const ui::CharTableModel& table) override {
        BuildCharTableWindow().Show(table);
    }
    void CharTableChanged(const ui::CharTableModel& table) override {
        BuildCharTableWindow().TableChanged(table);
    }
    bool CharTableShown() const override { return qv_char_table_shown() != 0; }
    void ScheduleTableRefresh(int delayMs) override { qv_schedule_table_refresh(delayMs); }
    void ShowDecode(CodeRow kind) override { BuildDecodeWindow().Open(kind); }
    void ShowMessageTable() override { qv_show_message_table(); }
    bool PutClipboardText(std::string_view text) override {
        return PutPageClipboardText(text) == ui::ClipboardCopy::Copied;
    }
    void AskProfile(std::span<const std::string> items, std::size_t current) override {
        std::string json = "[";
        for (const std::string& item : items) {
            if (json.size() > 1) json += ',';
            AppendJsonString(json, item);
        }
        json += ']';
        qv_ask_profile(json.data(), json.size(), current);
    }
    // The page reads the file chosen itself (qw_profile_file_*).
    void AskProfileFile() override { qv_ask_profile_file(); }

private:
    // Hovering over a code box shows its whole row, as on the desktop.
    static void SetCodeTip(CodeBox box, const std::string& tip) {
        qv_set_code_tip(static_cast<int>(box), tip.data(), tip.size());
    }
    void SetFanucTip() { SetCodeTip(CodeBox::Fanuc, ui::CodeBoxToolTip(fanucRowTip_, fanucMark_)); }

    TForm1& form_;
    mutable std::u16string input_;
    // The FANUC box's tooltip is its row under the mark; each comes in a call of its own.
    std::string fanucRowTip_;
    std::string fanucMark_;
};

TForm1::TForm1()
    : view_(std::make_unique<View>(*this)),
      form_(std::make_unique<ui::MainForm>(*view_, KeptSettings())) {}

TForm1::~TForm1() = default;

void TForm1::FormCreate() {
    form_->FormCreate();
}

void TForm1::FormShow() {
    form_->FormShow();
}

// The choice is kept at once: a page may be closed with no event that could still write it.
void TForm1::RadioClicked() {
    form_->RadioClicked();
    form_->FormCloseQuery();
}

void TForm1::Button1Click() {
    form_->Convert();
}

void TForm1::Button2Click() {
    form_->Clear();
}

void TForm1::Button3Click() {
    form_->Exit();
}

void TForm1::MenuClick(ui::MenuCommand command) {
    form_->Run(command);
}

void TForm1::InputChanged() {
    form_->InputChanged();
}

void TForm1::TableRefreshDue() {
    form_->TableRefreshDue();
}

void TForm1::InputCameIn(const ui::IncomingText& fitted) {
    form_->InputCameIn(fitted);
}

void TForm1::ReplaceInInput() {
    form_->ReplaceInInput();
}

void ShowFailureBox(std::string_view message) {
    qv_show_failure(message.data(), message.size());
}

ui::ClipboardCopy PutPageClipboardText(std::string_view text) {
    return static_cast<ui::ClipboardCopy>(qv_put_clipboard_text(text.data(), text.size()));
}

void OfferPageCopy(std::string_view message, std::string_view button, CopyingWindow window) {
    qv_offer_copy(message.data(), message.size(), button.data(), button.size(),
                  static_cast<int>(window));
}

TForm1& Form1() {
    static TForm1 form;
    return form;
}

} // namespace quillan::web
