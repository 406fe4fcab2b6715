// The real quillan binary under X, driven from the keyboard alone: Enter in the input box
// converts and puts the chosen row on the clipboard, Enter on a button presses it.
#include "desktop_session.h"

#include <gtest/gtest.h>

#include <fstream>

namespace quillan::test_support {
namespace {

class KeysE2ETest : public testing::Test {
protected:
    void SetUp() override {
        if (!session_.HasDisplay()) GTEST_SKIP() << "needs an X display (scripts/test starts Xvfb)";
    }
    DesktopSession session_;
};

TEST_F(KeysE2ETest, EnterConvertsAndPressesTheFocusedButton) {
    const std::string path = session_.InstallCopy("quillan");
    std::ofstream(session_.dir() + "/quillan.INI") << "[Main]\nFlg=1\n"; // copy Shift-JIS
    auto app = session_.Start(path);
    const auto windows = session_.WaitForWindows(app->pid(), 1, 20);
    ASSERT_EQ(windows.size(), 1u);

    // Focus starts in the input box.
    session_.Keys(windows[0], {"shift+a", "b", "Return"});
    EXPECT_EQ(session_.WaitForClipboard("41 62 ", 10), "41 62 ");
    session_.Keys(windows[0], {"BackSpace", "c", "KP_Enter"});
    EXPECT_EQ(session_.WaitForClipboard("41 63 ", 10), "41 63 ");

    // Three tabs reach Exit; Return presses it.
    session_.Keys(windows[0], {"Tab", "Tab", "Tab", "Return"});
    EXPECT_EQ(app->WaitForExit(20), 0);
}

} // namespace
} // namespace quillan::test_support
