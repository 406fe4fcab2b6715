/*
 * Answers a virtual list view's notifications from a row table: a cell's text when the list asks
 * for it, and red text for the rows the table marks.
 */
#include "virtual_list.h"

#include "quillan/wide_text.h"

namespace quillan::win32 {

std::wstring RowTableCell(const ui::RowTable* table, std::size_t row, std::size_t column) {
    // An iItem of -1 turns into the largest std::size_t in the cast and is caught here as well.
    if (!table || row >= table->RowCount()) return {};
    return platform::WideFromUtf8(table->Cell(row, column));
}

LRESULT AnswerVirtualList(NMHDR& header, std::wstring& kept, const ui::RowTable* table) {
    switch (header.code) {
    case LVN_GETDISPINFOW: {
        auto& info = reinterpret_cast<NMLVDISPINFOW&>(header);
        if (info.item.mask & LVIF_TEXT) {
            kept = RowTableCell(table, static_cast<std::size_t>(info.item.iItem),
                                static_cast<std::size_t>(info.item.iSubItem));
            // Cuts the text to cchTextMax - 1 characters and ends it with a null.
            lstrcpynW(info.item.pszText, kept.c_str(), info.item.cchTextMax);
        }
        return 0;
    }
    case NM_CUSTOMDRAW: {
        auto& draw = reinterpret_cast<NMLVCUSTOMDRAW&>(header);
        // Without this answer the list would send no CDDS_ITEMPREPAINT, and no row could turn red.
        if (draw.nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
        if (draw.nmcd.dwDrawStage == CDDS_ITEMPREPAINT && table && table->Red(draw.nmcd.dwItemSpec))
            draw.clrText = RGB(255, 0, 0);
        return CDRF_DODEFAULT;
    }
    default:
        return 0;
    }
}

} // namespace quillan::win32
