/*
 * Shows a popup menu for an edit box and turns the choice into a single message to that box. The
 * menu is built afresh on each call, tracked until the user chooses or cancels, and destroyed
 * before the message goes out, so nothing is kept between calls.
 */
#include "edit_context_menu.h"

#include "quillan/ui/texts.h"
#include "quillan/wide_text.h"

namespace quillan::win32 {

namespace {

// Numbering starts at 1 because TrackPopupMenu returns 0 for a cancelled menu; an item numbered 0
// could not be told from that.
enum MenuCommand : UINT {
    kMenuUndo = 1,
    kMenuCut,
    kMenuCopy,
    kMenuPaste,
    kMenuDelete,
    kMenuSelectAll,
};

} // namespace

void ShowEditContextMenu(HWND box, POINT at, const EditMenuItems& enabled) {
    const HMENU menu = CreatePopupMenu();
    if (!menu) return;
    const auto add = [menu](UINT id, std::string_view caption, bool on) {
        AppendMenuW(menu, MF_STRING | (on ? MF_ENABLED : MF_GRAYED), id,
                    platform::WideFromUtf8(caption).c_str());
    };
    add(kMenuUndo, ui::text::kEditMenuUndo, enabled.undo);
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    add(kMenuCut, ui::text::kEditMenuCut, enabled.cut);
    add(kMenuCopy, ui::text::kEditMenuCopy, enabled.copy);
    add(kMenuPaste, ui::text::kEditMenuPaste, enabled.paste);
    add(kMenuDelete, ui::text::kEditMenuDelete, enabled.clear);
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    add(kMenuSelectAll, ui::text::kEditMenuSelectAll, enabled.selectAll);
    // TPM_RETURNCMD hands the id back here instead of posting WM_COMMAND, and TPM_NONOTIFY keeps
    // menu notifications from the box.
    const UINT command = static_cast<UINT>(
        TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY, at.x,
                       at.y, 0, box, nullptr));
    DestroyMenu(menu);
    // Tracking runs a message loop of its own, so the box may have been destroyed meanwhile.
    if (!IsWindow(box)) return;
    switch (command) {
    case kMenuUndo:
        SendMessageW(box, WM_UNDO, 0, 0);
        break;
    // The box answers whether the clipboard took the text.
    case kMenuCut:
        if (!SendMessageW(box, WM_CUT, 0, 0)) MessageBeep(MB_ICONWARNING);
        break;
    case kMenuCopy:
        if (!SendMessageW(box, WM_COPY, 0, 0)) MessageBeep(MB_ICONWARNING);
        break;
    case kMenuPaste:
        SendMessageW(box, WM_PASTE, 0, 0);
        break;
    case kMenuDelete:
        SendMessageW(box, WM_CLEAR, 0, 0);
        break;
    case kMenuSelectAll:
        // From 0 to -1 is how EDIT spells the whole text.
        SendMessageW(box, EM_SETSEL, 0, -1);
        break;
    default:
        break;
    }
}

} // namespace quillan::win32
