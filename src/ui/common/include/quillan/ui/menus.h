// The main window's menu bar: its menus and items in order, with their names and captions and
// the command each item gives. Every front end builds its menu bar from this one table.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace quillan::ui {

enum class MenuCommand {
    None,
    HomePage,
    Mail,
    Version,
    DesktopShortcut,
    CharTable,
    Decode,
    MessageTable,
    CopyMessageForm,
    Profile,
};

enum class MenuEntryKind { Menu, Item, Separator };

struct MenuEntry {
    MenuEntryKind kind; // a Menu opens a menu on the bar; Items and Separators go into the last one
    std::string_view name;
    std::string_view caption; // UTF-8, without access keys; empty for a separator
    MenuCommand command;
    char ctrlKey = '\0'; // Ctrl and this upper-case letter run the item anywhere in the window
};

// N1 (Help): Menu_hp, Menu_add, N4, Menu_ver; N2 (Other): DeskTop_set, N5, Menu_table,
// Menu_decode, N6, Menu_messages, Menu_pmc, N7, Menu_profile.
std::span<const MenuEntry> MainMenuEntries();

// An item's key as a menu shows it beside the caption ("Ctrl+M"); empty where it has none.
std::string ShortcutText(const MenuEntry& entry);

// The item that Ctrl and `key` (an upper-case letter, as a virtual key code is) run; None where
// the key runs nothing.
MenuCommand CommandOfCtrlKey(char key);

} // namespace quillan::ui
