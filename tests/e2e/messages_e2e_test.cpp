// The message table window of the real quillan binary, used as a person would on a desktop with
// a window manager: opened from the menu, a table pasted, a limit typed that turns a line red,
// the converted table copied; the limit kept in the settings file beside the window's keys.
#include "desktop_session.h"

#include <gtest/gtest.h>

#include <fstream>

namespace quillan::test_support {
namespace {

// Whether a part of a window shows red text, as the screen has it.
bool ShowsRed(DesktopSession& session, const std::string& window, int top, int height) {
    const std::string shot = session.dir() + "/shot.png";
    ChildIo io;
    io.extraEnvironment = {"DISPLAY=" + session.Display()};
    if (RunChild({"/usr/bin/import", "-window", window, shot}, io).exitCode != 0) return false;
    const ChildResult red =
        RunChild({"/usr/bin/convert", shot, "-crop",
                  "2000x" + std::to_string(height) + "+0+" + std::to_string(top), "-fuzz", "25%",
                  "-fill", "black", "+opaque", "red", "-fill", "white", "-opaque", "red", "-format",
                  "%[fx:mean>0]", "info:"},
                 io);
    return red.out == "1";
}

TEST(MessageTableE2E, PastedLinesTurnRedOverTheLimitAndCopyConverted) {
    ManagedDisplay display;
    ASSERT_FALSE(display.name().empty()) << "Xvfb with openbox did not start";
    DesktopSession session(display.name());
    const std::string path = session.InstallCopy("quillan");
    std::ofstream(session.dir() + "/quillan.INI") << "[Main]\nLeft=10\nTop=10\nFlg=0\n";
    std::ofstream(session.dir() + "/table.txt") << "%@4\n%MA1,1000,1,日本語\n%MA2,1001,1,ABC\n";
    // The table on the clipboard, served until the test ends.
    BackgroundChild clipboard(
        {"/usr/bin/xclip", "-quiet", "-selection", "clipboard", "-i", session.dir() + "/table.txt"},
        {"DISPLAY=" + display.name()});
    ASSERT_EQ(session.WaitForClipboard("%@4\n%MA1,1000,1,日本語\n%MA2,1001,1,ABC\n", 10),
              "%@4\n%MA1,1000,1,日本語\n%MA2,1001,1,ABC\n");

    auto app = session.Start(path);
    const auto main = session.WaitForWindows(app->pid(), 1, 20);
    ASSERT_EQ(main.size(), 1u);
    // その他 > メッセージ表, from the keyboard: Alt takes the menu bar.
    session.Keys(main[0], {"alt"});
    session.Keys(main[0], {"Right", "Down", "Down", "Down", "Down", "Return"});
    const auto table = session.WaitForWindows(app->pid(), 1, 20, "^メッセージ表$");
    ASSERT_EQ(table.size(), 1u);

    // The list has the focus; four Tabs (past 異体字に置き換え and 閉じる, as この行を置き換え,
    // copy and save wait for a table) reach 貼り付け.
    session.Keys(table[0], {"Tab", "Tab", "Tab", "Tab", "space"});
    const DesktopSession::Geometry geometry = session.WindowGeometry(table[0]);
    const int listTop = geometry.height / 6, listHeight = geometry.height / 3;
    usleep(500000);
    EXPECT_FALSE(ShowsRed(session, table[0], listTop, listHeight)) << "red before a limit";

    // On to 上限, past 問題のある行だけ, 次の問題 and 数え方, and a limit of 10 bytes: 日本語's
    // form is 18.
    session.Keys(table[0], {"Tab", "Tab", "Tab", "Tab", "ctrl+a", "1", "0"});
    bool red = false;
    for (int i = 0; i < 50 && !red; ++i) {
        red = ShowsRed(session, table[0], listTop, listHeight);
        if (!red) usleep(100000);
    }
    EXPECT_TRUE(red) << "no red row over the limit";

    // On to すべてコピー, past the list, 異体字に置き換え, この行を置き換え and how a pasted table
    // is saved.
    session.Keys(table[0], {"Tab", "Tab", "Tab", "Tab", "Tab", "space"});
    EXPECT_EQ(
        session.WaitForClipboard("%@4\n%MA1,1000,1,@02467C4B5C386C01@\n%MA2,1001,1,ABC\n", 10),
        "%@4\n%MA1,1000,1,@02467C4B5C386C01@\n%MA2,1001,1,ABC\n");

    app.reset(); // ends the program: its settings as it left them
    EXPECT_NE(session.ReadFile("quillan.INI").find("MessageMaxBytes=10"), std::string::npos)
        << session.ReadFile("quillan.INI");
}

} // namespace
} // namespace quillan::test_support
