// The per-character table: one row for each character of the input with its codes, its row and
// cell, and its character set; rows a FANUC control cannot show in red. A modeless window owned
// by the main window; its list is virtual, so a long input costs only the rows on screen.
#pragma once

#include "tool_window.h"

#include "quillan/ui/char_table.h"

#include <windows.h>

#include <string>

namespace quillan::win32 {

class CharTableWindow : public ToolWindow {
public:
    CharTableWindow(HINSTANCE instance, HWND owner);

    HWND List() const { return list_; }
    HWND CopyButton() const { return copy_; }
    HWND Summary() const { return summary_; }

    // Shows the rows of `table`, which stays with the main window.
    void ShowTable(const ui::CharTableModel& table);
    std::size_t RowCount() const { return table_ ? table_->RowCount() : 0; }
    // The text of one cell, as the list shows it.
    std::wstring CellText(std::size_t row, std::size_t column) const;

    // The whole table as tab-separated lines, on the clipboard.
    void CopyTable();
    // The selected rows, headers first, as Ctrl+C in the list copies them.
    void CopySelectedRows();

private:
    LRESULT HandleToolMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnNotify(NMHDR& header);
    void Layout();
    int ColumnWidth(std::size_t column) const;
    void PutText(const std::string& text);
    void ScaleControls() override;

    HWND list_ = nullptr;
    HWND copy_ = nullptr;
    HWND summary_ = nullptr;
    const ui::CharTableModel* table_ = nullptr;
    std::wstring cell_; // the cell the list last asked for, kept while it draws it
};

} // namespace quillan::win32
