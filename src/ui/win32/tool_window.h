// What the modeless tool windows owned by the main window share: a window class of their own,
// the window procedure that hands each message to the object (a failure is shown, not thrown
// through the system), a font of the window's face at the owner's dpi, the dialog keys, and
// the object's end taking its window and font along.
#pragma once

#include <windows.h>

namespace quillan::win32 {

class ToolWindow {
public:
    ToolWindow(const ToolWindow&) = delete;
    ToolWindow& operator=(const ToolWindow&) = delete;

    HWND Handle() const { return window_; }
    // Tab, Shift+Tab and Enter among the controls while the window shows.
    bool HandleDialogKeys(MSG& message);

protected:
    explicit ToolWindow(HINSTANCE instance) : instance_(instance) {}
    virtual ~ToolWindow();

    // Registers `className` once and makes the window, `width` by `height` at the place the
    // system chooses. Throws quillan::Error when either fails.
    void Create(const wchar_t* className, const wchar_t* title, DWORD style, int width, int height,
                HWND owner);
    // The window's font, "ＭＳ Ｐゴシック" 12 pixels at 96 dpi, made once.
    HFONT Font(int dpi);

    virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;

    HINSTANCE instance_;
    HWND window_ = nullptr;

private:
    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam);

    HFONT font_ = nullptr;
};

} // namespace quillan::win32
