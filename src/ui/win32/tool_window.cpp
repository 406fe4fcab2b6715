#include "tool_window.h"

#include "window_dpi.h"

#include "quillan/ui/tool_window_place.h"

#include <vector>

namespace quillan::win32 {

ToolWindow::~ToolWindow() {
    if (window_) {
        // The object is going: the window's last messages go to the default procedure.
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
        window_ = nullptr;
    }
    if (font_) DeleteObject(font_);
}

void ToolWindow::Create(const wchar_t* className, const wchar_t* title, DWORD style, int width,
                        int height, HWND main, int dpi) {
    dpi_ = dpi;
    // Drawn whole again at every new size: controls anchored right or bottom would otherwise
    // leave their old picture behind. In the task switcher and on the caption, a tool window
    // shows whose it is.
    RegisterWindowClass(instance_,
                        {.name = className, .style = CS_HREDRAW | CS_VREDRAW, .programIcon = true});
    // No owner: the main window comes to the front when clicked, over this one.
    WindowBase::Create(0, className, title, style, CW_USEDEFAULT, CW_USEDEFAULT, width, height,
                       nullptr, nullptr, instance_);
    if (main) PlaceBeside(main);
}

void ToolWindow::PlaceBeside(HWND main, const std::vector<HWND>& others) {
    RECT mainFrame{};
    RECT frame{};
    GetWindowRect(main, &mainFrame);
    GetWindowRect(window_, &frame);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(main, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& area = monitor.rcWork;
    std::vector<ui::PixelRect> shown;
    for (const HWND other : others) {
        if (RECT r{}; other && IsWindowVisible(other) && GetWindowRect(other, &r))
            shown.push_back({r.left, r.top, r.right - r.left, r.bottom - r.top});
    }
    const ui::PixelRect placed = ui::PlaceBeside(
        {mainFrame.left, mainFrame.top, mainFrame.right - mainFrame.left,
         mainFrame.bottom - mainFrame.top},
        frame.right - frame.left, frame.bottom - frame.top,
        {area.left, area.top, area.right - area.left, area.bottom - area.top}, shown);
    SetWindowPos(window_, nullptr, placed.left, placed.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

HFONT ToolWindow::Font() {
    if (font_ && fontDpi_ == dpi_) return font_;
    const HFONT font = CreateWindowFont(static_cast<UINT>(dpi_));
    if (!font) return font_;
    // The controls let go of the old font before it goes.
    for (HWND control = window_ ? GetWindow(window_, GW_CHILD) : nullptr; control;
         control = GetWindow(control, GW_HWNDNEXT))
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    if (font_) DeleteObject(font_);
    font_ = font;
    fontDpi_ = dpi_;
    return font_;
}

LRESULT ToolWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_DPICHANGED:
        FollowDpiChange(wParam, lParam);
        return 0;
    case WM_CLOSE:
        ShowWindow(window_, SW_HIDE);
        return 0;
    case WM_COMMAND:
        if (LOWORD(wParam) != IDCANCEL) break; // Escape
        ShowWindow(window_, SW_HIDE);
        return 0;
    default:
        break;
    }
    return HandleToolMessage(message, wParam, lParam);
}

void ToolWindow::FollowDpiChange(WPARAM wParam, LPARAM lParam) {
    dpi_ = HIWORD(wParam);
    Font();
    const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
    SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    ScaleControls();
}

bool ToolWindow::HandleDialogKeys(MSG& message) {
    return window_ && IsWindowVisible(window_) && IsDialogMessageW(window_, &message);
}

} // namespace quillan::win32
