// The main window's menu bar, built from the shared menu table, and the command id of each item.
#pragma once

#include "quillan/ui/menus.h"

#include <windows.h>

namespace quillan::win32 {

// WM_COMMAND ids of the menu items: above the controls' ids.
constexpr UINT MenuItemId(ui::MenuCommand command) {
    return 200 + static_cast<UINT>(command);
}
ui::MenuCommand MenuCommandOfId(UINT id);

// A new menu bar; throws quillan::Error when the system makes none.
HMENU BuildMainMenu();

} // namespace quillan::win32
