// The menu items' Ctrl keys, which every window takes from the one menu table.
#include "quillan/ui/menus.h"

#include <gtest/gtest.h>

namespace quillan::ui {
namespace {

TEST(CommandOfCtrlKey, RunsTheItemThatNamesTheKeyAndNothingElse) {
    const std::pair<char, MenuCommand> cases[] = {
        {'M', MenuCommand::CopyMessageForm},
        {'m', MenuCommand::None},  // a virtual key code is upper case
        {'C', MenuCommand::None},  // copy belongs to the focused box
        {'\0', MenuCommand::None}, // items without a key must not match
    };
    for (const auto& [key, command] : cases)
        EXPECT_EQ(CommandOfCtrlKey(key), command) << "key " << int(key);
}

TEST(ShortcutText, NamesTheKeyOfAnItemThatHasOne) {
    for (const MenuEntry& entry : MainMenuEntries()) {
        const std::string expected = entry.command == MenuCommand::CopyMessageForm ? "Ctrl+M" : "";
        EXPECT_EQ(ShortcutText(entry), expected) << entry.name;
    }
}

} // namespace
} // namespace quillan::ui
