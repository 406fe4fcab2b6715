/*
 * Builds a tool window whose controls pass what the user does to presenter_: an edit of the row, a
 * choice of kind, a click on the button. The presenter answers through the private ui::DecodeView
 * overrides, which write the text and the problems, tick a radio button, show or hide the
 * suggestion and bring the window up. The window must be created before controls_.Start, which
 * takes its handle, dpi and font, and Start must come before the first Add.
 */
#include "decode_window.h"

#include "window_dpi.h"
#include "window_text.h"

#include "quillan/ui/texts.h"
#include "quillan/wide_text.h"

#include <string>

namespace quillan::win32 {

using ui::PixelRect;

namespace {

constexpr wchar_t kClassName[] = L"QuillanDecode";
// Without WS_THICKFRAME and WS_MAXIMIZEBOX the user cannot resize the window, so the controls need
// new places only when the dpi changes.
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

} // namespace

DecodeWindow::DecodeWindow(HINSTANCE instance, HWND owner) : ToolWindow(instance) {
    // The size is needed before the window exists, so the dpi is the owner's, or 96 without one.
    // At 144 dpi the 480 by 260 client area becomes 720 by 390, and the frame is added to that.
    const int dpi = static_cast<int>(owner ? WindowDpi(owner) : 96u);
    const SIZE frame =
        FrameSizeForClient(MulDiv(kClientWidth, dpi, 96), MulDiv(kClientHeight, dpi, 96),
                           kWindowStyle, 0, false, static_cast<UINT>(dpi));
    Create(kClassName, platform::WideFromUtf8(ui::text::kDecodeTitle).c_str(), kWindowStyle,
           frame.cx, frame.cy, owner, dpi);
    // In the order of Tab; places at 96 dpi.
    controls_.Start(window_, PlaceScaling::Lengths, static_cast<UINT>(Dpi()), Font());
    controls_.Add(
        LabelArgs{.caption = ui::text::kDecodeRowLabel, .place = PixelRect{8, 12, 50, 16}});
    // The handler captures this and not the handle, because row_ is still null while Add runs.
    row_ = controls_.Add(EditArgs{
        .id = kRowId,
        .style = WS_VISIBLE | WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL,
        .place = PixelRect{64, 8, 408, 22},
        .anyLength = true,
        .onChanged = [this] { presenter_.RowEdited(platform::Utf8FromWide(WindowText(row_))); }});
    controls_.Add(
        LabelArgs{.caption = ui::text::kDecodeKindLabel, .place = PixelRect{8, 41, 50, 16}});
    // WS_GROUP opens the radio group here and the label after the third button opens the next one,
    // so the arrow keys stay among the three kinds. Only this button starts as a tab stop.
    sjis_ =
        controls_.Add(RadioArgs{.id = kSjisId,
                                .caption = ui::text::kDecodeKinds[0],
                                .style = WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON,
                                .place = PixelRect{64, 38, 60, 20},
                                .onClicked = [this] { presenter_.KindChosen(CodeRow::ShiftJis); }});
    jis_ = controls_.Add(RadioArgs{.id = kJisId,
                                   .caption = ui::text::kDecodeKinds[1],
                                   .place = PixelRect{130, 38, 60, 20},
                                   .onClicked = [this] { presenter_.KindChosen(CodeRow::Jis); }});
    fanuc_ =
        controls_.Add(RadioArgs{.id = kFanucId,
                                .caption = ui::text::kDecodeKinds[2],
                                .place = PixelRect{196, 38, 70, 20},
                                .onClicked = [this] { presenter_.KindChosen(CodeRow::Fanuc); }});
    controls_.Add(LabelArgs{.caption = ui::text::kDecodeTextLabel,
                            .style = WS_VISIBLE | SS_NOPREFIX | WS_GROUP,
                            .place = PixelRect{8, 70, 50, 16}});
    text_ = controls_.Add(EditArgs{.id = kTextId,
                                   .style = WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL | ES_READONLY,
                                   .place = PixelRect{64, 66, 408, 22},
                                   .anyLength = true});
    // Shown only while another kind reads the row cleanly.
    cleanAs_ = controls_.Add(
        LabelArgs{.id = kCleanAsId, .style = SS_NOPREFIX, .place = PixelRect{64, 98, 240, 16}});
    readAs_ = controls_.Add(ButtonArgs{.id = kReadAsId,
                                       .style = WS_TABSTOP | BS_PUSHBUTTON,
                                       .place = PixelRect{310, 94, 162, 24},
                                       .onClicked = [this] { presenter_.ReadAsClicked(); }});
    controls_.Add(LabelArgs{.caption = ui::text::kDecodeProblemsLabel,
                            .style = WS_VISIBLE | SS_NOPREFIX | WS_GROUP,
                            .place = PixelRect{8, 126, 50, 16}});
    // Lines wrap at the box's width.
    problems_ = controls_.Add(EditArgs{.id = kProblemsId,
                                       .style = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL |
                                                ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY,
                                       .place = PixelRect{64, 122, 408, 130},
                                       .anyLength = true});
    // BM_SETCHECK sends no BN_CLICKED, so the first tick does not reach the presenter.
    SendMessageW(sjis_, BM_SETCHECK, BST_CHECKED, 0);
}

LRESULT DecodeWindow::HandleToolMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        // The result is dropped: a command that no control here sent also ends with 0 and does not
        // go on to DefWindowProcW.
        controls_.Command(wParam, lParam);
        return 0;
    case WM_CTLCOLORSTATIC: {
        // Read-only boxes on a window's face, as a dialog shows them.
        const auto dc = reinterpret_cast<HDC>(wParam);
        // A read-only edit box sends this message as a static control does. The text background
        // must match the brush returned below, or each run of text would stand on a patch of
        // another colour. The system owns that brush, so it is never deleted.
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
    // The places are kept at 96 dpi and scaled from there, so rounding does not build up over
    // several changes: a width of 408 is 510 at 120 dpi and 408 again at 96.
    controls_.PlaceAll(static_cast<UINT>(Dpi()));
}

// The text holds no NUL: control characters come as their symbols.
void DecodeWindow::SetText(std::u16string_view text) {
    // char16_t and wchar_t are both 16 bits on Windows, so copying unit by unit keeps surrogate
    // pairs whole.
    SetWindowTextW(text_, std::wstring(text.begin(), text.end()).c_str());
}

// The lines come parted by the "\r\n" given to presenter_ in the header, which is the line break a
// multiline edit box shows.
void DecodeWindow::SetProblems(std::string_view lines) {
    SetWindowTextW(problems_, platform::WideFromUtf8(lines).c_str());
}

// An empty message hides both controls and leaves their old captions in place. Otherwise the
// captions are set first, so stale ones are not shown, and SW_SHOWNA shows the controls without
// activating them.
void DecodeWindow::SetCleanAs(std::string_view message, std::string_view button) {
    if (!message.empty()) {
        SetWindowTextW(cleanAs_, platform::WideFromUtf8(message).c_str());
        SetWindowTextW(readAs_, platform::WideFromUtf8(button).c_str());
    }
    ShowWindow(cleanAs_, message.empty() ? SW_HIDE : SW_SHOWNA);
    ShowWindow(readAs_, message.empty() ? SW_HIDE : SW_SHOWNA);
}

void DecodeWindow::TickKind(CodeRow kind) {
    // Any kind other than Jis and Fanuc ticks SJIS. Each button is set in turn because
    // BM_SETCHECK, unlike a click on an automatic radio button, does not clear the others in the
    // group.
    const HWND ticked = kind == CodeRow::Jis ? jis_ : kind == CodeRow::Fanuc ? fanuc_ : sjis_;
    for (const HWND button : {sjis_, jis_, fanuc_})
        SendMessageW(button, BM_SETCHECK, button == ticked ? BST_CHECKED : BST_UNCHECKED, 0);
}

// Nothing is shown here directly: ShowWithFocusInRow does that, as the presenter's way to bring
// the window up.
void DecodeWindow::Open(CodeRow kind) {
    presenter_.Open(kind);
}

void DecodeWindow::ShowWithFocusInRow() {
    ShowWindow(window_, SW_SHOW);
    SetForegroundWindow(window_);
    // The focus is set last, since activating a window can itself move the focus.
    SetFocus(row_);
}

} // namespace quillan::win32
