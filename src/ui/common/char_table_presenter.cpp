#include "quillan/ui/char_table_presenter.h"

#include <algorithm>

namespace quillan::ui {

void CharTablePresenter::Show(const CharTableModel& table) {
    TableChanged(table);
    view_.ShowWithFocusInList();
}

void CharTablePresenter::TableChanged(const CharTableModel& table) {
    table_ = &table;
    // Selected rows stood for characters of the text before: kept, they would hide their red
    // and Ctrl+C would copy rows nobody chose.
    view_.ClearSelection();
    view_.SetRows(table);
    view_.SetSummary(table.Summary());
}

void CharTablePresenter::CopyClicked() {
    if (table_) Copy({});
}

void CharTablePresenter::CopyKeyPressed() {
    if (!table_) return;
    std::vector<std::size_t> rows = view_.SelectedRows();
    if (rows.empty()) return;
    std::sort(rows.begin(), rows.end());
    Copy(rows);
}

void CharTablePresenter::Copy(const std::vector<std::size_t>& rows) {
    copy_.Put(view_, table_->CopyText(rows, lineEnd_));
}

} // namespace quillan::ui
