/*
 * Paints a radio button whole at the first stage of its custom draw, then tells the control to
 * leave out its own drawing. Check, press and enabled state are asked of the button itself; hot
 * and focus come from the notification. One glyph rectangle and one text rectangle serve both ways
 * of painting, the theme's functions where the window has a theme and plain GDI where it has none.
 * The focus rectangle goes on last in either case.
 */
#include "no_copy_choice.h"

#include "window_dpi.h"
#include "window_text.h"

#include "quillan/ui/form_layout.h"

#include <uxtheme.h>
#include <vssym32.h>

#include <string>

namespace quillan::win32 {

using ui::ScaleToDpi;

namespace {

// The glyph's size and its gap to the caption at 96 dpi, as the unthemed button draws them.
constexpr int kGlyphSize = 13;
constexpr int kCaptionGap = 4;

// Disabled wins over pressed, and pressed over hot: a checked button held down under the mouse
// gives RBS_CHECKEDPRESSED, not RBS_CHECKEDHOT.
int ThemeState(bool checked, bool disabled, bool pressed, bool hot) {
    if (checked) {
        return disabled  ? RBS_CHECKEDDISABLED
               : pressed ? RBS_CHECKEDPRESSED
               : hot     ? RBS_CHECKEDHOT
                         : RBS_CHECKEDNORMAL;
    }
    return disabled  ? RBS_UNCHECKEDDISABLED
           : pressed ? RBS_UNCHECKEDPRESSED
           : hot     ? RBS_UNCHECKEDHOT
                     : RBS_UNCHECKEDNORMAL;
}

} // namespace

bool HighContrastOn() {
    HIGHCONTRASTW contrast{};
    contrast.cbSize = sizeof contrast;
    // A failed query counts as high contrast being off.
    return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) &&
           (contrast.dwFlags & HCF_HIGHCONTRASTON);
}

COLORREF NoCopyCaptionColour(bool highContrast) {
    return highContrast ? GetSysColor(COLOR_BTNTEXT) : RGB(255, 0, 0);
}

LRESULT PaintNoCopyChoice(const NMCUSTOMDRAW& draw) {
    if (draw.dwDrawStage != CDDS_PREPAINT) return CDRF_DODEFAULT;
    const HWND button = draw.hdr.hwndFrom;
    const HDC dc = draw.hdc;
    RECT face = draw.rc;
    const UINT dpi = WindowDpi(button);
    const bool checked = SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
    // BM_GETSTATE mixes the check state, the press and the focus in one value, so the press is
    // masked out rather than compared.
    const bool pressed = (SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0;
    const bool hot = (draw.uItemState & CDIS_HOT) != 0;
    const bool disabled = !IsWindowEnabled(button);
    const std::wstring caption = WindowText(button);
    const HGDIOBJ oldFont =
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(button, WM_GETFONT, 0, 0)));

    const HTHEME theme = GetWindowTheme(button);
    const int state = ThemeState(checked, disabled, pressed, hot);
    SIZE glyphSize{ScaleToDpi(kGlyphSize, dpi), ScaleToDpi(kGlyphSize, dpi)};
    if (theme) GetThemePartSize(theme, dc, BP_RADIOBUTTON, state, nullptr, TS_DRAW, &glyphSize);
    const int middle = (face.top + face.bottom) / 2;
    // The bottom is the top plus the full height, so halving an odd height loses no pixel: in a
    // face from 0 to 20 a 13 pixel glyph has its middle at 10 and runs from 4 to 17.
    RECT glyph{face.left, middle - glyphSize.cy / 2, face.left + glyphSize.cx,
               middle - glyphSize.cy / 2 + glyphSize.cy};
    RECT text{glyph.right + ScaleToDpi(kCaptionGap, dpi), face.top, face.right, face.bottom};
    const UINT format = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
    const COLORREF colour =
        disabled ? GetSysColor(COLOR_GRAYTEXT) : NoCopyCaptionColour(HighContrastOn());

    if (theme) {
        // The parent's background goes first, since the glyph's image is partly transparent and
        // would otherwise lie over old pixels.
        DrawThemeParentBackground(button, dc, &face);
        DrawThemeBackground(theme, dc, BP_RADIOBUTTON, state, &glyph, nullptr);
        DTTOPTS options{};
        options.dwSize = sizeof options;
        // Without this flag crText is ignored and the theme's own colour is used.
        options.dwFlags = DTT_TEXTCOLOR;
        options.crText = colour;
        DrawThemeTextEx(theme, dc, BP_RADIOBUTTON, state, caption.c_str(), -1, format, &text,
                        &options);
    } else {
        FillRect(dc, &face, GetSysColorBrush(COLOR_BTNFACE));
        DrawFrameControl(dc, &glyph, DFC_BUTTON,
                         DFCS_BUTTONRADIO | (checked ? DFCS_CHECKED : 0) |
                             (pressed ? DFCS_PUSHED : 0) | (disabled ? DFCS_INACTIVE : 0));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, colour);
        DrawTextW(dc, caption.c_str(), -1, &text, format);
    }
    const bool focusShown = !(SendMessageW(button, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS);
    if ((draw.uItemState & CDIS_FOCUS) && focusShown) {
        // DT_CALCRECT shrinks the rectangle to the caption without drawing, so it is centred again
        // by hand: a height of 15 in a text area from 0 to 20 gives 2 to 17.
        RECT measured = text;
        DrawTextW(dc, caption.c_str(), -1, &measured, format | DT_CALCRECT);
        const int height = measured.bottom - measured.top;
        measured.top = (text.top + text.bottom - height) / 2;
        measured.bottom = measured.top + height;
        DrawFocusRect(dc, &measured);
    }
    // The device context is the control's, so it gets its earlier font back.
    SelectObject(dc, oldFont);
    return CDRF_SKIPDEFAULT;
}

} // namespace quillan::win32
