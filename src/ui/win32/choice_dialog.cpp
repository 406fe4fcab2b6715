#include "choice_dialog.h"

#include "controls.h"
#include "window_base.h"
#include "window_dpi.h"

#include "quillan/ui/texts.h"
#include "quillan/wide_text.h"

#include <algorithm>
#include <vector>

namespace quillan::win32 {

using ui::PixelRect;

namespace {

constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME;

// At 96 dpi. The list is as wide as its widest item needs, within bounds: the items are sentences
// (ISO 840's names its characters), and a list file's name can be of any length.
constexpr int kMargin = 8;
constexpr int kLeastWidth = 320;
constexpr int kMostWidth = 640;
constexpr int kListArrow = 30;   // the drop-down's arrow and borders
constexpr int kListHeight = 160; // with its list dropped
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;
constexpr int kButtonGap = 6;
constexpr int kPromptTop = kMargin;
constexpr int kPromptHeight = 16;
constexpr int kListTop = kPromptTop + kPromptHeight + 4;
constexpr int kButtonTop = kListTop + 32;
constexpr int kClientHeight = kButtonTop + kButtonHeight + kMargin;

// The widest of `texts` in `font`, in pixels.
int WidestText(HFONT font, const std::vector<std::wstring>& texts) {
    const HDC screen = GetDC(nullptr);
    const HGDIOBJ old = SelectObject(screen, font);
    int widest = 0;
    for (const std::wstring& text : texts) {
        SIZE size{};
        GetTextExtentPoint32W(screen, text.c_str(), static_cast<int>(text.size()), &size);
        widest = std::max(widest, static_cast<int>(size.cx));
    }
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    return widest;
}

// Pixels at `dpi` as pixels at 96 dpi, rounded up so that nothing measured is cut.
int At96(int pixels, UINT dpi) {
    return (pixels * USER_DEFAULT_SCREEN_DPI + static_cast<int>(dpi) - 1) / static_cast<int>(dpi);
}

class ChoiceWindow : public WindowBase {
public:
    ChoiceWindow(HINSTANCE instance, HWND owner, const ChoiceArgs& args);
    ~ChoiceWindow() override;

    // Shows the window with the owner disabled, until the user closes it.
    std::optional<std::size_t> Run();

private:
    struct OwnedFont {
        OwnedFont() = default;
        OwnedFont(const OwnedFont&) = delete;
        OwnedFont& operator=(const OwnedFont&) = delete;
        HFONT handle = nullptr;
        OwnedFont& operator=(HFONT font) {
            if (handle) DeleteObject(handle);
            handle = font;
            return *this;
        }
        ~OwnedFont() {
            if (handle) DeleteObject(handle);
        }
    };

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void FollowDpiChange(WPARAM wParam, LPARAM lParam);
    // The dropped list wide enough for the widest item, where the box is narrower.
    void FitDroppedWidth();
    std::optional<std::size_t> Selected() const;
    void Finish(std::optional<std::size_t> chosen);

    HWND owner_;
    UINT dpi_;
    OwnedFont font_;
    std::vector<std::wstring> items_;
    Controls controls_;
    HWND list_ = nullptr;
    HWND cancel_ = nullptr;
    HWND lastFocus_ = nullptr; // the control that had the focus when the window went inactive
    bool done_ = false;
    std::optional<std::size_t> chosen_;
};

ChoiceWindow::ChoiceWindow(HINSTANCE instance, HWND owner, const ChoiceArgs& args)
    : owner_(owner), dpi_(owner ? WindowDpi(owner) : USER_DEFAULT_SCREEN_DPI) {
    RegisterWindowClass(instance, {.name = kChoiceClassName});
    font_ = CreateWindowFont(dpi_);
    std::vector<std::string_view> items;
    for (const std::string& item : args.items) {
        items.push_back(item);
        items_.push_back(platform::WideFromUtf8(item));
    }
    const int listWidth = At96(WidestText(font_.handle, items_), dpi_) + kListArrow;
    const int promptWidth =
        At96(WidestText(font_.handle, {platform::WideFromUtf8(args.prompt)}), dpi_);
    const int width = std::clamp(std::max(listWidth, promptWidth), kLeastWidth, kMostWidth);
    const int clientWidth = kMargin + width + kMargin;

    // Centred over the owner, within its screen's work area.
    const SIZE frame = FrameSizeForClient(MulDiv(clientWidth, static_cast<int>(dpi_), 96),
                                          MulDiv(kClientHeight, static_cast<int>(dpi_), 96), kStyle,
                                          kExStyle, false, dpi_);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& area = monitor.rcWork;
    RECT ownerFrame = area;
    if (owner) GetWindowRect(owner, &ownerFrame);
    const int left =
        std::max<int>(area.left, std::min<int>((ownerFrame.left + ownerFrame.right - frame.cx) / 2,
                                               area.right - frame.cx));
    const int top =
        std::max<int>(area.top, std::min<int>((ownerFrame.top + ownerFrame.bottom - frame.cy) / 2,
                                              area.bottom - frame.cy));
    Create(kExStyle, kChoiceClassName, platform::WideFromUtf8(args.title).c_str(), kStyle, left,
           top, frame.cx, frame.cy, owner, nullptr, instance);

    // In the order of Tab.
    controls_.Start(window_, PlaceScaling::Lengths, dpi_, font_.handle);
    controls_.Add(LabelArgs{.id = kChoicePromptId,
                            .caption = args.prompt,
                            .style = WS_VISIBLE | SS_NOPREFIX | SS_LEFTNOWORDWRAP,
                            .place = PixelRect{kMargin, kPromptTop, width, kPromptHeight}});
    list_ = controls_.Add(
        ComboArgs{.id = kChoiceListId,
                  .items = items,
                  .style = WS_VISIBLE | WS_TABSTOP | WS_GROUP | WS_VSCROLL | CBS_DROPDOWNLIST,
                  .place = PixelRect{kMargin, kListTop, width, kListHeight}});
    const int cancelLeft = kMargin + width - kButtonWidth;
    controls_.Add(ButtonArgs{.id = kChoiceOkId,
                             .caption = ui::text::kOk,
                             .style = WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON,
                             .place = PixelRect{cancelLeft - kButtonGap - kButtonWidth, kButtonTop,
                                                kButtonWidth, kButtonHeight},
                             .onClicked = [this] { Finish(Selected()); }});
    cancel_ = controls_.Add(
        ButtonArgs{.id = kChoiceCancelId,
                   .caption = ui::text::kCancel,
                   .place = PixelRect{cancelLeft, kButtonTop, kButtonWidth, kButtonHeight},
                   .onClicked = [this] { Finish(std::nullopt); }});
    if (args.current < items_.size())
        SendMessageW(list_, CB_SETCURSEL, static_cast<WPARAM>(args.current), 0);
    FitDroppedWidth();
}

ChoiceWindow::~ChoiceWindow() {
    // The window and its controls go before the font they show.
    if (window_) {
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
        window_ = nullptr;
    }
}

std::optional<std::size_t> ChoiceWindow::Run() {
    // An owner disabled already (a choice over a choice) stays so.
    const bool ownerWasDisabled = owner_ && EnableWindow(owner_, FALSE);
    ShowWindow(window_, SW_SHOW);
    SetForegroundWindow(window_);
    SetFocus(list_);
    MSG message;
    while (!done_) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got <= 0) {
            // The program is ending: the loop that runs it must see WM_QUIT too.
            if (got == 0) PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        if (IsDialogMessageW(window_, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // The owner enabled before the window goes, so that it becomes the active window again.
    if (owner_ && !ownerWasDisabled) EnableWindow(owner_, TRUE);
    ShowWindow(window_, SW_HIDE);
    return chosen_;
}

LRESULT ChoiceWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        if (controls_.Command(wParam, lParam)) return 0;
        // Enter and Escape, as the dialog keys send them; Enter on キャンセル presses it.
        if (LOWORD(wParam) == IDOK)
            Finish(GetFocus() == cancel_ ? std::nullopt : Selected());
        else if (LOWORD(wParam) == IDCANCEL)
            Finish(std::nullopt);
        return 0;
    case WM_CLOSE:
        Finish(std::nullopt);
        return 0;
    case WM_ACTIVATE:
        // As a dialog does: the focus goes back to where it was, at first into the list.
        if (LOWORD(wParam) == WA_INACTIVE) {
            const HWND focus = GetFocus();
            if (focus && IsChild(window_, focus)) lastFocus_ = focus;
            return 0;
        }
        SetFocus(lastFocus_ && IsWindow(lastFocus_) ? lastFocus_ : list_);
        return 0;
    case WM_DPICHANGED:
        FollowDpiChange(wParam, lParam);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

void ChoiceWindow::FollowDpiChange(WPARAM wParam, LPARAM lParam) {
    dpi_ = HIWORD(wParam);
    const HFONT font = CreateWindowFont(dpi_);
    if (font) {
        // The controls let go of the old font before it goes.
        for (HWND control = GetWindow(window_, GW_CHILD); control;
             control = GetWindow(control, GW_HWNDNEXT))
            SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        font_ = font;
    }
    const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
    SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    controls_.PlaceAll(dpi_);
    FitDroppedWidth();
}

void ChoiceWindow::FitDroppedWidth() {
    const int widest =
        WidestText(font_.handle, items_) + MulDiv(kMargin, static_cast<int>(dpi_), 96);
    SendMessageW(list_, CB_SETDROPPEDWIDTH, static_cast<WPARAM>(widest), 0);
}

std::optional<std::size_t> ChoiceWindow::Selected() const {
    const LRESULT selected = SendMessageW(list_, CB_GETCURSEL, 0, 0);
    if (selected < 0 || static_cast<std::size_t>(selected) >= items_.size()) return std::nullopt;
    return static_cast<std::size_t>(selected);
}

// The loop may be waiting for a message while a control's handler runs from another thread's
// call: a message of its own wakes it.
void ChoiceWindow::Finish(std::optional<std::size_t> chosen) {
    chosen_ = chosen;
    done_ = true;
    PostMessageW(window_, WM_NULL, 0, 0);
}

} // namespace

std::optional<std::size_t> AskChoice(HINSTANCE instance, HWND owner, const ChoiceArgs& args) {
    ChoiceWindow window(instance, owner, args);
    return window.Run();
}

} // namespace quillan::win32
