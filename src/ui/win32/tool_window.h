// What the modeless tool windows owned by the main window share: a window class of their own on
// the one window procedure (window_base.h), a font of the window's face at the window's dpi, the
// dialog keys, and the object's end taking its window and font along.
#pragma once

#include "window_base.h"

#include <windows.h>

namespace quillan::win32 {

class ToolWindow : public WindowBase {
public:
    // Tab, Shift+Tab and Enter among the controls while the window shows.
    bool HandleDialogKeys(MSG& message);

protected:
    explicit ToolWindow(HINSTANCE instance) : instance_(instance) {}
    ~ToolWindow() override;

    // Registers `className` once and makes the window, `width` by `height` at the place the
    // system chooses. Throws quillan::Error when either fails.
    void Create(const wchar_t* className, const wchar_t* title, DWORD style, int width, int height,
                HWND owner);
    // The window's font, "ＭＳ Ｐゴシック" 12 pixels at 96 dpi, made once for each dpi.
    HFONT Font(int dpi);

    HINSTANCE instance_;

private:
    HFONT font_ = nullptr;
    int fontDpi_ = 0;
};

} // namespace quillan::win32
