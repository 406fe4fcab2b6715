// What an owner-data list view asks of the window that holds it, answered from the shared table
// it shows: the text of each cell as it draws it, and red text for the rows that stand out.
#pragma once

#include "quillan/ui/row_table.h"

#include <windows.h>

#include <commctrl.h>

#include <cstddef>
#include <string>

namespace quillan::win32 {

// A cell of `table` as the list shows it; empty past the last row or column, or without a table.
std::wstring RowTableCell(const ui::RowTable* table, std::size_t row, std::size_t column);

// Answers LVN_GETDISPINFOW and NM_CUSTOMDRAW from `table`; 0 for anything else. `kept` holds the
// cell handed out until the list asks again.
LRESULT AnswerVirtualList(NMHDR& header, std::wstring& kept, const ui::RowTable* table);

} // namespace quillan::win32
