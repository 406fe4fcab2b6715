// What an owner-data list view asks of the window that holds it: the text of each cell as it
// draws it, and a red text for the rows that stand out. The tool windows' lists answer alike.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <cstddef>
#include <string>

namespace quillan::win32 {

// Answers LVN_GETDISPINFOW and NM_CUSTOMDRAW from `cellText(row, column)` and `red(row)`; 0 for
// anything else. `kept` holds the cell handed out until the list asks again.
template <typename CellText, typename Red>
LRESULT AnswerVirtualList(NMHDR& header, std::wstring& kept, CellText cellText, Red red) {
    switch (header.code) {
    case LVN_GETDISPINFOW: {
        auto& info = reinterpret_cast<NMLVDISPINFOW&>(header);
        if (info.item.mask & LVIF_TEXT) {
            kept = cellText(static_cast<std::size_t>(info.item.iItem),
                            static_cast<std::size_t>(info.item.iSubItem));
            lstrcpynW(info.item.pszText, kept.c_str(), info.item.cchTextMax);
        }
        return 0;
    }
    case NM_CUSTOMDRAW: {
        auto& draw = reinterpret_cast<NMLVCUSTOMDRAW&>(header);
        if (draw.nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
        if (draw.nmcd.dwDrawStage == CDDS_ITEMPREPAINT && red(draw.nmcd.dwItemSpec))
            draw.clrText = RGB(255, 0, 0);
        return CDRF_DODEFAULT;
    }
    default:
        return 0;
    }
}

} // namespace quillan::win32
