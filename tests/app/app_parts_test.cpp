// Start-up's parts: the single-instance guard, the error box's text, the escaped-exception hook.
#include "error_box.h"
#include "instance_guard.h"
#include "temp_dir.h"

#include "quillan/error.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <limits.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace quillan {
namespace {

class InstanceGuardTest : public testing::Test {
protected:
    test_support::TempDir temp_{"quillan-guard"};
    // Reads temp_, so it must stay declared after it: members are initialised in the order of
    // declaration.
    const std::string dir_ = temp_.path();
};

TEST_F(InstanceGuardTest, OneCopyPerName) {
    // On the heap so that the test can end this guard midway, by reset, and see the name become
    // free.
    auto first = std::make_unique<InstanceGuard>(dir_, "quillan");
    EXPECT_FALSE(first->AnotherCopyRuns());
    // Each unnamed guard lives until the end of its statement, so it can't hold a name against the
    // checks below it.
    EXPECT_TRUE(InstanceGuard(dir_, "quillan").AnotherCopyRuns());
    EXPECT_FALSE(InstanceGuard(dir_, "Quillan").AnotherCopyRuns()); // other letter case
    EXPECT_FALSE(InstanceGuard(dir_, "quillan-copy").AnotherCopyRuns());
    first.reset();
    EXPECT_FALSE(InstanceGuard(dir_, "quillan").AnotherCopyRuns()); // free once it ended
}

TEST_F(InstanceGuardTest, WithoutAPlaceForTheGuardTheProgramStillRuns) {
    // An empty folder name and a folder that isn't there: in both cases the guard must answer that
    // no other copy runs, or the program would refuse to start.
    EXPECT_FALSE(InstanceGuard("", "quillan").AnotherCopyRuns());
    EXPECT_FALSE(InstanceGuard(dir_ + "/missing", "quillan").AnotherCopyRuns());
}

TEST_F(InstanceGuardTest, NamesTooLongForAFileNameStillGetOne) {
    // 233 characters are the most that "quillan-instance-NAME.lock" holds within NAME_MAX.
    for (const std::size_t length : {233, 234, 255, 300, 4000}) {
        // The last letter sits at the very end, where plain cutting to length would lose it and
        // make the "a" and "b" names the same.
        const std::string name = std::string(length - 1, 'q') + "a";
        // Must live through both checks below, as it is the running copy they are measured
        // against.
        const InstanceGuard first(dir_, name);
        EXPECT_TRUE(InstanceGuard(dir_, name).AnotherCopyRuns()) << length;
        // Names alike but for their last character keep apart.
        EXPECT_FALSE(InstanceGuard(dir_, std::string(length - 1, 'q') + "b").AnotherCopyRuns())
            << length;
    }
}

TEST(LockFileName, KeepsTheStartOfALongNameWhole) {
    EXPECT_EQ(LockFileName("quillan"), "quillan-instance-quillan.lock");
    std::string name;
    // 100 characters of three bytes give 300 bytes, more than NAME_MAX (255) even before the
    // prefix and ".lock" are added.
    for (int i = 0; i < 100; ++i)
        name += "あ";
    const std::string file = LockFileName(name);
    // The 17 bytes of prefix, 21 whole characters (63 bytes) and a dash make 81; with 16 hex
    // digits and ".lock" the file name has 102 bytes.
    const std::string start = "quillan-instance-" + name.substr(0, 21 * 3) + "-";
    EXPECT_LE(file.size(), std::size_t{NAME_MAX});
    EXPECT_EQ(file.substr(0, start.size()), start); // no character cut in two
    EXPECT_EQ(file.size(), start.size() + 16 + 5);  // the hash in hex, ".lock"
    EXPECT_TRUE(file.ends_with(".lock"));
}

// Runs `check` as an ordinary user (in a child that gives up root, when the tests run as root),
// so that root can play the other user.
bool AsOrdinaryUser(const std::function<bool()>& check) {
    if (geteuid() != 0) return check();
    const pid_t pid = fork();
    // The group goes first, because after setuid the child would lack the right to change it. The
    // child leaves by _exit so that it doesn't run the parent's exit handlers or flush its copied
    // buffers; status 0 means that both changes worked and the check held.
    if (pid == 0) _exit(setgid(65534) == 0 && setuid(65534) == 0 && check() ? 0 : 1);
    int status = 0;
    waitpid(pid, &status, 0);
    // A child that was killed by a signal counts as a failed check too.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(RuntimeDirectory, IsTheSessionsWhereItHasOne) {
    EXPECT_EQ(RuntimeDirectory("/run/user/1000", "/nonexistent"), "/run/user/1000");
}

// Without a session folder, one under a shared temporary folder in which another user may have
// taken a name first.
TEST(RuntimeDirectory, FallsBackToAFolderOnlyTheUserCanEnter) {
    enum class Entry { None, OwnFolder, OtherUsersFolder, OpenFolder, Link, File };
    struct Case {
        const char* name;
        Entry runtime; // at <temp>/runtime-<uid>
        Entry quillan; // at <temp>/quillan-<uid>
        // The stem of the folder expected, without the user's number; empty when neither place may
        // be used.
        const char* chosen;
    };
    const Case cases[] = {
        {"none yet", Entry::None, Entry::None, "runtime"},
        {"there from before", Entry::OwnFolder, Entry::None, "runtime"},
        {"another user's", Entry::OtherUsersFolder, Entry::None, "quillan"},
        {"open to others", Entry::OpenFolder, Entry::None, "quillan"},
        {"a link to the user's folder", Entry::Link, Entry::None, "quillan"},
        {"a file", Entry::File, Entry::None, "quillan"},
        {"second there from before", Entry::File, Entry::OwnFolder, "quillan"},
        {"both another user's", Entry::OtherUsersFolder, Entry::OtherUsersFolder, ""},
    };
    // As root, the checks run under the id that AsOrdinaryUser switches to, so the folder names
    // and owners must carry 65534 rather than 0.
    const uid_t user = geteuid() == 0 ? 65534 : geteuid();
    for (const Case& c : cases) {
        if (geteuid() != 0 && c.runtime == Entry::OtherUsersFolder) continue; // needs root
        const test_support::TempDir temp("quillan-tmp");
        // Open to all with the sticky bit, as /tmp usually is: the child that gave up root can
        // make its folder here, but can't remove another user's.
        std::filesystem::permissions(temp.path(), std::filesystem::perms::all |
                                                      std::filesystem::perms::sticky_bit);
        const auto place = [&](const std::string& stem, Entry entry) {
            const std::string path = temp.path() + "/" + stem + "-" + std::to_string(user);
            const std::string elsewhere = temp.path() + "/elsewhere-" + stem;
            bool made = true;
            switch (entry) {
            case Entry::None:
                return;
            // Made just like the user's own folder; the difference is that the lchown after the
            // switch is skipped, which leaves root as the owner.
            case Entry::OtherUsersFolder: // root's, where the checks run as another user
            case Entry::OwnFolder:
                made = mkdir(path.c_str(), 0700) == 0;
                break;
            case Entry::OpenFolder:
                made = mkdir(path.c_str(), 0755) == 0;
                break;
            case Entry::File:
                made = close(creat(path.c_str(), 0600)) == 0;
                break;
            case Entry::Link:
                // The target is a private folder of the user, so the link itself is the one thing
                // left to object to.
                made = mkdir(elsewhere.c_str(), 0700) == 0 &&
                       lchown(elsewhere.c_str(), user, user) == 0 &&
                       symlink(elsewhere.c_str(), path.c_str()) == 0;
                break;
            }
            // lchown changes a link itself and not what it points to, so the Link case stays owned
            // by the user at both ends.
            if (entry != Entry::OtherUsersFolder)
                made = made && lchown(path.c_str(), user, user) == 0;
            ASSERT_TRUE(made) << c.name << ": " << path;
        };
        place("runtime", c.runtime);
        place("quillan", c.quillan);
        const std::string expected =
            *c.chosen ? temp.path() + "/" + c.chosen + "-" + std::to_string(user) : "";
        // The check answers with a bool because a failed EXPECT inside the forked child would be
        // recorded in the child's memory and never reach this process.
        EXPECT_TRUE(AsOrdinaryUser([&] {
            const std::string chosen = RuntimeDirectory(nullptr, temp.path());
            if (chosen != expected) return false;
            if (chosen.empty()) return true;
            // A second copy comes to the same folder and finds the first one's guard there.
            const InstanceGuard first(chosen, "quillan");
            return !first.AnotherCopyRuns() &&
                   InstanceGuard(RuntimeDirectory(nullptr, temp.path()), "quillan")
                       .AnotherCopyRuns();
        })) << c.name;
    }
}

TEST(GuardName, IsTheExecutablesFileName) {
    // The test binary itself is the running executable.
    EXPECT_EQ(GuardName(nullptr), "app_tests");
}

TEST(ErrorBox, AddsAFullStopAfterCharactersSortingAfterIt) {
    // The last character is compared with "." (2E): "c" (63) and "/" (2F) sort after it and get a
    // full stop, while "!" (21) and "-" (2D) sort before it and get none. An empty message stays
    // empty.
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
    // The display writes to `shown` by reference, so it has to be taken off again before this test
    // ends.
    SetExceptionDisplay([&](const std::exception& error) { shown.emplace_back(error.what()); });
    RunGuarded([] { throw Error("settings not written"); });
    RunGuarded([] { throw Abort(); });
    RunGuarded([] { throw std::runtime_error("plain"); });
    // Not a std::exception, so it has no text of its own and arrives as "Unknown error". Of the
    // five runs three are shown: the Abort and the one that throws nothing leave no entry.
    RunGuarded([] { throw 42; });
    RunGuarded([] {});
    SetExceptionDisplay(nullptr);
    EXPECT_EQ(shown, (std::vector<std::string>{"settings not written", "plain", "Unknown error"}));
}

} // namespace
} // namespace quillan
