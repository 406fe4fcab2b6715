// A window's child controls, each made from a description through one path (its class, its
// caption from UTF-8, its style, its place at the window's dpi, the window's font) and each
// carrying what it does: the window hands every WM_COMMAND and WM_NOTIFY on to the control that
// sent it, so no window tells its controls apart by id. Ids stay where the system or a test looks
// a control up by one. The order the controls are made in is the order of Tab.
#pragma once

#include "quillan/ui/geometry.h"

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace quillan::win32 {

// How a place given at 96 dpi grows at another dpi.
enum class PlaceScaling {
    Lengths, // left, top, width and height each scaled alone, as MulDiv scales
    Edges,   // the edges scaled, so that neighbours that touch at 96 dpi touch at every dpi
};

ui::PixelRect ScalePlace(const ui::PixelRect& place, PlaceScaling scaling, UINT dpi);

using CommandHandler = std::function<void()>;
using NotifyHandler = std::function<LRESULT(NMHDR&)>;

// What any control is made from; the kinds below fill it in.
struct ControlArgs {
    HWND parent = nullptr;
    int id = 0; // 0 where nothing looks the control up
    const wchar_t* className = L"STATIC";
    std::string_view caption{}; // UTF-8
    DWORD style = 0;            // WS_CHILD is always added
    DWORD exStyle = 0;
    std::optional<ui::PixelRect> place{}; // at 96 dpi; none where the window lays it out itself
    PlaceScaling scaling = PlaceScaling::Lengths;
    UINT dpi = USER_DEFAULT_SCREEN_DPI;
    HFONT font = nullptr;
    // The notification code the control's WM_COMMAND carries when onCommand is to run.
    WORD commandCode = 0;
    CommandHandler onCommand{};
    NotifyHandler onNotify{}; // every WM_NOTIFY the control sends
};

// Makes the control last in its parent's tab order. Throws quillan::Error when it cannot be made.
HWND CreateControl(const ControlArgs& args);

// In each kind, `style` is all of the control's style but WS_CHILD; `font` null takes the
// window's font.

// A push button or a check box.
struct ButtonArgs {
    int id = 0;
    std::string_view caption{};
    DWORD style = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
    std::optional<ui::PixelRect> place{};
    HFONT font = nullptr;
    CommandHandler onClicked{};
    NotifyHandler onNotify{};
};

// A radio button: a tab stop only where the window makes it one.
struct RadioArgs {
    int id = 0;
    std::string_view caption{};
    DWORD style = WS_VISIBLE | BS_AUTORADIOBUTTON;
    std::optional<ui::PixelRect> place{};
    HFONT font = nullptr;
    CommandHandler onClicked{};
    NotifyHandler onNotify{}; // e.g. a custom draw
};

struct EditArgs {
    int id = 0;
    const wchar_t* className = L"EDIT";
    std::string_view text{}; // UTF-8
    DWORD style = WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL;
    DWORD exStyle = WS_EX_CLIENTEDGE;
    std::optional<ui::PixelRect> place{};
    HFONT font = nullptr;
    bool anyLength = false;     // no limit of its own on the text's length
    CommandHandler onChanged{}; // EN_CHANGE
};

struct LabelArgs {
    int id = 0;
    std::string_view caption{};
    DWORD style = WS_VISIBLE | SS_NOPREFIX;
    std::optional<ui::PixelRect> place{};
    HFONT font = nullptr;
};

// A drop-down list of fixed choices.
struct ComboArgs {
    int id = 0;
    std::span<const std::string_view> items{}; // UTF-8, in their order
    DWORD style = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
    std::optional<ui::PixelRect> place{};
    HFONT font = nullptr;
    CommandHandler onSelectionChanged{}; // CBN_SELCHANGE
};

// A list view in report form whose window hands it each cell as it shows (owner data); its
// columns are the window's.
struct ListArgs {
    int id = 0;
    DWORD style = WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS;
    DWORD exStyle = WS_EX_CLIENTEDGE;
    DWORD listStyle = LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES; // LVM_SETEXTENDEDLISTVIEWSTYLE
    std::optional<ui::PixelRect> place{};
    HFONT font = nullptr;
    NotifyHandler onNotify{};
};

// The controls of one window and what each does.
class Controls {
public:
    // The window they go into, how and to what dpi their places scale, and the font they take.
    void Start(HWND parent, PlaceScaling scaling, UINT dpi, HFONT font);

    HWND Add(const ButtonArgs& args);
    HWND Add(const RadioArgs& args);
    HWND Add(const EditArgs& args);
    HWND Add(const LabelArgs& args);
    HWND Add(const ComboArgs& args);
    HWND Add(const ListArgs& args);

    // WM_COMMAND: runs the handler of the control that sent it, where the code is the one it
    // answers. False when no control of this window sent it (a menu item, a dialog key).
    bool Command(WPARAM wParam, LPARAM lParam) const;
    // WM_NOTIFY: the answer of the sending control's handler; none when it has none.
    std::optional<LRESULT> Notify(NMHDR& header) const;

    // Every control made with a place, placed again for `dpi`.
    void PlaceAll(UINT dpi);

private:
    struct Control {
        HWND handle;
        std::optional<ui::PixelRect> place;
        PlaceScaling scaling;
        WORD commandCode;
        CommandHandler onCommand;
        NotifyHandler onNotify;
    };
    // Makes the control with the window's parent, scaling and dpi, and its font where the
    // control names none, and keeps its handlers.
    HWND Make(ControlArgs args);
    const Control* Find(HWND handle) const;

    HWND parent_ = nullptr;
    PlaceScaling scaling_ = PlaceScaling::Lengths;
    UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
    HFONT font_ = nullptr;
    std::vector<Control> controls_; // in the order they were made
};

} // namespace quillan::win32
