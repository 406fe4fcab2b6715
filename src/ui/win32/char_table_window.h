// The per-character table: one row for each character of the input with its codes, its row and
// cell, and its character set; rows a FANUC control cannot show in red. A modeless window owned
// by the main window; its list is virtual, so a long input costs only the rows on screen. What it
// does is ui::CharTablePresenter's, mapped here onto the controls.
#pragma once

#include "controls.h"
#include "tool_window.h"

#include "quillan/ui/char_table.h"
#include "quillan/ui/char_table_presenter.h"

#include <windows.h>

#include <string>
#include <vector>

namespace quillan::win32 {

class CharTableWindow : public ToolWindow, private ui::CharTableView {
public:
    CharTableWindow(HINSTANCE instance, HWND owner);

    HWND List() const { return list_; }
    HWND CopyButton() const { return copy_; }
    HWND Summary() const { return summary_; }

    // Shows the rows of `table`, which stays with the main window, in front.
    void Open(const ui::CharTableModel& table) { presenter_.Show(table); }
    // The main window's table changed.
    void TableChanged(const ui::CharTableModel& table) { presenter_.TableChanged(table); }
    std::size_t RowCount() const { return table_ ? table_->RowCount() : 0; }
    // The text of one cell, as the list shows it.
    std::wstring CellText(std::size_t row, std::size_t column) const;

    // コピー: the whole table as tab-separated lines, on the clipboard.
    void CopyTable() { presenter_.CopyClicked(); }
    // The selected rows, headers first, as Ctrl+C in the list copies them.
    void CopySelectedRows() { presenter_.CopyKeyPressed(); }

private:
    LRESULT HandleToolMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnListNotify(NMHDR& header);
    void Layout();
    int ColumnWidth(std::size_t column) const;
    void ScaleControls() override;
    void SetRows(const ui::CharTableModel& table) override;
    void SetSummary(std::string_view summary) override;
    void ClearSelection() override;
    void ShowWithFocusInList() override;
    std::vector<std::size_t> SelectedRows() const override;
    ui::ClipboardCopy PutClipboardText(std::string_view text) override;
    void ShowFailure(std::string_view message) override;

    Controls controls_;
    HWND list_ = nullptr;
    HWND copy_ = nullptr;
    HWND summary_ = nullptr;
    const ui::CharTableModel* table_ = nullptr;
    std::wstring cell_; // the cell the list last asked for, kept while it draws it
    ui::CharTablePresenter presenter_{*this, "\r\n"};
};

} // namespace quillan::win32
