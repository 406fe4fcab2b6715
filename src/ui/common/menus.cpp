/*
 * Holds the main menu as one constant table that callers get in order; the same table gives each
 * entry's shortcut label and the lookup from a Ctrl key to its command, so a shortcut is declared
 * in one place.
 */
#include "quillan/ui/menus.h"

#include "quillan/ui/texts.h"

#include <array>

namespace quillan::ui {

namespace {

using enum MenuEntryKind;
using enum MenuCommand;

constexpr std::array<MenuEntry, 15> kEntries = {{
    {Menu, "N1", text::kMenuHelp, None},
    {Item, "Menu_hp", text::kMenuHomePage, HomePage},
    {Item, "Menu_add", text::kMenuMail, Mail},
    {Separator, "N4", {}, None},
    {Item, "Menu_ver", text::kMenuVersion, Version},
    {Menu, "N2", text::kMenuOther, None},
    {Item, "DeskTop_set", text::kMenuDesktopShortcut, DesktopShortcut},
    {Separator, "N5", {}, None},
    {Item, "Menu_table", text::kMenuCharTable, CharTable},
    {Item, "Menu_decode", text::kMenuDecode, Decode},
    {Separator, "N6", {}, None},
    {Item, "Menu_messages", text::kMenuMessageTable, MessageTable},
    // The input's PMC message form is one key away as well.
    {Item, "Menu_pmc", text::kMenuCopyMessageForm, CopyMessageForm, 'M'},
    {Separator, "N7", {}, None},
    {Item, "Menu_profile", text::kMenuProfile, Profile},
}};

} // namespace

std::span<const MenuEntry> MainMenuEntries() {
    return kEntries;
}

std::string ShortcutText(const MenuEntry& entry) {
    if (entry.ctrlKey == '\0') return {};
    return std::string("Ctrl+") + entry.ctrlKey;
}

MenuCommand CommandOfCtrlKey(char key) {
    for (const MenuEntry& entry : kEntries) {
        // '\0' stands for no shortcut, as in ShortcutText, so a '\0' key must not match an item.
        // The match is exact: 'M' gives CopyMessageForm, 'm' gives None.
        if (entry.kind == Item && key != '\0' && entry.ctrlKey == key) return entry.command;
    }
    return None;
}

} // namespace quillan::ui
