// What the program's modeless tool windows share: a window class of their own on the one window
// procedure (window_base.h), a font of the window's face at the window's dpi, a move to a screen
// of another dpi, closing that hides (Escape, the close box), the dialog keys, and the object's
// end taking its window and font along.
#pragma once

#include "window_base.h"

#include <windows.h>

#include <vector>

namespace quillan::win32 {

class ToolWindow : public WindowBase {
public:
    // Tab, Shift+Tab and Enter among the controls while the window shows.
    virtual bool HandleDialogKeys(MSG& message);

    // Moves the window beside `main`: right of it, else below, else where it covers least, clear
    // of `other` (the other tool window) where that shows.
    // Beside `main`, clear of those of `others` that are shown.
    void PlaceBeside(HWND main, const std::vector<HWND>& others = {});

protected:
    explicit ToolWindow(HINSTANCE instance) : instance_(instance) {}
    ~ToolWindow() override;

    // Registers `className` once and makes the window, `width` by `height` for `dpi`, beside
    // `main` within its screen's work area. The window has no owner, so that either of the two
    // comes to the front when clicked. Throws quillan::Error when either fails.
    void Create(const wchar_t* className, const wchar_t* title, DWORD style, int width, int height,
                HWND main, int dpi);

    // The dpi the window is laid out for: its owner's at first, then the screen's it moved to.
    int Dpi() const { return dpi_; }
    // The window's font, the design's window face (kWindowFace) 12 pixels at Dpi(). A new dpi makes
    // a new font, which every control gets in place of the old one.
    HFONT Font();

    // Places and sizes the controls for Dpi() in the client area as it now is.
    virtual void ScaleControls() = 0;
    // The window's own messages: all but a dpi change and a close, which every tool window
    // answers alike. Closing hides the window, so that it keeps what it shows for the next time.
    virtual LRESULT HandleToolMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;

    HINSTANCE instance_;

private:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) final;
    // WM_DPICHANGED: the font at the new dpi, the suggested rectangle, then ScaleControls.
    void FollowDpiChange(WPARAM wParam, LPARAM lParam);

    int dpi_ = USER_DEFAULT_SCREEN_DPI;
    HFONT font_ = nullptr;
    int fontDpi_ = 0;
};

} // namespace quillan::win32
