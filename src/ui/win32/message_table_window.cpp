#include "message_table_window.h"

#include "clipboard_text.h"
#include "virtual_list.h"
#include "window_dpi.h"
#include "window_text.h"

#include "quillan/error.h"
#include "quillan/ui/texts.h"
#include "quillan/wide_text.h"

#include <commctrl.h>
#include <commdlg.h>
#include <shellapi.h>

#include <algorithm>
#include <array>

namespace quillan::win32 {

namespace {

constexpr wchar_t kClassName[] = L"QuillanMessageTable";
// Above IDOK and IDCANCEL, which Enter and Escape send.
enum ControlId : int { kOpenId = 100, kPasteId, kLimitId, kListId, kCopyId, kSaveId };
// Column widths at 96 dpi: 行 番号 文字 PMCメッセージ バイト 問題.
constexpr std::array<int, ui::kMessageTableColumns> kColumnWidths = {40, 50, 180, 220, 45, 260};

std::wstring Wide(std::string_view utf8) {
    return platform::WideFromUtf8(utf8);
}

} // namespace

MessageTableWindow::MessageTableWindow(HINSTANCE instance, HWND main) : ToolWindow(instance) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    const int dpi = static_cast<int>(main ? WindowDpi(main) : 96u);
    Create(kClassName, Wide(ui::text::kMessageTableTitle).c_str(), WS_OVERLAPPEDWINDOW,
           MulDiv(840, dpi, 96), MulDiv(440, dpi, 96), main, dpi);
    const auto make = [&](const wchar_t* className, std::string_view caption, DWORD style,
                          DWORD exStyle, int id) {
        const HWND control = CreateWindowExW(
            exStyle, className, Wide(caption).c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0,
            window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
        if (!control) throw Error(std::string(ui::text::kCannotCreateControl));
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(Font()), FALSE);
        return control;
    };
    open_ = make(L"BUTTON", ui::text::kOpenFile, WS_TABSTOP | BS_PUSHBUTTON, 0, kOpenId);
    paste_ = make(L"BUTTON", ui::text::kPasteLines, WS_TABSTOP | BS_PUSHBUTTON, 0, kPasteId);
    limitLabel_ = make(L"STATIC", ui::text::kLimitLabel, SS_NOPREFIX | SS_RIGHT, 0, 0);
    limit_ = make(L"EDIT", "", WS_TABSTOP | ES_NUMBER | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, kLimitId);
    summary_ = make(L"STATIC", "", SS_NOPREFIX, 0, 0);
    list_ = make(WC_LISTVIEWW, "", WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS,
                 WS_EX_CLIENTEDGE, kListId);
    copy_ = make(L"BUTTON", ui::text::kCopyAll, WS_TABSTOP | BS_PUSHBUTTON, 0, kCopyId);
    save_ = make(L"BUTTON", ui::text::kSaveAs, WS_TABSTOP | BS_PUSHBUTTON, 0, kSaveId);
    SendMessageW(list_, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    for (std::size_t i = 0; i < ui::kMessageTableColumns; ++i) {
        std::wstring title = Wide(ui::MessageTableModel::Header(i));
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.pszText = title.data();
        column.cx = MulDiv(kColumnWidths[i], Dpi(), 96);
        SendMessageW(list_, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
    }
    DragAcceptFiles(window_, TRUE); // a file dropped onto the window opens

    // The limit the settings file keeps.
    const std::optional<std::size_t> kept = table_.TakeKeptLimit();
    settingLimit_ = true;
    SetWindowTextW(limit_, kept ? std::to_wstring(*kept).c_str() : L"");
    settingLimit_ = false;
    ScaleControls();
    Refresh();
}

LRESULT MessageTableWindow::HandleToolMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE:
        Layout(); // the columns keep the widths the user gave them
        return 0;
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        const int code = HIWORD(wParam);
        if (code == BN_CLICKED && id == kOpenId) {
            if (const std::wstring path = AskForPath(false); !path.empty())
                OpenFile(platform::Utf8FromWide(path));
        } else if (code == BN_CLICKED && id == kPasteId) {
            LoadText(platform::Utf8FromWide(ClipboardText(window_)));
        } else if (code == BN_CLICKED && id == kCopyId) {
            CopyAll();
        } else if (code == BN_CLICKED && id == kSaveId) {
            if (const std::wstring path = AskForPath(true); !path.empty())
                SaveAs(platform::Utf8FromWide(path));
        } else if (code == EN_CHANGE && id == kLimitId && !settingLimit_) {
            LimitChanged();
        }
        return 0;
    }
    case WM_DROPFILES: {
        const auto drop = reinterpret_cast<HDROP>(wParam);
        std::wstring path(DragQueryFileW(drop, 0, nullptr, 0) + 1, L'\0');
        path.resize(DragQueryFileW(drop, 0, path.data(), static_cast<UINT>(path.size())));
        DragFinish(drop);
        if (!path.empty()) OpenFile(platform::Utf8FromWide(path));
        return 0;
    }
    case WM_NOTIFY:
        return OnNotify(*reinterpret_cast<NMHDR*>(lParam));
    default:
        break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

LRESULT MessageTableWindow::OnNotify(NMHDR& header) {
    if (header.hwndFrom != list_) return 0;
    return AnswerVirtualList(header, cell_, &table_);
}

void MessageTableWindow::ScaleControls() {
    for (std::size_t i = 0; i < ui::kMessageTableColumns; ++i)
        SendMessageW(list_, LVM_SETCOLUMNWIDTH, i, MulDiv(kColumnWidths[i], Dpi(), 96));
    Layout();
}

void MessageTableWindow::Layout() {
    RECT client{};
    GetClientRect(window_, &client);
    const auto scaled = [this](int pixels) { return MulDiv(pixels, Dpi(), 96); };
    const int margin = scaled(8), buttonWidth = scaled(120), height = scaled(25);
    const auto place = [](HWND control, int left, int top, int width, int h) {
        SetWindowPos(control, nullptr, left, top, std::max(width, 0), std::max(h, 0),
                     SWP_NOZORDER | SWP_NOACTIVATE);
    };
    place(open_, margin, margin, buttonWidth, height);
    place(paste_, 2 * margin + buttonWidth, margin, buttonWidth, height);
    place(limit_, client.right - margin - scaled(80), margin, scaled(80), height);
    place(limitLabel_, client.right - 2 * margin - scaled(200), margin + scaled(5), scaled(120),
          scaled(16));
    const int summaryTop = 2 * margin + height;
    place(summary_, margin, summaryTop, client.right - 2 * margin, scaled(16));
    const int listTop = summaryTop + scaled(16) + margin;
    const int bottomTop = client.bottom - margin - height;
    place(list_, margin, listTop, client.right - 2 * margin, bottomTop - margin - listTop);
    place(save_, client.right - margin - scaled(150), bottomTop, scaled(150), height);
    place(copy_, client.right - 2 * margin - scaled(150) - buttonWidth, bottomTop, buttonWidth,
          height);
}

void MessageTableWindow::OpenFile(const std::string& path) {
    const std::string failure = table_.Open(path);
    if (!failure.empty()) ShowFailure(failure);
    Refresh();
}

void MessageTableWindow::LoadText(const std::string& lines) {
    table_.Load(lines);
    Refresh();
}

void MessageTableWindow::SaveAs(const std::string& path) {
    const std::string failure = table_.SaveAs(path);
    if (!failure.empty()) ShowFailure(failure);
}

void MessageTableWindow::CopyAll() {
    std::wstring text = Wide(table_.ConvertedText());
    if (!PutClipboardText(window_, text)) ShowFailure(std::string(ui::text::kClipboardFailed));
}

void MessageTableWindow::LimitChanged() {
    const std::wstring typed = WindowText(limit_);
    std::size_t bytes = 0;
    for (const wchar_t c : typed) {
        if (c < L'0' || c > L'9') break;
        bytes = std::min<std::size_t>(bytes * 10 + static_cast<std::size_t>(c - L'0'), 0x7FFFFFFF);
    }
    const std::optional<std::size_t> limit =
        bytes > 0 ? std::optional<std::size_t>(bytes) : std::nullopt;
    const std::string failure = table_.ChangeLimit(limit);
    Refresh();
    if (!failure.empty()) ShowFailure(failure);
}

void MessageTableWindow::Refresh() {
    SetWindowTextW(summary_, Wide(table_.Summary()).c_str());
    SendMessageW(list_, LVM_SETITEMCOUNT, table_.RowCount(), 0);
    InvalidateRect(list_, nullptr, TRUE);
    EnableWindow(copy_, table_.Loaded());
    EnableWindow(save_, table_.Loaded());
}

std::wstring MessageTableWindow::CellText(std::size_t row, std::size_t column) const {
    return RowTableCell(&table_, row, column);
}

void MessageTableWindow::ShowFailure(const std::string& message) {
    MessageBoxW(window_, Wide(message).c_str(), WindowText(window_).c_str(),
                MB_OK | MB_ICONWARNING);
}

std::wstring TableFileFilter() {
    std::wstring filter;
    for (const std::string_view part : {ui::text::kTableFiles, ui::text::kTableFilePatterns,
                                        ui::text::kAllFiles, ui::text::kAllFilePatterns}) {
        filter += Wide(part);
        filter += L'\0'; // a string literal would end at its first NUL
    }
    filter += L'\0';
    return filter;
}

std::wstring MessageTableWindow::AskForPath(bool save) {
    std::wstring path(32768, L'\0');
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = window_;
    dialog.lpstrFile = path.data();
    dialog.nMaxFile = static_cast<DWORD>(path.size());
    const std::wstring filter = TableFileFilter();
    dialog.lpstrFilter = filter.c_str();
    dialog.Flags = OFN_NOCHANGEDIR | (save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
    const BOOL chosen = save ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog);
    if (!chosen) return {};
    path.resize(wcslen(path.c_str()));
    return path;
}

} // namespace quillan::win32
