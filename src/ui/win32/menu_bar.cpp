/*
 * Builds the native menu bar from the shared table of menu entries and finds the command behind a
 * WM_COMMAND id. Both go through MenuItemId, so an id the bar sends leads back to its entry; other
 * ids give None.
 */
#include "menu_bar.h"

#include "quillan/error.h"
#include "quillan/ui/texts.h"
#include "quillan/wide_text.h"

namespace quillan::win32 {

ui::MenuCommand MenuCommandOfId(UINT id) {
    for (const ui::MenuEntry& entry : ui::MainMenuEntries()) {
        if (entry.kind == ui::MenuEntryKind::Item && MenuItemId(entry.command) == id)
            return entry.command;
    }
    return ui::MenuCommand::None;
}

HMENU BuildMainMenu() {
    const HMENU bar = CreateMenu();
    if (!bar) throw Error(std::string(ui::text::kCannotCreateMenu));
    HMENU menu = nullptr;
    for (const ui::MenuEntry& entry : ui::MainMenuEntries()) {
        std::wstring caption = platform::WideFromUtf8(entry.caption);
        // A Win32 menu shows an item's key after a tab.
        if (const std::string key = ui::ShortcutText(entry); !key.empty())
            caption += L"\t" + platform::WideFromUtf8(key);
        bool added = false;
        switch (entry.kind) {
        case ui::MenuEntryKind::Menu:
            menu = CreatePopupMenu();
            added = menu && AppendMenuW(bar, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(menu),
                                        caption.c_str());
            break;
        case ui::MenuEntryKind::Item:
            // Items go into the popup made last, so a Menu entry must come before its items in the
            // table.
            added = AppendMenuW(menu, MF_STRING, MenuItemId(entry.command), caption.c_str());
            break;
        case ui::MenuEntryKind::Separator:
            added = AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
            break;
        }
        if (!added) {
            // A popup that could not be attached is not the bar's yet and needs its own
            // DestroyMenu; attached ones go with the bar.
            if (menu && entry.kind == ui::MenuEntryKind::Menu) DestroyMenu(menu);
            DestroyMenu(bar);
            throw Error(std::string(ui::text::kCannotCreateMenu));
        }
    }
    return bar;
}

} // namespace quillan::win32
