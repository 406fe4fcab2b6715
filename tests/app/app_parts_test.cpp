// Start-up's parts: the single-instance guard, the error box's text, the escaped-exception hook.
#include "error_box.h"
#include "instance_guard.h"
#include "temp_dir.h"

#include "quillan/error.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace quillan {
namespace {

class InstanceGuardTest : public testing::Test {
protected:
    test_support::TempDir temp_{"quillan-guard"};
    const std::string dir_ = temp_.path();
};

TEST_F(InstanceGuardTest, OneCopyPerName) {
    auto first = std::make_unique<InstanceGuard>(dir_, "quillan");
    EXPECT_FALSE(first->AnotherCopyRuns());
    EXPECT_TRUE(InstanceGuard(dir_, "quillan").AnotherCopyRuns());
    EXPECT_FALSE(InstanceGuard(dir_, "Quillan").AnotherCopyRuns()); // other letter case
    EXPECT_FALSE(InstanceGuard(dir_, "quillan-copy").AnotherCopyRuns());
    first.reset();
    EXPECT_FALSE(InstanceGuard(dir_, "quillan").AnotherCopyRuns()); // free once it ended
}

TEST_F(InstanceGuardTest, WithoutAPlaceForTheGuardTheProgramStillRuns) {
    EXPECT_FALSE(InstanceGuard("", "quillan").AnotherCopyRuns());
    EXPECT_FALSE(InstanceGuard(dir_ + "/missing", "quillan").AnotherCopyRuns());
    EXPECT_FALSE(InstanceGuard(dir_, std::string(300, 'q')).AnotherCopyRuns()); // name too long
}

TEST(GuardName, IsTheExecutablesFileName) {
    // The test binary itself is the running executable.
    EXPECT_EQ(GuardName(nullptr), "app_tests");
}

TEST(ErrorBox, AddsAFullStopAfterCharactersSortingAfterIt) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"abc", "abc."},
        {"Done.", "Done."},
        {"Stop!", "Stop!"},
        {"1 + 1", "1 + 1."},
        {"/tmp/conv.INI に書き込めません", "/tmp/conv.INI に書き込めません."},
        {"path/", "path/."},
        {"ends in -", "ends in -"},
    };
    for (const auto& [message, shown] : cases) {
        EXPECT_EQ(MessageWithFullStop(QString::fromUtf8(message)).toStdString(), shown);
    }
}

TEST(EscapedExceptions, GoToTheDisplayExceptAborts) {
    std::vector<std::string> shown;
    SetExceptionDisplay([&](const std::exception& error) { shown.emplace_back(error.what()); });
    RunGuarded([] { throw Error("settings not written"); });
    RunGuarded([] { throw Abort(); });
    RunGuarded([] { throw std::runtime_error("plain"); });
    RunGuarded([] { throw 42; });
    RunGuarded([] {});
    SetExceptionDisplay(nullptr);
    EXPECT_EQ(shown, (std::vector<std::string>{"settings not written", "plain", "Unknown error"}));
}

} // namespace
} // namespace quillan
