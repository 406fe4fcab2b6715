// What the page's script calls for the tool windows' rows (the per-character table and the
// message table), a screenful at a time, as JSON. The tool windows' work is tool_windows.cpp's
// and message_table_window.cpp's.
#include "form1.h"
#include "guarded_event.h"
#include "json_text.h"
#include "message_table_window.h"
#include "page_buffers.h"
#include "settings_storage.h"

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

const ui::MessageTableModel& Messages() {
    return MessageTableWindow().Table();
}

const ui::RowTable& TableOf(int table) {
    if (static_cast<Table>(table) == Table::MessageTable) return Messages();
    return Form1().Form().Table();
}

std::string SummaryOf(int table) {
    if (static_cast<Table>(table) == Table::MessageTable) return Messages().Summary();
    return Form1().Form().Table().Summary();
}

} // namespace

// Each export answers first what the page shows where its work fails: the failure itself
// goes to the user's message box (RunGuardedEvent), never into the script as an exception.
extern "C" {

// {"count":N,"summary":"…","headers":["文字",…]}
EMSCRIPTEN_KEEPALIVE void qw_table_info(int table) {
    Answer(R"({"count":0,"summary":"","headers":[]})");
    RunGuardedEvent([table] {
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
    RunGuardedEvent([table, first, count] {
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

} // extern "C"
