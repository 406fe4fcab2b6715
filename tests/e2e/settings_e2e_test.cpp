// The real quillan binary under X keeps its position and clipboard choice between runs.
#include "desktop_session.h"

#include <gtest/gtest.h>

#include <cstdio>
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

    std::string SettingsFile() const {
        std::ifstream in(session_.dir() + "/quillan.INI", std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        return content.str();
    }

    struct Geometry {
        int x = -1, y = -1, width = 0, height = 0;
    };
    Geometry WindowGeometry(const std::string& window) {
        // "Window N\n  Position: X,Y (screen: 0)\n  Geometry: WxH\n"
        const std::string text = session_.Xdotool({"getwindowgeometry", window});
        Geometry g;
        const std::size_t position = text.find("Position:");
        const std::size_t geometry = text.find("Geometry:");
        if (position != std::string::npos)
            std::sscanf(text.c_str() + position, "Position: %d,%d", &g.x, &g.y);
        if (geometry != std::string::npos) {
            std::sscanf(text.c_str() + geometry, "Geometry: %dx%d", &g.width, &g.height);
        }
        return g;
    }

    // Clicks a point of the client area, below the menu bar, as a person would.
    void ClickClient(const std::string& window, int x, int y) {
        const int menuBar = WindowGeometry(window).height - 247;
        session_.Xdotool(
            {"mousemove", "--window", window, std::to_string(x), std::to_string(y + menuBar)});
        session_.Xdotool({"click", "1"});
    }

    // Closes the window with a click on its Exit button.
    void Exit(const std::string& window, BackgroundChild& app) {
        ClickClient(window, 215, 222);
        ASSERT_EQ(app.WaitForExit(20), 0);
    }

    DesktopSession session_;
    std::string path_;
};

TEST_F(SettingsE2ETest, PositionAndChoiceSurviveARestart) {
    // No settings file: the window opens at 10,10 and the first close writes the file.
    auto app = session_.Start(path_);
    auto windows = session_.WaitForWindows(app->pid(), 1, 20);
    ASSERT_EQ(windows.size(), 1u);
    Geometry g = WindowGeometry(windows[0]);
    EXPECT_EQ(g.x, 10);
    EXPECT_EQ(g.y, 10);
    Exit(windows[0], *app);
    EXPECT_EQ(SettingsFile(), "[Main]\nTop=10\nLeft=10\nFlg=0\n");

    // Tick the FANUC button, move the window, close.
    app = session_.Start(path_);
    windows = session_.WaitForWindows(app->pid(), 1, 20);
    ASSERT_EQ(windows.size(), 1u);
    ClickClient(windows[0], 38, 166); // RadioButton3
    session_.Xdotool({"windowmove", "--sync", windows[0], "200", "150"});
    Exit(windows[0], *app);
    EXPECT_EQ(SettingsFile(), "[Main]\nTop=150\nLeft=200\nFlg=3\n");

    // Start again: same place, and Convert puts the FANUC row on the real clipboard.
    app = session_.Start(path_);
    windows = session_.WaitForWindows(app->pid(), 1, 20);
    ASSERT_EQ(windows.size(), 1u);
    g = WindowGeometry(windows[0]);
    EXPECT_EQ(g.x, 200);
    EXPECT_EQ(g.y, 150);
    session_.Keys(windows[0], {"shift+a", "Tab", "space"}); // "A", then Convert
    const ChildResult clip = RunChild({"/usr/bin/xclip", "-o", "-selection", "clipboard"});
    EXPECT_EQ(clip.out, "41 ");
    Exit(windows[0], *app);
}

} // namespace
} // namespace quillan::test_support
