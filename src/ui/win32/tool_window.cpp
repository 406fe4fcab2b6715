#include "tool_window.h"

#include "quillan/error.h"

namespace quillan::win32 {

ToolWindow::~ToolWindow() {
    if (window_) {
        // The object is going: the window's last messages go to the default procedure.
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }
    if (font_) DeleteObject(font_);
}

void ToolWindow::Create(const wchar_t* className, const wchar_t* title, DWORD style, int width,
                        int height, HWND owner) {
    WNDCLASSEXW windowClass{};
    if (!GetClassInfoExW(instance_, className, &windowClass)) {
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = &ToolWindow::WindowProcedure;
        windowClass.hInstance = instance_;
        windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszClassName = className;
        if (!RegisterClassExW(&windowClass)) throw Error("ウィンドウクラスを登録できません");
    }
    CreateWindowExW(0, className, title, style, CW_USEDEFAULT, CW_USEDEFAULT, width, height, owner,
                    nullptr, instance_, this);
    if (!window_) throw Error("ウィンドウを作成できません");
}

HFONT ToolWindow::Font(int dpi) {
    if (!font_) {
        font_ = CreateFontW(MulDiv(-12, dpi, 96), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                            SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                            DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS, L"ＭＳ Ｐゴシック");
    }
    return font_;
}

bool ToolWindow::HandleDialogKeys(MSG& message) {
    return window_ && IsWindowVisible(window_) && IsDialogMessageW(window_, &message);
}

LRESULT CALLBACK ToolWindow::WindowProcedure(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* tool =
            static_cast<ToolWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        tool->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(tool));
    }
    auto* tool = reinterpret_cast<ToolWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!tool) return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        tool->window_ = nullptr;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    try {
        return tool->HandleMessage(message, wParam, lParam);
    } catch (...) {
        ShowCurrentException();
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace quillan::win32
