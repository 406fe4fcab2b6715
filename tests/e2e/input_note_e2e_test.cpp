// The real quillan binary under X: a character code page 932 lacks, typed into the input box,
// becomes "?", and the note below the box puts in its variant, reached from the keyboard.
#include "desktop_session.h"

#include <gtest/gtest.h>

#include <fstream>

namespace quillan::test_support {
namespace {

TEST(InputNoteE2E, TheNotesButtonPutsInTheVariantOfWhatWasTyped) {
    DesktopSession session;
    if (!session.HasDisplay()) GTEST_SKIP() << "needs an X display (scripts/test starts Xvfb)";
    const std::string path = session.InstallCopy("quillan");
    std::ofstream(session.dir() + "/quillan.INI") << "[Main]\nFlg=2\n"; // copy JIS
    auto app = session.Start(path);
    const auto windows = session.WaitForWindows(app->pid(), 1, 20);
    ASSERT_EQ(windows.size(), 1u);

    // 高, then 压 (U+538B), which code page 932 lacks: converted as it stands, it is "?".
    session.Keys(windows[0], {"U9AD8", "U538B", "Return"});
    EXPECT_EQ(session.WaitForClipboard("3962 3F ", 10), "3962 3F ");
    // The note's 置き換え is one Tab from the box; the focus comes back to the box.
    session.Keys(windows[0], {"End", "BackSpace", "U538B", "Tab", "space", "Return"});
    EXPECT_EQ(session.WaitForClipboard("3962 545A ", 10), "3962 545A ");
}

} // namespace
} // namespace quillan::test_support
