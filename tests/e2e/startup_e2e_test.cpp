// The real quillan binary under X: one copy per executable name, and a clean end.
#include "desktop_session.h"

#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

namespace quillan::test_support {
namespace {

class StartupTest : public testing::Test {
protected:
    void SetUp() override {
        if (!session_.HasDisplay()) GTEST_SKIP() << "needs an X display (scripts/test starts Xvfb)";
    }
    DesktopSession session_;
};

TEST_F(StartupTest, ASecondStartExitsAtOnceAndShowsNothing) {
    const std::string path = session_.InstallCopy("quillan");
    auto first = session_.Start(path);
    ASSERT_EQ(session_.WaitForWindows(first->pid(), 1, 20).size(), 1u);

    auto second = session_.Start(path);
    EXPECT_EQ(second->WaitForExit(10), 0);
    EXPECT_EQ(session_.WaitForWindows(0, 2, 1).size(), 1u); // still only the first window
    EXPECT_EQ(first->WaitForExit(0), -1);                   // and the first copy runs on
}

// Under a window manager, as a person's desktop: a minimised window comes back and takes the
// focus when the program is started again, so that it does not look dead.
TEST(StartupUnderAWindowManager, ASecondStartBringsTheMinimisedWindowBack) {
    ManagedDisplay display;
    ASSERT_FALSE(display.name().empty()) << "Xvfb with openbox did not start";
    DesktopSession session(display.name());
    const std::string path = session.InstallCopy("quillan");
    auto first = session.Start(path);
    const auto windows = session.WaitForWindows(first->pid(), 1, 20);
    ASSERT_EQ(windows.size(), 1u);
    session.Xdotool({"windowminimize", "--sync", windows[0]});
    ASSERT_TRUE(session.WaitForWindows(first->pid(), 1, 0.5).empty()) << "not minimised";

    auto second = session.Start(path);
    EXPECT_EQ(second->WaitForExit(10), 0);
    EXPECT_EQ(session.WaitForWindows(first->pid(), 1, 10), windows);
    std::string active;
    for (int i = 0; i < 50 && active != windows[0]; ++i) {
        active = session.Xdotool({"getactivewindow"});
        active.erase(active.find_last_not_of('\n') + 1);
        if (active != windows[0]) usleep(100000);
    }
    EXPECT_EQ(active, windows[0]);
}

TEST_F(StartupTest, ACopyUnderAnotherNameRunsBeside) {
    auto first = session_.Start(session_.InstallCopy("quillan"));
    ASSERT_EQ(session_.WaitForWindows(first->pid(), 1, 20).size(), 1u);
    auto other = session_.Start(session_.InstallCopy("quillan-other"));
    EXPECT_EQ(session_.WaitForWindows(other->pid(), 1, 20).size(), 1u);
    EXPECT_EQ(session_.WaitForWindows(0, 2, 1).size(), 2u);
}

TEST_F(StartupTest, AKilledCopyLeavesNoStaleGuard) {
    const std::string path = session_.InstallCopy("quillan");
    auto first = session_.Start(path);
    ASSERT_EQ(session_.WaitForWindows(first->pid(), 1, 20).size(), 1u);
    first->Kill(SIGKILL);
    EXPECT_EQ(first->WaitForExit(10), -2);

    auto again = session_.Start(path);
    EXPECT_EQ(session_.WaitForWindows(again->pid(), 1, 20).size(), 1u)
        << "exit " << again->WaitForExit(0)
        << "; windows: " << session_.Xdotool({"search", "--name", "Quillan"});
}

TEST_F(StartupTest, ExitEndsTheProcessWithZero) {
    auto app = session_.Start(session_.InstallCopy("quillan"));
    const auto windows = session_.WaitForWindows(app->pid(), 1, 20);
    ASSERT_EQ(windows.size(), 1u);
    // Focus starts in the input box; three tabs reach Exit.
    session_.Keys(windows[0], {"Tab", "Tab", "Tab", "space"});
    EXPECT_EQ(app->WaitForExit(20), 0);
}

} // namespace
} // namespace quillan::test_support
