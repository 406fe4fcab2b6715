/*
 * Makes child controls from argument structs and routes their messages back to the handlers given
 * with them. Start sets the parent, scaling, dpi and default font and must come before the first
 * Add. The Add overloads translate their arguments for Make, which creates the window and records
 * its handle, unscaled place and handlers. The parent's window procedure then passes WM_COMMAND to
 * Command and WM_NOTIFY to Notify, which look the sender up by handle, and a change of dpi goes to
 * PlaceAll.
 */
#include "controls.h"

#include "quillan/error.h"
#include "quillan/ui/form_layout.h"
#include "quillan/ui/texts.h"
#include "quillan/wide_text.h"

#include <string>
#include <utility>

namespace quillan::win32 {

// Lengths scales the four numbers separately, so equal widths stay equal. The other way scales the
// edges and takes the size as their difference, so neighbours that touch still touch: a box at 5
// of width 5 ends at scaled(10), just where a box at 10 begins, however the rounding falls.
ui::PixelRect ScalePlace(const ui::PixelRect& place, PlaceScaling scaling, UINT dpi) {
    const auto scaled = [dpi](int pixels) { return ui::ScaleToDpi(pixels, dpi); };
    if (scaling == PlaceScaling::Lengths)
        return {scaled(place.left), scaled(place.top), scaled(place.width), scaled(place.height)};
    const int left = scaled(place.left);
    const int top = scaled(place.top);
    return {left, top, scaled(place.left + place.width) - left,
            scaled(place.top + place.height) - top};
}

// A control without a place starts as an empty rectangle at 0, 0, for its parent to position. For
// a child window the menu parameter carries the control's id. Throws when the window cannot be
// made.
HWND CreateControl(const ControlArgs& args) {
    const ui::PixelRect place =
        args.place ? ScalePlace(*args.place, args.scaling, args.dpi) : ui::PixelRect{};
    const auto instance =
        reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(args.parent, GWLP_HINSTANCE));
    const HWND control = CreateWindowExW(
        args.exStyle, args.className, platform::WideFromUtf8(args.caption).c_str(),
        WS_CHILD | args.style, place.left, place.top, place.width, place.height, args.parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(args.id)), instance, nullptr);
    if (!control) throw Error(std::string(ui::text::kCannotCreateControl));
    if (args.font) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(args.font), FALSE);
    return control;
}

void Controls::Start(HWND parent, PlaceScaling scaling, UINT dpi, HFONT font) {
    parent_ = parent;
    scaling_ = scaling;
    dpi_ = dpi;
    font_ = font;
}

// The parent, scaling and dpi from Start replace whatever the arguments hold; a font of the
// control's own is kept. The record is added only after creation, so a failure leaves none behind,
// and a message sent during creation finds no handler.
HWND Controls::Make(ControlArgs args) {
    args.parent = parent_;
    args.scaling = scaling_;
    args.dpi = dpi_;
    if (!args.font) args.font = font_;
    const HWND handle = CreateControl(args);
    // The place is stored unscaled, so PlaceAll works from the original numbers and rounding does
    // not build up over several changes of dpi.
    controls_.push_back({handle, args.place, args.scaling, args.commandCode,
                         std::move(args.onCommand), std::move(args.onNotify)});
    return handle;
}

HWND Controls::Add(const ButtonArgs& args) {
    return Make({.id = args.id,
                 .className = L"BUTTON",
                 .caption = args.caption,
                 .style = args.style,
                 .place = args.place,
                 .font = args.font,
                 .commandCode = BN_CLICKED,
                 .onCommand = args.onClicked,
                 .onNotify = args.onNotify});
}

// A radio button is a button with its own default style.
HWND Controls::Add(const RadioArgs& args) {
    return Add(ButtonArgs{.id = args.id,
                          .caption = args.caption,
                          .style = args.style,
                          .place = args.place,
                          .font = args.font,
                          .onClicked = args.onClicked,
                          .onNotify = args.onNotify});
}

// The text goes in at creation, before the control is recorded, so onChanged does not run for it.
HWND Controls::Add(const EditArgs& args) {
    const HWND edit = Make({.id = args.id,
                            .className = args.className,
                            .caption = args.text,
                            .style = args.style,
                            .exStyle = args.exStyle,
                            .place = args.place,
                            .font = args.font,
                            .commandCode = EN_CHANGE,
                            .onCommand = args.onChanged});
    if (args.anyLength) SendMessageW(edit, EM_SETLIMITTEXT, 0, 0); // 0: the largest limit
    return edit;
}

HWND Controls::Add(const LabelArgs& args) {
    return Make({.id = args.id,
                 .className = L"STATIC",
                 .caption = args.caption,
                 .style = args.style,
                 .place = args.place,
                 .font = args.font});
}

// Windows sends CBN_SELCHANGE for the user's choice but not for CB_SETCURSEL, so selecting an item
// from code does not run the handler. CB_ADDSTRING appends, so an item's index in the list is its
// index in args.items unless the style asks for sorting.
HWND Controls::Add(const ComboArgs& args) {
    const HWND combo = Make({.id = args.id,
                             .className = L"COMBOBOX",
                             .style = args.style,
                             .place = args.place,
                             .font = args.font,
                             .commandCode = CBN_SELCHANGE,
                             .onCommand = args.onSelectionChanged});
    for (const std::string_view item : args.items) {
        SendMessageW(combo, CB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(platform::WideFromUtf8(item).c_str()));
    }
    return combo;
}

// The list view class must be registered already. No command code is given, since a list view
// reports through WM_NOTIFY.
HWND Controls::Add(const ListArgs& args) {
    const HWND list = Make({.id = args.id,
                            .className = WC_LISTVIEWW,
                            .style = args.style,
                            .exStyle = args.exStyle,
                            .place = args.place,
                            .font = args.font,
                            .onNotify = args.onNotify});
    // A mask of 0 applies to all extended styles, so those missing from listStyle are turned off.
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, args.listStyle);
    return list;
}

// True means the message came from one of these controls, even if its code is one nobody handles,
// such as an edit's EN_SETFOCUS. A menu or accelerator command has a null lParam and gives false,
// which leaves it to the caller.
bool Controls::Command(WPARAM wParam, LPARAM lParam) const {
    const Control* control = Find(reinterpret_cast<HWND>(lParam));
    if (!control) return false;
    if (control->onCommand && HIWORD(wParam) == control->commandCode) {
        // A copy: the handler may make controls of its own, which moves the one it came from.
        const CommandHandler handler = control->onCommand;
        handler();
    }
    return true;
}

// Returns nullopt for a sender that is unknown or has no handler, so the caller can tell that from
// a handler's answer of 0.
std::optional<LRESULT> Controls::Notify(NMHDR& header) const {
    const Control* control = Find(header.hwndFrom);
    if (!control || !control->onNotify) return std::nullopt;
    return control->onNotify(header);
}

void Controls::PlaceAll(UINT dpi) {
    // Kept so that controls added later are made at the new dpi too.
    dpi_ = dpi;
    for (const Control& control : controls_) {
        if (!control.place) continue;
        const ui::PixelRect place = ScalePlace(*control.place, control.scaling, dpi);
        SetWindowPos(control.handle, nullptr, place.left, place.top, place.width, place.height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// The pointer is good only until another control is added. Null is ruled out first, as a command
// from no control carries it.
const Controls::Control* Controls::Find(HWND handle) const {
    if (!handle) return nullptr;
    for (const Control& control : controls_) {
        if (control.handle == handle) return &control;
    }
    return nullptr;
}

} // namespace quillan::win32
