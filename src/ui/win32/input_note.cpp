/*
 * Runs a small popup that holds a text and a button and shows beside an edit box without taking
 * the focus. Show fills in the text, has Layout measure and place the two controls, passes the
 * resulting client size to PlaceAtBox, and starts the timer that hides the note again. The button
 * is subclassed so that a click presses it without focusing it; its WM_COMMAND comes back through
 * HandleMessage to the controls.
 */
#include "input_note.h"

#include "window_dpi.h"
#include "window_text.h"

#include "quillan/ui/form_layout.h"
#include "quillan/ui/main_form.h"
#include "quillan/ui/texts.h"

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <utility>

namespace quillan::win32 {

namespace {

constexpr wchar_t kClassName[] = L"QuillanInputNote";
constexpr DWORD kStyle = WS_POPUP | WS_BORDER;
constexpr DWORD kExStyle = WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW;
constexpr UINT_PTR kHideTimer = 1;
constexpr int kButtonId = 100;
// At 96 dpi: the whole note at most as wide as the main window, its margins, the gap beside the
// button, the gap to the box.
constexpr int kMostWidth = 340;
constexpr int kMargin = 4;
constexpr int kGap = 6;
constexpr int kBelowBox = 2;

// The casts to short keep the sign: while the mouse is captured it may be left of or above the
// button, and -5 would otherwise read as 65531.
bool InClient(HWND window, LPARAM lParam) {
    RECT client{};
    GetClientRect(window, &client);
    const POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    return PtInRect(&client, point) != FALSE;
}

// A push button that a click leaves without the focus: the system's own takes it, which would
// make the note the active window, take the caret from the box and deactivate the main window.
// It is pressed and clicked as any button is (BM_CLICK too), and reports BN_CLICKED.
LRESULT CALLBACK UnfocusedButton(HWND button, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                 DWORD_PTR) {
    switch (message) {
    // A double click counts as another press, so quick clicks aren't lost.
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        SetCapture(button); // the button's own WM_MOUSEMOVE then shows it pressed while inside
        SendMessageW(button, BM_SETSTATE, TRUE, 0);
        return 0;
    case WM_LBUTTONUP: {
        // Without the capture the press began elsewhere or was broken off, so this is no click.
        if (GetCapture() != button) return 0;
        const bool inside = InClient(button, lParam);
        // Sends WM_CAPTURECHANGED at once, so the button is already drawn up again when the
        // command runs.
        ReleaseCapture();
        if (inside) {
            SendMessageW(GetParent(button), WM_COMMAND,
                         MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                         reinterpret_cast<LPARAM>(button));
        }
        return 0;
    }
    // Comes after a release and also when another window takes the capture, so the button can't
    // stay pressed.
    case WM_CAPTURECHANGED:
        SendMessageW(button, BM_SETSTATE, FALSE, 0);
        break;
    case WM_NCDESTROY:
        // The subclass must go before the window does; the message then still reaches the button's
        // own procedure.
        RemoveWindowSubclass(button, &UnfocusedButton, 0);
        break;
    default:
        break;
    }
    return DefSubclassProc(button, message, wParam, lParam);
}

} // namespace

InputNote::InputNote(HINSTANCE instance, HWND owner, HWND box, std::function<void()> replace)
    : box_(box) {
    RegisterWindowClass(instance,
                        {.name = kClassName, .style = CS_DROPSHADOW, .background = COLOR_INFOBK});
    // Made without WS_VISIBLE and with no size: Show gives it both.
    Create(kExStyle, kClassName, L"", kStyle, 0, 0, 0, 0, owner, nullptr, instance);
    controls_.Start(window_, PlaceScaling::Lengths, USER_DEFAULT_SCREEN_DPI, nullptr);
    text_ = controls_.Add(LabelArgs{.style = WS_VISIBLE | SS_LEFT | SS_NOPREFIX});
    // No tab stop: the note never has the focus.
    button_ = controls_.Add(ButtonArgs{.id = kButtonId,
                                       .caption = ui::text::kReplaceInInput,
                                       .style = BS_PUSHBUTTON,
                                       .onClicked = std::move(replace)});
    SetWindowSubclass(button_, &UnfocusedButton, 0, 0);
}

void InputNote::Show(std::wstring_view note, bool offersReplace, HFONT font) {
    // Without its window on screen the note would stand alone.
    const HWND owner = GetWindow(window_, GW_OWNER);
    if (!IsWindowVisible(owner) || IsIconic(owner)) {
        Hide();
        return;
    }
    // Text and font go in before Layout, which reads the texts back from the controls and measures
    // them in that font.
    SetWindowTextW(text_, std::wstring(note).c_str());
    for (const HWND control : {text_, button_})
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    ShowWindow(button_, offersReplace ? SW_SHOWNA : SW_HIDE);
    // Placed before it is shown, so it doesn't appear at its old place first.
    PlaceAtBox(Layout(font, WindowDpi(box_), offersReplace));
    InvalidateRect(window_, nullptr, TRUE);
    ShowWindow(window_, SW_SHOWNOACTIVATE);
    // From now, also when shown already.
    SetTimer(window_, kHideTimer, static_cast<UINT>(ui::kInputNoteShownMs), nullptr);
}

void InputNote::Hide() {
    if (!window_) return;
    // A window timer repeats until killed; left running, it could cut short a later note.
    KillTimer(window_, kHideTimer);
    ShowWindow(window_, SW_HIDE);
}

SIZE InputNote::Layout(HFONT font, UINT dpi, bool offersReplace) {
    const auto scaled = [dpi](int pixels) { return ui::ScaleToDpi(pixels, dpi); };
    const int margin = scaled(kMargin);
    const int gap = scaled(kGap);
    const HDC dc = GetDC(window_);
    // A fresh DC has the system font, so the control's font must be selected for the sizes to be
    // right; the old one goes back before the DC is released.
    const HGDIOBJ oldFont = SelectObject(dc, font);
    SIZE caption{};
    const std::wstring buttonText = WindowText(button_);
    GetTextExtentPoint32W(dc, buttonText.c_str(), static_cast<int>(buttonText.size()), &caption);
    const SIZE button{caption.cx + scaled(20), caption.cy + scaled(10)};
    const int beside = offersReplace ? gap + button.cx : 0;
    // The text wraps as the static control wraps it.
    const std::wstring note = WindowText(text_);
    // The width left for the text: at 96 dpi with a button 80 wide, 340 - 8 - 86 = 246, and never
    // less than 40. DrawTextW then sets `text` to the size really used, so a short note makes a
    // narrow window.
    RECT text{0, 0, std::max(scaled(kMostWidth) - 2 * margin - beside, scaled(40)), 0};
    DrawTextW(dc, note.c_str(), static_cast<int>(note.size()), &text,
              DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
    SelectObject(dc, oldFont);
    ReleaseDC(window_, dc);

    // The taller of the two sets the height and the other is centred against it: a text 16 high
    // beside a button 26 high starts at 4 + 5 = 9.
    const int inner = std::max<int>(text.bottom, offersReplace ? button.cy : 0);
    SetWindowPos(text_, nullptr, margin, margin + (inner - text.bottom) / 2, text.right,
                 text.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
    if (offersReplace) {
        SetWindowPos(button_, nullptr, margin + text.right + gap, margin + (inner - button.cy) / 2,
                     button.cx, button.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // With a text of 100 by 16 and a button of 80 by 26 at 96 dpi, this gives 194 by 34.
    return {2 * margin + text.right + beside, 2 * margin + inner};
}

void InputNote::PlaceAtBox(SIZE client) {
    RECT frame{0, 0, client.cx, client.cy};
    // Adds the border to the client size; the styles must be those the window was created with.
    AdjustWindowRectEx(&frame, kStyle, FALSE, kExStyle);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    RECT box{};
    GetWindowRect(box_, &box);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(box_, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& area = monitor.rcWork;
    const int gap = ui::ScaleToDpi(kBelowBox, WindowDpi(box_));
    int top = box.bottom + gap;
    // With a box from 980 to 1000, a gap of 2, a height of 40 and a work area ending at 1040, the
    // note would end at 1042, so it goes above, at 938.
    if (top + height > area.bottom) top = std::max<int>(area.top, box.top - gap - height);
    // Moves left to fit the right edge, but the left edge wins, so a note wider than the area
    // still shows its beginning.
    const int left = std::max<int>(area.left, std::min<int>(box.left, area.right - width));
    SetWindowPos(window_, HWND_TOP, left, top, width, height, SWP_NOACTIVATE);
}

LRESULT InputNote::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_MOUSEACTIVATE:
        // The click still reaches the button; only the activation is refused.
        return MA_NOACTIVATE;
    case WM_TIMER:
        if (wParam != kHideTimer) break;
        Hide();
        return 0;
    case WM_COMMAND:
        controls_.Command(wParam, lParam);
        return 0;
    // Gives the controls the same colours as the note's own background. The brush belongs to the
    // system and must not be deleted.
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
        const auto dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
        SetBkColor(dc, GetSysColor(COLOR_INFOBK));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_INFOBK));
    }
    default:
        break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

} // namespace quillan::win32
