// The real quillan binary under X keeps its position and clipboard choice between runs.
#include "desktop_session.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace quillan::test_support {
namespace {

class SettingsE2ETest : public testing::Test {
protected:
    void SetUp() override {
        if (!session_.HasDisplay()) GTEST_SKIP() << "needs an X display (scripts/test starts Xvfb)";
        path_ = session_.InstallCopy("quillan");
    }

    std::string SettingsFile() const { return session_.ReadFile("quillan.INI"); }

    // Closes the window with a click on its Exit button.
    void Exit(const std::string& window, BackgroundChild& app) {
        session_.ClickClient(window, 215, 222);
        ASSERT_EQ(app.WaitForExit(20), 0);
    }

    DesktopSession session_;
    std::string path_;
};

// Under a window manager that frames the window, the frame comes back where it was, run after
// run: the stored position is the frame's, not the client area's.
TEST(SettingsUnderAWindowManager, TheFrameStaysWhereItWas) {
    ManagedDisplay display;
    ASSERT_FALSE(display.name().empty()) << "Xvfb with openbox did not start";
    DesktopSession session(display.name());
    const std::string path = session.InstallCopy("quillan");
    for (int run = 1; run <= 2; ++run) {
        auto app = session.Start(path);
        const auto windows = session.WaitForWindows(app->pid(), 1, 20);
        ASSERT_EQ(windows.size(), 1u);
        const DesktopSession::Geometry client = session.WindowGeometry(windows[0]);
        EXPECT_GT(client.y, 10) << "no frame around the window";
        session.ClickClient(windows[0], 215, 222); // Exit
        ASSERT_EQ(app->WaitForExit(20), 0);
        EXPECT_EQ(session.ReadFile("quillan.INI"), "[Main]\nTop=10\nLeft=10\nFlg=0\n")
            << "run " << run;
    }
}

TEST_F(SettingsE2ETest, PositionAndChoiceSurviveARestart) {
    // No settings file: the window opens at 10,10 and the first close writes the file.
    auto app = session_.Start(path_);
    auto windows = session_.WaitForWindows(app->pid(), 1, 20);
    ASSERT_EQ(windows.size(), 1u);
    DesktopSession::Geometry g = session_.WindowGeometry(windows[0]);
    EXPECT_EQ(g.x, 10);
    EXPECT_EQ(g.y, 10);
    Exit(windows[0], *app);
    EXPECT_EQ(SettingsFile(), "[Main]\nTop=10\nLeft=10\nFlg=0\n");

    // Tick the FANUC button, move the window, close.
    app = session_.Start(path_);
    windows = session_.WaitForWindows(app->pid(), 1, 20);
    ASSERT_EQ(windows.size(), 1u);
    session_.ClickClient(windows[0], 38, 166); // RadioButton3
    session_.Xdotool({"windowmove", "--sync", windows[0], "200", "150"});
    Exit(windows[0], *app);
    EXPECT_EQ(SettingsFile(), "[Main]\nTop=150\nLeft=200\nFlg=3\n");

    // Start again: same place, and Convert puts the FANUC row on the real clipboard.
    app = session_.Start(path_);
    windows = session_.WaitForWindows(app->pid(), 1, 20);
    ASSERT_EQ(windows.size(), 1u);
    g = session_.WindowGeometry(windows[0]);
    EXPECT_EQ(g.x, 200);
    EXPECT_EQ(g.y, 150);
    session_.Keys(windows[0], {"shift+a", "Tab", "space"}); // "A", then Convert
    EXPECT_EQ(session_.WaitForClipboard("41 ", 10), "41 ");
    Exit(windows[0], *app);
}

// A folder name that is not UTF-8 (a zip made on a Japanese Windows system carries Shift-JIS
// names) still gives the settings file beside the program, not one in the current folder.
TEST_F(SettingsE2ETest, SettingsStayBesideAProgramInAShiftJisFolder) {
    const std::string folder = "\x95\x5C\x83\x5C"; // 表ソ in code page 932
    std::filesystem::create_directory(session_.dir() + "/" + folder);
    const std::string path = session_.InstallCopy(folder + "/quillan");
    auto app = session_.Start(path);
    const auto windows = session_.WaitForWindows(app->pid(), 1, 20);
    ASSERT_EQ(windows.size(), 1u);
    Exit(windows[0], *app);
    EXPECT_EQ(session_.ReadFile(folder + "/quillan.INI"), "[Main]\nTop=10\nLeft=10\nFlg=0\n");
}

} // namespace
} // namespace quillan::test_support
