/*
 * Builds the character table's window around a virtual list that holds no text of its own. The
 * caller's table reaches SetRows through the presenter, which keeps a pointer to it and gives the
 * list a row count. When the list reports back, WM_NOTIFY goes through controls_ to OnListNotify,
 * which answers from that table. Clicks and Ctrl+C go the other way, into the presenter, which
 * works on the window through the private view overrides. The table must therefore outlive its use
 * here.
 */
#include "char_table_window.h"

#include "clipboard_text.h"
#include "virtual_list.h"
#include "window_dpi.h"
#include "window_text.h"

#include "quillan/error.h"
#include "quillan/ui/texts.h"
#include "quillan/wide_text.h"

#include <commctrl.h>

#include <algorithm>
#include <array>
#include <vector>

namespace quillan::win32 {

namespace {

constexpr wchar_t kClassName[] = L"QuillanCharTable";
// Above IDOK and IDCANCEL, which Enter and Escape send.
constexpr int kCopyId = 100;
constexpr int kListId = 101;

constexpr int kCellPadding = 16; // at 96 dpi: the list's own margins and a little room

} // namespace

// The list view class has to be registered before controls_ makes the list. The controls get no
// place of their own: Layout positions them from the client area, here and at each WM_SIZE. With
// no owner the first size is reckoned at 96 dpi.
CharTableWindow::CharTableWindow(HINSTANCE instance, HWND owner) : ToolWindow(instance) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    const UINT dpi = owner ? WindowDpi(owner) : 96u;
    // A provisional size: the columns can be measured only once the list exists and has its font,
    // and the window is fitted to them further down.
    Create(kClassName, platform::WideFromUtf8(ui::text::kCharTableTitle).c_str(),
           WS_OVERLAPPEDWINDOW, MulDiv(520, static_cast<int>(dpi), 96),
           MulDiv(360, static_cast<int>(dpi), 96), owner, static_cast<int>(dpi));
    controls_.Start(window_, PlaceScaling::Lengths, static_cast<UINT>(Dpi()), Font());
    list_ = controls_.Add(ListArgs{
        .id = kListId, .onNotify = [this](NMHDR& header) { return OnListNotify(header); }});
    copy_ =
        controls_.Add(ButtonArgs{.id = kCopyId, .caption = ui::text::kCopy, .onClicked = [this] {
                                     presenter_.CopyClicked();
                                 }});
    summary_ = controls_.Add(LabelArgs{});
    // The sum feeds the client width below, which also counts Layout's left and right margins; its
    // 8 and the one in Layout must change together.
    int columnsWidth = 0;
    for (std::size_t i = 0; i < kCharTableColumns; ++i) {
        // Held in a local because pszText wants a writable pointer that stays valid until the
        // message returns.
        std::wstring title = platform::WideFromUtf8(ui::CharTableModel::Header(i));
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.pszText = title.data();
        column.cx = ColumnWidth(i);
        columnsWidth += column.cx;
        SendMessageW(list_, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
    }
    // At its first size every column shows whole: the columns, the scroll bar, the list's
    // border and the margins.
    const int clientWidth = columnsWidth + GetSystemMetrics(SM_CXVSCROLL) +
                            4 * GetSystemMetrics(SM_CXEDGE) + 2 * MulDiv(8, Dpi(), 96);
    const SIZE frame = FrameSizeForClient(clientWidth, MulDiv(340, Dpi(), 96), WS_OVERLAPPEDWINDOW,
                                          0, false, static_cast<UINT>(Dpi()));
    SetWindowPos(window_, nullptr, 0, 0, frame.cx, frame.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (owner) PlaceBeside(owner);
    // SetWindowPos sends no WM_SIZE when the size does not change, so the controls are placed here
    // in any case.
    Layout();
}

// As wide as the header or the widest cell the column gets, in the list's font.
int CharTableWindow::ColumnWidth(std::size_t column) const {
    // A fresh DC carries the system font, so the list's own is selected for measuring and the old
    // one put back before the release. The text extents are already in device pixels; only the
    // padding is scaled, 16 becoming 24 at 144 dpi.
    const HDC dc = GetDC(list_);
    const HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(list_, WM_GETFONT, 0, 0)));
    int widest = 0;
    for (const std::string_view text :
         {ui::CharTableModel::Header(column), ui::CharTableModel::WidestCell(column)}) {
        const std::wstring wide = platform::WideFromUtf8(text);
        SIZE size{};
        GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
        widest = std::max<int>(widest, size.cx);
    }
    SelectObject(dc, old);
    ReleaseDC(list_, dc);
    return widest + MulDiv(kCellPadding, Dpi(), 96);
}

LRESULT CharTableWindow::HandleToolMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE:
        Layout();
        return 0;
    case WM_COMMAND:
        controls_.Command(wParam, lParam);
        return 0;
    case WM_NOTIFY:
        return controls_.Notify(*reinterpret_cast<NMHDR*>(lParam)).value_or(0);
    default:
        break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

LRESULT CharTableWindow::OnListNotify(NMHDR& header) {
    if (header.code == LVN_KEYDOWN) {
        const auto& key = reinterpret_cast<NMLVKEYDOWN&>(header);
        // A negative GetKeyState means the key is down. Shift and Alt are not looked at.
        if (key.wVKey == 'C' && GetKeyState(VK_CONTROL) < 0)
            RunGuarded([this] { presenter_.CopyKeyPressed(); });
        return 0;
    }
    return AnswerVirtualList(header, cell_, table_);
}

// The widths are measured in the font the list has at that moment, so it must have the new one
// before this runs.
void CharTableWindow::ScaleControls() {
    for (std::size_t i = 0; i < kCharTableColumns; ++i)
        SendMessageW(list_, LVM_SETCOLUMNWIDTH, i, ColumnWidth(i));
    Layout();
}

// At 96 dpi and a client height of 340 the list starts at 32 and is 340 - 32 - 16 - 25 = 267 high,
// ending at 299, a margin above the button at 307. In a very low window the height would turn
// negative and is held at 0. A control not yet made is passed over.
void CharTableWindow::Layout() {
    RECT client{};
    GetClientRect(window_, &client);
    const int margin = MulDiv(8, Dpi(), 96);
    const int buttonWidth = MulDiv(75, Dpi(), 96);
    const int buttonHeight = MulDiv(25, Dpi(), 96);
    const int summaryHeight = MulDiv(16, Dpi(), 96);
    const int listTop = 2 * margin + summaryHeight;
    const int listHeight = client.bottom - listTop - 2 * margin - buttonHeight;
    if (summary_)
        SetWindowPos(summary_, nullptr, margin, margin, client.right - 2 * margin, summaryHeight,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    if (list_)
        SetWindowPos(list_, nullptr, margin, listTop, client.right - 2 * margin,
                     listHeight > 0 ? listHeight : 0, SWP_NOZORDER | SWP_NOACTIVATE);
    if (copy_)
        SetWindowPos(copy_, nullptr, client.right - margin - buttonWidth,
                     client.bottom - margin - buttonHeight, buttonWidth, buttonHeight,
                     SWP_NOZORDER | SWP_NOACTIVATE);
}

void CharTableWindow::SetRows(const ui::CharTableModel& table) {
    // Set before the count, since the list may ask for cells as soon as it has rows. The repaint
    // covers a table with as many rows as before but other contents.
    table_ = &table;
    SendMessageW(list_, LVM_SETITEMCOUNT, table.RowCount(), 0);
    InvalidateRect(list_, nullptr, TRUE);
}

void CharTableWindow::SetSummary(std::string_view summary) {
    SetWindowTextW(summary_, platform::WideFromUtf8(summary).c_str());
}

// Item -1: every row.
void CharTableWindow::ClearSelection() {
    // The state stays 0 under a mask of LVIS_SELECTED, so only the selection is cleared and the
    // focused row keeps its focus.
    LVITEMW none{};
    none.stateMask = LVIS_SELECTED;
    SendMessageW(list_, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&none));
}

void CharTableWindow::ShowWithFocusInList() {
    ShowWindow(window_, SW_SHOW);
    SetForegroundWindow(window_);
    // Last, because activating the window can move the focus.
    SetFocus(list_);
}

std::wstring CharTableWindow::CellText(std::size_t row, std::size_t column) const {
    return RowTableCell(table_, row, column);
}

std::vector<std::size_t> CharTableWindow::SelectedRows() const {
    // Each search starts after the row found before, and -1 starts at the top. With rows 2 and 5
    // selected, row runs -1, 2, 5 and then -1, which ends the loop; the result is in ascending
    // order.
    std::vector<std::size_t> rows;
    for (int row = -1;
         (row = static_cast<int>(
              SendMessageW(list_, LVM_GETNEXTITEM, static_cast<WPARAM>(row), LVNI_SELECTED))) >= 0;)
        rows.push_back(static_cast<std::size_t>(row));
    return rows;
}

ui::ClipboardCopy CharTableWindow::PutClipboardText(std::string_view text) {
    // Without win32:: the name would find this member and not the free function. The call can hold
    // up this thread for about half a second while another program has the clipboard open.
    return ui::CopiedUnlessRefused(win32::PutClipboardText(window_, platform::WideFromUtf8(text)));
}

void CharTableWindow::ShowFailure(std::string_view message) {
    MessageBoxW(window_, platform::WideFromUtf8(message).c_str(), WindowText(window_).c_str(),
                MB_OK | MB_ICONWARNING);
}

} // namespace quillan::win32
