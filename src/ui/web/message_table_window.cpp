#include "message_table_window.h"

#include "form1.h"
#include "guarded_event.h"
#include "page_buffers.h"
#include "settings_storage.h"

#include <emscripten.h>

#include <optional>
#include <string>
#include <utility>

namespace quillan::web {

namespace {

// The script's side: Module.quillanMessages, set by the card as it is built. Texts cross as
// UTF-8 with their size.
// EM_JS bodies are JavaScript, which clang-format would break apart.
// clang-format off
EM_JS(void, qv_messages_rows, (size_t count), { Module.quillanMessages.setRows(count); });
EM_JS(void, qv_messages_summary, (const char* text, size_t size),
      { Module.quillanMessages.setSummary(UTF8ToString(text, size)); });
EM_JS(void, qv_messages_limit_text, (const char* text, size_t size),
      { Module.quillanMessages.setLimitText(UTF8ToString(text, size)); });
EM_JS(void, qv_messages_limit_basis, (int basis), { Module.quillanMessages.setLimitBasis(basis); });
EM_JS(void, qv_messages_enable, (int enabled), { Module.quillanMessages.enableActions(enabled !== 0); });
EM_JS(void, qv_messages_select, (size_t row), { Module.quillanMessages.selectRow(row); });
EM_JS(void, qv_messages_ask_open, (), { Module.quillanMessages.askFileToOpen(); });
// A browser saves by a download: the bytes go with the name.
EM_JS(void, qv_messages_download, (const char* name, size_t nameSize, const char* bytes, size_t size), {
    Module.quillanMessages.download(UTF8ToString(name, nameSize), HEAPU8.slice(bytes, bytes + size));
});
EM_JS(void, qv_messages_pasted_form, (int form, int offered),
      { Module.quillanMessages.setPastedForm(form, offered !== 0); });
EM_JS(void, qv_messages_read_clipboard, (), { Module.quillanMessages.readClipboard(); });
EM_JS(void, qv_messages_failure, (const char* text, size_t size),
      { Module.quillanView.showFailure(UTF8ToString(text, size)); });
// clang-format on

class MessageTableCard : public ui::MessageTableView {
public:
    void RowsChanged(const ui::MessageTableModel& table) override {
        qv_messages_rows(table.RowCount());
    }
    void SetSummary(std::string_view summary) override {
        qv_messages_summary(summary.data(), summary.size());
    }
    void SetLimitText(std::string_view text) override {
        qv_messages_limit_text(text.data(), text.size());
    }
    void SetLimitBasis(LimitBasis basis) override {
        qv_messages_limit_basis(static_cast<int>(basis));
    }
    void EnableTableActions(bool enabled) override { qv_messages_enable(enabled ? 1 : 0); }
    void SelectRow(std::size_t row) override { qv_messages_select(row); }
    void AskFileToOpen() override { qv_messages_ask_open(); }
    void AskFileToSave(std::string_view, std::string_view name) override {
        const std::optional<std::string> bytes = MessageTableWindow().BytesToSave();
        if (bytes) qv_messages_download(name.data(), name.size(), bytes->data(), bytes->size());
    }
    void SetPastedSaveForm(ui::PastedSaveForm form, bool offered) override {
        qv_messages_pasted_form(static_cast<int>(form), offered ? 1 : 0);
    }
    void ReadClipboard() override { qv_messages_read_clipboard(); }
    ui::ClipboardCopy PutClipboardText(std::string_view text) override {
        return PutPageClipboardText(text);
    }
    void OfferCopy(std::string_view message, std::string_view button) override {
        OfferPageCopy(message, button, CopyingWindow::MessageTable);
    }
    void ShowFailure(std::string_view message) override {
        qv_messages_failure(message.data(), message.size());
    }
};

// The script's selected row, -1 when none.
std::optional<std::size_t> SelectedRow(double current) {
    if (current < 0) return std::nullopt;
    return static_cast<std::size_t>(current);
}

// The name of the file the script reads next.
std::string& FileName() {
    static std::string name;
    return name;
}

} // namespace

ui::MessageTablePresenter& MessageTableWindow() {
    static MessageTableCard card;
    static ui::MessageTablePresenter presenter(card, KeptSettings());
    return presenter;
}

} // namespace quillan::web

using namespace quillan;
using namespace quillan::web;

// The script's events. A failure inside goes to the user's message box (RunGuardedEvent).
extern "C" {

// The card was built: the kept limit taken, everything shown.
EMSCRIPTEN_KEEPALIVE void qw_messages_start() {
    RunGuardedEvent([] { MessageTableWindow().Start(); });
}

EMSCRIPTEN_KEEPALIVE void qw_messages_open() {
    RunGuardedEvent([] { MessageTableWindow().Open(); });
}

// A file the script read: first its name, then its bytes, each through qw_byte_buffer.
EMSCRIPTEN_KEEPALIVE void qw_messages_file_name() {
    FileName() = std::move(ScriptBytes());
}

EMSCRIPTEN_KEEPALIVE void qw_messages_open_bytes() {
    RunGuardedEvent([] {
        MessageTableWindow().OpenBytes(FileName(), std::move(ScriptBytes()));
        ScriptBytes().clear();
    });
}

EMSCRIPTEN_KEEPALIVE void qw_messages_unreadable() {
    RunGuardedEvent([] { MessageTableWindow().FileUnreadable(FileName()); });
}

EMSCRIPTEN_KEEPALIVE double qw_messages_largest() {
    return static_cast<double>(quillan::ui::MessageTableModel::kLargestTable);
}

EMSCRIPTEN_KEEPALIVE void qw_messages_paste() {
    RunGuardedEvent([] { MessageTableWindow().Paste(); });
}

// Lines pasted or dropped, in qw_byte_buffer (UTF-8).
EMSCRIPTEN_KEEPALIVE void qw_messages_pasted() {
    RunGuardedEvent([] {
        MessageTableWindow().Pasted(std::move(ScriptBytes()));
        ScriptBytes().clear();
    });
}

EMSCRIPTEN_KEEPALIVE void qw_messages_paste_failed() {
    RunGuardedEvent([] { MessageTableWindow().PasteFailed(); });
}

EMSCRIPTEN_KEEPALIVE void qw_messages_copy_all() {
    RunGuardedEvent([] { MessageTableWindow().CopyAll(); });
}

EMSCRIPTEN_KEEPALIVE void qw_messages_save_as() {
    RunGuardedEvent([] { MessageTableWindow().SaveAs(); });
}

// The limit box's text in qw_byte_buffer (UTF-8): as typed, or with Enter.
EMSCRIPTEN_KEEPALIVE void qw_messages_limit_typed(int entered) {
    RunGuardedEvent([entered] {
        const std::string typed = ScriptBytes();
        if (entered)
            MessageTableWindow().LimitEntered(typed);
        else
            MessageTableWindow().LimitTyped(typed);
    });
}

EMSCRIPTEN_KEEPALIVE void qw_messages_limit_on(int basis) {
    if (basis < 0 || basis > static_cast<int>(quillan::LimitBasis::Chars)) return;
    RunGuardedEvent([basis] {
        MessageTableWindow().LimitBasisChosen(static_cast<quillan::LimitBasis>(basis));
    });
}

EMSCRIPTEN_KEEPALIVE void qw_messages_pasted_form(int form) {
    if (form < 0 || form > static_cast<int>(ui::PastedSaveForm::Utf8Lf)) return;
    RunGuardedEvent([form] {
        MessageTableWindow().PastedSaveFormChosen(static_cast<ui::PastedSaveForm>(form));
    });
}

EMSCRIPTEN_KEEPALIVE void qw_messages_problems_only(int only) {
    RunGuardedEvent([only] { MessageTableWindow().ShowProblemsOnly(only != 0); });
}

EMSCRIPTEN_KEEPALIVE void qw_messages_variants(int on) {
    RunGuardedEvent([on] { MessageTableWindow().ReplaceVariants(on != 0); });
}

// F8 and 次の問題; `current` the selected row, -1 when none.
EMSCRIPTEN_KEEPALIVE void qw_messages_next_problem(double current) {
    RunGuardedEvent([current] { MessageTableWindow().NextProblem(SelectedRow(current)); });
}

// この行を置き換え; `current` as for qw_messages_next_problem.
EMSCRIPTEN_KEEPALIVE void qw_messages_replace_row(double current) {
    RunGuardedEvent([current] { MessageTableWindow().ReplaceRowVariants(SelectedRow(current)); });
}

} // extern "C"
