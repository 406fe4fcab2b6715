/*
 * Joins the shared presenters of the per-character table and the decode window to the cards that
 * the script builds. A presenter calls its view, whose overrides pass the arguments on to the
 * script through EM_JS functions; the user's actions come back through the qw_ exports, which call
 * the presenter inside RunGuardedEvent. The Build functions must run before the presenters drive
 * the cards, because the script's objects exist only once their cards are built. Both the selected
 * rows and the edited row arrive in the one buffer behind ScriptBytes, so each is used before the
 * script writes again.
 */
#include "tool_windows.h"

#include "form1.h"
#include "guarded_event.h"
#include "page_buffers.h"

#include <cstdint>
#include <cstring>
#include <emscripten.h>
#include <vector>

namespace quillan::web {

namespace {

// The script's side: Module.quillanCharTable and Module.quillanDecode, set by the cards as
// they are built. Texts cross as UTF-8 with their size; the decoded text as UTF-16.
// EM_JS bodies are JavaScript, which clang-format would break apart.
// clang-format off
EM_JS(void, qv_build_char_table, (), { Module.quillanView.showCharTable(); });
EM_JS(void, qv_char_table_rows, (size_t count), { Module.quillanCharTable.setRows(count); });
EM_JS(void, qv_char_table_summary, (const char* text, size_t size),
      { Module.quillanCharTable.setSummary(UTF8ToString(text, size)); });
EM_JS(void, qv_char_table_clear_selection, (), { Module.quillanCharTable.clearSelection(); });
EM_JS(void, qv_char_table_show, (), { Module.quillanCharTable.show(); });
// The selected rows into qw_byte_buffer, as 32-bit numbers.
EM_JS(void, qv_char_table_selected, (), { Module.quillanCharTable.putSelectedRows(); });

EM_JS(void, qv_build_decode, (), { Module.quillanView.showDecode(); });
EM_JS(void, qv_decode_tick, (int kind), { Module.quillanDecode.tickKind(kind); });
// The pointer is a byte address, hence HEAPU8 and two bytes a unit: 5 units cover 10 bytes. The
// subarray is only a view of the module's memory, which is enough because decode makes its own
// string before the call returns.
EM_JS(void, qv_decode_text, (const char16_t* text, size_t size), {
    Module.quillanDecode.setText(new TextDecoder('utf-16le').decode(HEAPU8.subarray(text, text + 2 * size)));
});
EM_JS(void, qv_decode_problems, (const char* text, size_t size),
      { Module.quillanDecode.setProblems(UTF8ToString(text, size)); });
EM_JS(void, qv_decode_clean_as, (const char* message, size_t messageSize, const char* button, size_t buttonSize), {
    Module.quillanDecode.setCleanAs(UTF8ToString(message, messageSize), UTF8ToString(button, buttonSize));
});
EM_JS(void, qv_decode_show, (), { Module.quillanDecode.show(); });
// clang-format on

class CharTableCard : public ui::CharTableView {
public:
    void SetRows(const ui::CharTableModel& table) override { qv_char_table_rows(table.RowCount()); }
    void SetSummary(std::string_view summary) override {
        qv_char_table_summary(summary.data(), summary.size());
    }
    void ClearSelection() override { qv_char_table_clear_selection(); }
    void ShowWithFocusInList() override { qv_char_table_show(); }
    std::vector<std::size_t> SelectedRows() const override {
        // The script fills the buffer during this call, so ScriptBytes is read only after it.
        qv_char_table_selected();
        const std::string& bytes = ScriptBytes();
        // Four bytes a row: 12 bytes give 3 rows, and an empty selection gives an empty list.
        std::vector<std::size_t> rows(bytes.size() / 4);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            std::uint32_t row;
            // Copied byte by byte because a string's data promises no alignment for 32-bit reads.
            // Both sides use the little-endian order of the module's memory.
            std::memcpy(&row, bytes.data() + 4 * i, 4);
            rows[i] = row;
        }
        return rows;
    }
    ui::ClipboardCopy PutClipboardText(std::string_view text) override {
        return PutPageClipboardText(text);
    }
    void ShowFailure(std::string_view message) override { ShowFailureBox(message); }
    void OfferCopy(std::string_view message, std::string_view button) override {
        OfferPageCopy(message, button, CopyingWindow::CharTable);
    }
};

class DecodeCard : public ui::DecodeView {
public:
    // The kind crosses as its enum value, and qw_decode_kind_chosen turns the script's number back
    // by the same numbering; reordering CodeRow changes both directions.
    void TickKind(CodeRow kind) override { qv_decode_tick(static_cast<int>(kind)); }
    void SetText(std::u16string_view text) override { qv_decode_text(text.data(), text.size()); }
    void SetProblems(std::string_view lines) override {
        qv_decode_problems(lines.data(), lines.size());
    }
    void SetCleanAs(std::string_view message, std::string_view button) override {
        qv_decode_clean_as(message.data(), message.size(), button.data(), button.size());
    }
    void ShowWithFocusInRow() override { qv_decode_show(); }
};

// Lines end as the system's programs expect them: the browser tells which system it runs on.
EM_JS(int, qv_windows_line_ends, (), { return / Windows /.test(navigator.userAgent) ? 1 : 0; });

// Card and presenter are made on the first call and live as long as the page. The card comes first
// because the presenter is built over it. The browser is asked for its system only that once, so
// the line ends stay the same afterwards.
ui::CharTablePresenter& CharTableWindow() {
    static CharTableCard card;
    static ui::CharTablePresenter presenter(card, qv_windows_line_ends() ? "\r\n" : "\n");
    return presenter;
}

ui::DecodePresenter& DecodeWindow() {
    static DecodeCard card;
    // Unlike the table's, this presenter gets "\n" on every system.
    static ui::DecodePresenter presenter(card, "\n");
    return presenter;
}

} // namespace

// The script builds or shows its card first, so that Module.quillanCharTable is there when the
// caller uses the presenter.
ui::CharTablePresenter& BuildCharTableWindow() {
    qv_build_char_table();
    return CharTableWindow();
}

ui::DecodePresenter& BuildDecodeWindow() {
    qv_build_decode();
    return DecodeWindow();
}

} // namespace quillan::web

using namespace quillan;
using namespace quillan::web;

// What the script reports of the two cards; a failure goes to the user's message box.
extern "C" {

// The button and the key have separate exports since the presenter has a method of its own for
// each.
EMSCRIPTEN_KEEPALIVE void qw_char_table_copy_clicked() {
    RunGuardedEvent([] { CharTableWindow().CopyClicked(); });
}

EMSCRIPTEN_KEEPALIVE void qw_char_table_copy_key() {
    RunGuardedEvent([] { CharTableWindow().CopyKeyPressed(); });
}

// The row in qw_byte_buffer (UTF-8).
EMSCRIPTEN_KEEPALIVE void qw_decode_row_edited() {
    // The presenter gets the buffer itself, with no copy made here.
    RunGuardedEvent([] { DecodeWindow().RowEdited(ScriptBytes()); });
}

EMSCRIPTEN_KEEPALIVE void qw_decode_kind_chosen(int kind) {
    RunGuardedEvent([kind] { DecodeWindow().KindChosen(static_cast<CodeRow>(kind)); });
}

EMSCRIPTEN_KEEPALIVE void qw_decode_read_as() {
    RunGuardedEvent([] { DecodeWindow().ReadAsClicked(); });
}

} // extern "C"
