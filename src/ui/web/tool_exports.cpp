// What the page's script calls for the tool windows: the per-character table, the decode
// window and the message table. Rows go out a screenful at a time, as JSON.
#include "form1.h"
#include "json_text.h"
#include "page_buffers.h"
#include "settings_storage.h"

#include "quillan/error.h"
#include "quillan/ui/decode_form.h"
#include "quillan/ui/message_table_form.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <emscripten.h>
#include <limits>
#include <vector>

using namespace quillan;
using namespace quillan::web;

namespace {

enum class Table { CharTable = 0, MessageTable = 1 };

ui::MessageTableModel& Messages() {
    static ui::MessageTableModel model;
    return model;
}

const ui::RowTable& TableOf(int table) {
    if (static_cast<Table>(table) == Table::MessageTable) return Messages();
    return Form1().Form().Table();
}

std::string SummaryOf(int table) {
    if (static_cast<Table>(table) == Table::MessageTable) return Messages().Summary();
    return Form1().Form().Table().Summary();
}

ui::DecodeShown& LastDecode() {
    static ui::DecodeShown shown;
    return shown;
}

} // namespace

// Each export answers first what the page shows where its work fails: the failure itself
// goes to the user's message box (RunGuarded), never into the script as an exception.
extern "C" {

// {"count":N,"summary":"…","headers":["文字",…]}
EMSCRIPTEN_KEEPALIVE void qw_table_info(int table) {
    Answer(R"({"count":0,"summary":"","headers":[]})");
    RunGuarded([table] {
        const ui::RowTable& rows = TableOf(table);
        std::string json = "{\"count\":" + std::to_string(rows.RowCount()) + ",\"summary\":";
        AppendJsonString(json, SummaryOf(table));
        json += ",\"headers\":[";
        for (std::size_t column = 0; column < rows.ColumnCount(); ++column) {
            if (column) json += ',';
            AppendJsonString(json, rows.HeaderText(column));
        }
        Answer(json + "]}");
    });
}

// [[red, cell, cell, …], …] for rows first to first + count - 1 (fewer past the end).
EMSCRIPTEN_KEEPALIVE void qw_table_rows(int table, std::size_t first, std::size_t count) {
    Answer("[]");
    RunGuarded([table, first, count] {
        const ui::RowTable& rows = TableOf(table);
        std::string json = "[";
        const std::size_t end = std::min(rows.RowCount(), first + std::min(count, rows.RowCount()));
        for (std::size_t row = first; row < end; ++row) {
            json += row == first ? "[" : ",[";
            json += rows.Red(row) ? "1" : "0";
            for (std::size_t column = 0; column < rows.ColumnCount(); ++column) {
                json += ',';
                AppendJsonString(json, rows.Cell(row, column));
            }
            json += ']';
        }
        Answer(json + "]");
    });
}

// The table's copy under the window's headers: the rows the script put in qw_byte_buffer as
// 32-bit numbers, all rows when none; lines end in CR LF when `crlf`.
EMSCRIPTEN_KEEPALIVE void qw_char_table_copy(int crlf) {
    Answer({});
    RunGuarded([crlf] {
        const std::string& bytes = ScriptBytes();
        std::vector<std::size_t> rows(bytes.size() / 4);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            std::uint32_t row;
            std::memcpy(&row, bytes.data() + 4 * i, 4);
            rows[i] = row;
        }
        Answer(Form1().Form().Table().CopyText(rows, crlf ? "\r\n" : "\n"));
    });
}

// The row in qw_byte_buffer (UTF-8) read as `kind`:
// {"problems":"…","cleanAs":K or -1,"cleanMessage":"…","cleanButton":"…"}; the text follows
// with qw_decode_text.
EMSCRIPTEN_KEEPALIVE void qw_decode(int kind) {
    Answer(R"({"problems":"","cleanAs":-1,"cleanMessage":"","cleanButton":""})");
    RunGuarded([kind] {
        ui::DecodeShown& shown = LastDecode();
        shown = ui::DecodeForWindow(static_cast<CodeRow>(kind), ScriptBytes());
        std::string json = "{\"problems\":";
        AppendJsonString(json, ui::JoinLines(shown.problems, "\n"));
        json +=
            ",\"cleanAs\":" + std::to_string(shown.cleanAs ? static_cast<int>(*shown.cleanAs) : -1);
        json += ",\"cleanMessage\":";
        AppendJsonString(json, shown.cleanAs ? ui::CleanAsMessage(*shown.cleanAs) : "");
        json += ",\"cleanButton\":";
        AppendJsonString(json, shown.cleanAs ? ui::CleanAsButton(*shown.cleanAs) : "");
        Answer(json + "}");
    });
}

EMSCRIPTEN_KEEPALIVE void qw_decode_text() {
    AnswerUtf16(LastDecode().text);
}

// The limit the settings keep, taken by the message table when its window first opens; 0: none.
EMSCRIPTEN_KEEPALIVE std::size_t qw_messages_take_kept_limit() {
    return Messages().TakeKeptLimit().value_or(0);
}

// A table's bytes from qw_byte_buffer, as a file or a paste gives them.
EMSCRIPTEN_KEEPALIVE void qw_messages_load() {
    Answer({});
    RunGuarded([] {
        Messages().Load(std::move(ScriptBytes()));
        ScriptBytes().clear();
    });
}

// A limit the user set (0: none), kept at once; answers the failure, empty when kept. The
// script's number may be beyond any size_t here (32 bits): the file keeps 2^31 - 1 at most.
EMSCRIPTEN_KEEPALIVE void qw_messages_change_limit(double maxBytes) {
    constexpr double kLargest = std::numeric_limits<std::int32_t>::max();
    const auto limit = static_cast<std::size_t>(std::clamp(maxBytes, 0.0, kLargest));
    Answer({});
    RunGuarded([limit] {
        std::string failure =
            Messages().ChangeLimit(limit ? std::optional<std::size_t>(limit) : std::nullopt);
        KeepSettingsFile();
        Answer(std::move(failure));
    });
}

// The largest table file the window takes, and what it says of one it cannot read (the name
// in qw_byte_buffer, UTF-8).
EMSCRIPTEN_KEEPALIVE double qw_messages_largest() {
    return static_cast<double>(ui::MessageTableModel::kLargestTable);
}

EMSCRIPTEN_KEEPALIVE void qw_messages_cannot_read() {
    Answer(ui::MessageTableModel::CannotReadMessage(ScriptBytes()));
}

// The converted table as text for the clipboard (UTF-8), or as the bytes to save, in the
// source's own encoding and line ends.
EMSCRIPTEN_KEEPALIVE void qw_messages_converted(int asBytes) {
    Answer(asBytes ? Messages().Converted() : Messages().ConvertedText());
}

// The limit the table holds its forms against now; 0: none.
EMSCRIPTEN_KEEPALIVE double qw_messages_limit() {
    return static_cast<double>(Messages().Limit().value_or(0));
}

EMSCRIPTEN_KEEPALIVE int qw_messages_loaded() {
    return Messages().Loaded() ? 1 : 0;
}

} // extern "C"
