#include "decode_window.h"

#include "window_dpi.h"
#include "window_text.h"

#include "quillan/error.h"
#include "quillan/ui/texts.h"
#include "quillan/wide_text.h"

#include <string>

namespace quillan::win32 {

namespace {

constexpr wchar_t kClassName[] = L"QuillanDecode";
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr int kClientWidth = 480; // at 96 dpi
constexpr int kClientHeight = 260;

// Above IDOK and IDCANCEL, which Enter and Escape send: a click on SJIS must not close it.
enum ControlId : int {
    kRowId = 100,
    kSjisId,
    kJisId,
    kFanucId,
    kTextId,
    kCleanAsId,
    kReadAsId,
    kProblemsId
};

struct ControlPlace {
    int id; // 0 for a label
    const wchar_t* className;
    std::string_view caption; // UTF-8
    DWORD style;
    DWORD exStyle;
    int left, top, width, height; // at 96 dpi
};

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
// In the order of Tab.
constexpr ControlPlace kControls[] = {
    {0, L"STATIC", ui::text::kDecodeRowLabel, kChild | SS_NOPREFIX, 0, 8, 12, 50, 16},
    {kRowId, L"EDIT", "", kChild | WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, 64, 8,
     408, 22},
    {0, L"STATIC", ui::text::kDecodeKindLabel, kChild | SS_NOPREFIX, 0, 8, 41, 50, 16},
    {kSjisId, L"BUTTON", ui::text::kDecodeKinds[0],
     kChild | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 0, 64, 38, 60, 20},
    {kJisId, L"BUTTON", ui::text::kDecodeKinds[1], kChild | BS_AUTORADIOBUTTON, 0, 130, 38, 60, 20},
    {kFanucId, L"BUTTON", ui::text::kDecodeKinds[2], kChild | BS_AUTORADIOBUTTON, 0, 196, 38, 70,
     20},
    {0, L"STATIC", ui::text::kDecodeTextLabel, kChild | SS_NOPREFIX | WS_GROUP, 0, 8, 70, 50, 16},
    {kTextId, L"EDIT", "", kChild | WS_TABSTOP | ES_AUTOHSCROLL | ES_READONLY, WS_EX_CLIENTEDGE, 64,
     66, 408, 22},
    // Shown only while another kind reads the row cleanly.
    {kCleanAsId, L"STATIC", "", WS_CHILD | SS_NOPREFIX, 0, 64, 98, 240, 16},
    {kReadAsId, L"BUTTON", "", WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON, 0, 310, 94, 162, 24},
    {0, L"STATIC", ui::text::kDecodeProblemsLabel, kChild | SS_NOPREFIX | WS_GROUP, 0, 8, 126, 50,
     16},
    // Lines wrap at the box's width.
    {kProblemsId, L"EDIT", "",
     kChild | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY,
     WS_EX_CLIENTEDGE, 64, 122, 408, 130},
};

} // namespace

DecodeWindow::DecodeWindow(HINSTANCE instance, HWND owner) : ToolWindow(instance) {
    const int dpi = static_cast<int>(owner ? WindowDpi(owner) : 96u);
    const SIZE frame =
        FrameSizeForClient(MulDiv(kClientWidth, dpi, 96), MulDiv(kClientHeight, dpi, 96),
                           kWindowStyle, 0, false, static_cast<UINT>(dpi));
    Create(kClassName, platform::WideFromUtf8(ui::text::kDecodeTitle).c_str(), kWindowStyle,
           frame.cx, frame.cy, owner, dpi);
    const HFONT font = Font();
    for (const ControlPlace& place : kControls) {
        const HWND control = CreateWindowExW(
            place.exStyle, place.className, platform::WideFromUtf8(place.caption).c_str(),
            place.style, 0, 0, 0, 0, window_,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(place.id)), instance, nullptr);
        if (!control) throw Error(std::string(ui::text::kCannotCreateControl));
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        controls_.push_back(control);
    }
    ScaleControls();
    row_ = GetDlgItem(window_, kRowId);
    sjis_ = GetDlgItem(window_, kSjisId);
    jis_ = GetDlgItem(window_, kJisId);
    fanuc_ = GetDlgItem(window_, kFanucId);
    text_ = GetDlgItem(window_, kTextId);
    problems_ = GetDlgItem(window_, kProblemsId);
    cleanAs_ = GetDlgItem(window_, kCleanAsId);
    readAs_ = GetDlgItem(window_, kReadAsId);
    for (const HWND box : {row_, text_, problems_})
        SendMessageW(box, EM_SETLIMITTEXT, 0, 0);
    SendMessageW(sjis_, BM_SETCHECK, BST_CHECKED, 0);
}

LRESULT DecodeWindow::HandleToolMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        const int code = HIWORD(wParam);
        if (id == kRowId && code == EN_CHANGE)
            presenter_.RowEdited(platform::Utf8FromWide(WindowText(row_)));
        if (code == BN_CLICKED) {
            if (id == kSjisId) presenter_.KindChosen(CodeRow::ShiftJis);
            if (id == kJisId) presenter_.KindChosen(CodeRow::Jis);
            if (id == kFanucId) presenter_.KindChosen(CodeRow::Fanuc);
            if (id == kReadAsId) presenter_.ReadAsClicked();
        }
        return 0;
    }
    case WM_CTLCOLORSTATIC: {
        // Read-only boxes on a window's face, as a dialog shows them.
        const auto dc = reinterpret_cast<HDC>(wParam);
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    default:
        break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

void DecodeWindow::ScaleControls() {
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        const ControlPlace& place = kControls[i];
        SetWindowPos(controls_[i], nullptr, MulDiv(place.left, Dpi(), 96),
                     MulDiv(place.top, Dpi(), 96), MulDiv(place.width, Dpi(), 96),
                     MulDiv(place.height, Dpi(), 96), SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// The text holds no NUL: control characters come as their symbols.
void DecodeWindow::SetText(std::u16string_view text) {
    SetWindowTextW(text_, std::wstring(text.begin(), text.end()).c_str());
}

void DecodeWindow::SetProblems(std::string_view lines) {
    SetWindowTextW(problems_, platform::WideFromUtf8(lines).c_str());
}

void DecodeWindow::SetCleanAs(std::string_view message, std::string_view button) {
    if (!message.empty()) {
        SetWindowTextW(cleanAs_, platform::WideFromUtf8(message).c_str());
        SetWindowTextW(readAs_, platform::WideFromUtf8(button).c_str());
    }
    ShowWindow(cleanAs_, message.empty() ? SW_HIDE : SW_SHOWNA);
    ShowWindow(readAs_, message.empty() ? SW_HIDE : SW_SHOWNA);
}

void DecodeWindow::TickKind(CodeRow kind) {
    const HWND ticked = kind == CodeRow::Jis ? jis_ : kind == CodeRow::Fanuc ? fanuc_ : sjis_;
    for (const HWND button : {sjis_, jis_, fanuc_})
        SendMessageW(button, BM_SETCHECK, button == ticked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void DecodeWindow::Open(CodeRow kind) {
    presenter_.Open(kind);
}

void DecodeWindow::ShowWithFocusInRow() {
    ShowWindow(window_, SW_SHOW);
    SetForegroundWindow(window_);
    SetFocus(row_);
}

} // namespace quillan::win32
