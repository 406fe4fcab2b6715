#include "char_table_window.h"

#include "clipboard_text.h"
#include "window_dpi.h"

#include "quillan/char_table_text.h"
#include "quillan/error.h"
#include "quillan/wide_text.h"

#include <commctrl.h>

#include <array>

namespace quillan::win32 {

namespace {

constexpr wchar_t kClassName[] = L"QuillanCharTable";
constexpr int kCopyId = 1;
constexpr int kListId = 2;

struct Column {
    const wchar_t* title;
    int width; // at 96 dpi
};
constexpr std::array<Column, kCharTableColumns> kColumns = {{
    {L"文字", 40},
    {L"Unicode", 70},
    {L"SJIS", 50},
    {L"JIS", 50},
    {L"区点", 50},
    {L"FANUC", 55},
    {L"種別", 130},
}};

void RegisterTableClass(HINSTANCE instance, WNDPROC procedure) {
    WNDCLASSEXW windowClass{};
    if (GetClassInfoExW(instance, kClassName, &windowClass)) return;
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kClassName;
    if (!RegisterClassExW(&windowClass)) throw Error("ウィンドウクラスを登録できません");
}

} // namespace

CharTableWindow::CharTableWindow(HINSTANCE instance, HWND owner) : instance_(instance) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    RegisterTableClass(instance, &CharTableWindow::WindowProcedure);
    const UINT dpi = owner ? WindowDpi(owner) : 96u;
    CreateWindowExW(0, kClassName, L"文字ごとのコード", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                    CW_USEDEFAULT, MulDiv(520, static_cast<int>(dpi), 96),
                    MulDiv(360, static_cast<int>(dpi), 96), owner, nullptr, instance, this);
    if (!window_) throw Error("ウィンドウを作成できません");

    font_ = CreateFontW(MulDiv(-12, static_cast<int>(dpi), 96), 0, 0, 0, FW_NORMAL, FALSE, FALSE,
                        FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                        DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS, L"ＭＳ Ｐゴシック");
    list_ = CreateWindowExW(
        WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
        WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS, 0, 0,
        0, 0, window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kListId)), instance, nullptr);
    copy_ = CreateWindowExW(
        0, L"BUTTON", L"コピー", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 0, 0,
        window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kCopyId)), instance, nullptr);
    if (!list_ || !copy_) throw Error("コントロールを作成できません");
    for (const HWND control : {list_, copy_})
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    SendMessageW(list_, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    for (std::size_t i = 0; i < kColumns.size(); ++i) {
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.pszText = const_cast<wchar_t*>(kColumns[i].title);
        column.cx = MulDiv(kColumns[i].width, static_cast<int>(dpi), 96);
        SendMessageW(list_, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
    }
    Layout();
}

CharTableWindow::~CharTableWindow() {
    if (window_) DestroyWindow(window_);
    if (font_) DeleteObject(font_);
}

LRESULT CALLBACK CharTableWindow::WindowProcedure(HWND window, UINT message, WPARAM wParam,
                                                  LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* table =
            static_cast<CharTableWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        table->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(table));
    }
    auto* table = reinterpret_cast<CharTableWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!table) return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        table->window_ = nullptr;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    try {
        return table->HandleMessage(message, wParam, lParam);
    } catch (...) {
        ShowCurrentException();
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

LRESULT CharTableWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE:
        Layout();
        return 0;
    case WM_COMMAND:
        if (LOWORD(wParam) == kCopyId && HIWORD(wParam) == BN_CLICKED) CopyTable();
        if (LOWORD(wParam) == IDCANCEL) ShowWindow(window_, SW_HIDE);
        return 0;
    case WM_NOTIFY:
        return OnNotify(*reinterpret_cast<NMHDR*>(lParam));
    case WM_CLOSE:
        // Closing hides it: the menu shows it again with the input of the moment.
        ShowWindow(window_, SW_HIDE);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

LRESULT CharTableWindow::OnNotify(NMHDR& header) {
    if (header.hwndFrom != list_) return 0;
    switch (header.code) {
    case LVN_GETDISPINFOW: {
        auto& info = reinterpret_cast<NMLVDISPINFOW&>(header);
        if (info.item.mask & LVIF_TEXT) {
            cell_ = CellText(static_cast<std::size_t>(info.item.iItem),
                             static_cast<std::size_t>(info.item.iSubItem));
            lstrcpynW(info.item.pszText, cell_.c_str(), info.item.cchTextMax);
        }
        return 0;
    }
    case NM_CUSTOMDRAW: {
        auto& draw = reinterpret_cast<NMLVCUSTOMDRAW&>(header);
        if (draw.nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
        if (draw.nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
            const std::size_t row = draw.nmcd.dwItemSpec;
            if (row < rows_.size() && !FanucCanShow(rows_[row].set)) draw.clrText = RGB(255, 0, 0);
        }
        return CDRF_DODEFAULT;
    }
    default:
        return 0;
    }
}

void CharTableWindow::Layout() {
    RECT client{};
    GetClientRect(window_, &client);
    const UINT dpi = WindowDpi(window_);
    const int margin = MulDiv(8, static_cast<int>(dpi), 96);
    const int buttonWidth = MulDiv(75, static_cast<int>(dpi), 96);
    const int buttonHeight = MulDiv(25, static_cast<int>(dpi), 96);
    const int listHeight = client.bottom - 3 * margin - buttonHeight;
    if (list_)
        SetWindowPos(list_, nullptr, margin, margin, client.right - 2 * margin,
                     listHeight > 0 ? listHeight : 0, SWP_NOZORDER | SWP_NOACTIVATE);
    if (copy_)
        SetWindowPos(copy_, nullptr, client.right - margin - buttonWidth,
                     client.bottom - margin - buttonHeight, buttonWidth, buttonHeight,
                     SWP_NOZORDER | SWP_NOACTIVATE);
}

void CharTableWindow::SetText(std::string_view cp932) {
    rows_ = DescribeCharacters(cp932);
    SendMessageW(list_, LVM_SETITEMCOUNT, rows_.size(), 0);
    InvalidateRect(list_, nullptr, TRUE);
}

std::wstring CharTableWindow::CellText(std::size_t row, std::size_t column) const {
    if (row >= rows_.size() || column >= kCharTableColumns) return {};
    return platform::WideFromUtf8(CharTableRow(rows_[row])[column]);
}

void CharTableWindow::CopyTable() {
    if (!PutClipboardText(window_, platform::WideFromUtf8(CharTableTsv(rows_))))
        throw Error("クリップボードに書き込めません");
}

bool CharTableWindow::HandleDialogKeys(MSG& message) {
    return window_ && IsWindowVisible(window_) && IsDialogMessageW(window_, &message);
}

} // namespace quillan::win32
