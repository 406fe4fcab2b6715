/*
 * Answers questions about dpi with the per-window functions of user32 where they exist and with
 * the system-wide ones otherwise. Each looked-up function is kept in a static, so the search by
 * name runs once, and both callers treat a null pointer and a failed call alike, by falling back.
 */
#include "window_dpi.h"

#include "quillan/ui/form_layout.h"
#include "quillan/wide_text.h"

namespace quillan::win32 {

namespace {

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using AdjustWindowRectExForDpiFunction = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);

// From user32 by name: a static import would keep the program from starting before 1607.
template <typename Function> Function User32Function(const char* name) {
    const HMODULE user32 = GetModuleHandleW(L"user32.dll");
    // The cast goes through a generic function pointer, as GetProcAddress's result must.
    return user32 ? reinterpret_cast<Function>(
                        reinterpret_cast<void (*)()>(GetProcAddress(user32, name)))
                  : nullptr;
}

} // namespace

UINT WindowDpi(HWND window) {
    static const auto getDpiForWindow = User32Function<GetDpiForWindowFunction>("GetDpiForWindow");
    if (getDpiForWindow) {
        // Zero means the call failed, for example on an invalid handle; the screen's dpi then
        // stands in.
        if (const UINT dpi = getDpiForWindow(window)) return dpi;
    }
    const HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
    if (screen) ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : USER_DEFAULT_SCREEN_DPI;
}

SIZE FrameSizeForClient(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, bool menu,
                        UINT dpi) {
    static const auto adjustForDpi =
        User32Function<AdjustWindowRectExForDpiFunction>("AdjustWindowRectExForDpi");
    RECT rect{0, 0, clientWidth, clientHeight};
    if (!adjustForDpi || !adjustForDpi(&rect, style, menu, exStyle, dpi))
        AdjustWindowRectEx(&rect, style, menu, exStyle);
    // The adjusted rectangle starts left of and above 0, so the size is the difference of the
    // edges, not right and bottom alone.
    return {rect.right - rect.left, rect.bottom - rect.top};
}

HFONT CreateWindowFont(UINT dpi) {
    // Scales the design's height with rounding: 12 pixels at 96 dpi become 18 at 144.
    return CreateFontW(MulDiv(ui::kFontHeight, static_cast<int>(dpi), ui::kDesignDpi), 0, 0, 0,
                       FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS,
                       platform::WideFromUtf8(ui::kWindowFace).c_str());
}

} // namespace quillan::win32
