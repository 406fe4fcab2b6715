#include "edit_context_menu.h"

namespace quillan::win32 {

namespace {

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
    const auto add = [menu](UINT id, const wchar_t* text, bool on) {
        AppendMenuW(menu, MF_STRING | (on ? MF_ENABLED : MF_GRAYED), id, text);
    };
    // The items and their keys as a Japanese Windows shows them in an edit box.
    add(kMenuUndo, L"元に戻す(&U)", enabled.undo);
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    add(kMenuCut, L"切り取り(&T)", enabled.cut);
    add(kMenuCopy, L"コピー(&C)", enabled.copy);
    add(kMenuPaste, L"貼り付け(&P)", enabled.paste);
    add(kMenuDelete, L"削除(&D)", enabled.clear);
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    add(kMenuSelectAll, L"すべて選択(&A)", enabled.selectAll);
    const UINT command = static_cast<UINT>(
        TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY, at.x,
                       at.y, 0, box, nullptr));
    DestroyMenu(menu);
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
        SendMessageW(box, EM_SETSEL, 0, -1);
        break;
    default:
        break;
    }
}

} // namespace quillan::win32
