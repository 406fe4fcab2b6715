// Whose a replaced file is and who may replace it: its mode, owner and attributes kept, a new one
// made as cp makes one, and a file the user may not write refused before anything is written.
#include "quillan/platform.h"

#include "temp_dir.h"
#include "user_files_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace quillan::platform {
namespace {

namespace fs = std::filesystem;
using Names = std::set<std::string>;

// Each test or table case works in a subfolder of its own, so a listing of that folder shows
// exactly what the replacement left there.
class ReplacementPermissionsTest : public ::testing::Test {
protected:
    std::string Folder(const std::string& name) const {
        const std::string folder = PathIn(dir_.path(), name);
        // create_directories also makes missing parents and does not fail when the folder is
        // already there.
        fs::create_directories(folder);
        return folder;
    }
    const test_support::TempDir dir_{"quillan-permissions"};
};

// Takes a replacement through its three steps in the order it needs. When a step throws, the local
// object is destroyed as the exception passes, so what a caller checks afterwards is the state
// after cleanup.
void Replace(const std::string& path, std::string_view content) {
    FileReplacement replacement(path);
    replacement.Write(content);
    replacement.Commit();
}

#ifdef _WIN32

TEST_F(ReplacementPermissionsTest, AReadOnlyFileIsRefusedUntouched) {
    const std::string folder = Folder("read-only");
    const std::string path = PathIn(folder, "table.txt");
    MakeFile(path, "old");
    constexpr fs::perms kWrite =
        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    // With all three write bits gone, Windows marks the file read-only. The next line checks that
    // the attribute was really set, so the refusal is not tested on a writable file.
    fs::permissions(path, kWrite, fs::perm_options::remove);
    ASSERT_TRUE(GetFileAttributesW(fs::path(path).c_str()) & FILE_ATTRIBUTE_READONLY);
    const auto error = FailureOf([&] { Replace(path, "new"); });
    // Write permission comes back before the first assertion that can end the test, since a
    // read-only file can stop its folder from being deleted on Windows.
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->what(), path + ": permission denied");
    EXPECT_EQ(error->problem(), FileProblem::ReadOnly);
    EXPECT_EQ(FileText(path), "old");
    EXPECT_EQ(NamesIn(folder), Names{"table.txt"});
}

TEST_F(ReplacementPermissionsTest, TheOldFilesAttributesAreKept) {
    const std::string path = PathIn(Folder("attributes"), "table.txt");
    const std::wstring wide = fs::path(path).wstring();
    MakeFile(path, "old");
    constexpr DWORD kSet = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE;
    SetFileAttributesW(wide.c_str(), kSet);
    // Both bits must read back as set. With only one of them kept, the comparison at the end could
    // not hold, so the test is skipped.
    if ((GetFileAttributesW(wide.c_str()) & kSet) != kSet)
        GTEST_SKIP() << "this file system keeps no hidden attribute";
    Replace(path, "new");
    EXPECT_EQ(FileText(path), "new");
    EXPECT_EQ(GetFileAttributesW(wide.c_str()) & kSet, kSet);
}

#else

// Sets the umask for as long as this lives.
class ScopedUmask {
public:
    // umask returns the mask it replaces, and that is what the destructor puts back.
    explicit ScopedUmask(mode_t mask) : old_(::umask(mask)) {}
    ~ScopedUmask() { ::umask(old_); }
    // A copy would restore the old mask a second time, possibly over one set since.
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t old_;
};

// The mask 07777 drops the file type and keeps the set-ID and sticky bits with the permissions. A
// failed stat gives 0, which equals no mode expected here, so a missing file fails the comparison.
mode_t ModeOf(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// A new file gets 0666 less the umask: 027 leaves 0640. The old modes differ from what that rule
// gives: 0755 would become 0644 under 022, and 0604 would become 0600 under 077, so only a kept
// mode passes.
TEST_F(ReplacementPermissionsTest, ANewFileFollowsTheUmaskAndAnOldOneKeepsItsMode) {
    struct Case {
        const char* name;
        mode_t umask;
        std::optional<mode_t> old;
        mode_t expected;
    };
    const Case cases[] = {
        {"new, umask 022", 022, std::nullopt, 0644},
        {"new, umask 027", 027, std::nullopt, 0640},
        {"new, umask 077", 077, std::nullopt, 0600},
        {"new, umask 002", 002, std::nullopt, 0664},
        {"0640", 022, 0640, 0640},
        {"0755", 022, 0755, 0755},
        {"0604 under umask 077", 077, 0604, 0604},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = PathIn(Folder(c.name), "table.txt");
        if (c.old) {
            MakeFile(path, "old");
            // chmod ignores the umask, so the old file has exactly the mode of the table.
            ASSERT_EQ(::chmod(path.c_str(), *c.old), 0);
        }
        {
            // Only the replacement runs under the case's mask. It is restored at the end of the
            // block, before the next case makes its folder, which 077 would otherwise close to
            // other users.
            const ScopedUmask mask(c.umask);
            Replace(path, "new");
        }
        EXPECT_EQ(FileText(path), "new");
        EXPECT_EQ(ModeOf(path), c.expected);
    }
}

TEST_F(ReplacementPermissionsTest, TheOwnerAndGroupAreKeptWhereTheSystemLets) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
    const std::string path = PathIn(Folder("owner"), "table.txt");
    MakeFile(path, "old");
    ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
    // The mode comes after the owner because chown may clear the set-ID bits, here the 02000 in
    // 02640.
    ASSERT_EQ(::chmod(path.c_str(), 02640), 0);
    Replace(path, "new");
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, kNobody);
    EXPECT_EQ(info.st_gid, kNobody);
    EXPECT_EQ(info.st_mode & 07777, 02640u);
}

// Root passes the permission check that stops an ordinary user, so 0444 does not prevent the
// write, but it must still be the mode afterwards.
TEST_F(ReplacementPermissionsTest, RootMayReplaceAReadOnlyFileAsCpDoes) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root may write a read-only file";
    const std::string path = PathIn(Folder("root"), "table.txt");
    MakeFile(path, "old");
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    Replace(path, "new");
    EXPECT_EQ(FileText(path), "new");
    EXPECT_EQ(ModeOf(path), 0444u);
}

// The folder lets anyone make and rename files in it, so only the file's own permissions can
// stop the replacement.
TEST_F(ReplacementPermissionsTest, AFileTheUserMayNotWriteIsRefusedUntouched) {
    // Search permission on the enclosing folder lets a user other than its owner reach the paths
    // below it.
    ASSERT_EQ(::chmod(dir_.path().c_str(), 0755), 0);
    struct Case {
        const char* name;
        mode_t mode;
        bool usersOwn; // else root's
        FileProblem problem;
    };
    // With 0444 nobody has a write bit, so the problem is ReadOnly whoever owns the file. With
    // 0644 the owner could write but this user is not the owner, so it is NoAccess.
    const Case cases[] = {
        {"the user's own, read-only", 0444, true, FileProblem::ReadOnly},
        {"another's, read-only", 0444, false, FileProblem::ReadOnly},
        {"another's, writable by its owner only", 0644, false, FileProblem::NoAccess},
    };
    for (const Case& c : cases) {
        if (!c.usersOwn && ::geteuid() != 0) continue; // another user's file needs root
        SCOPED_TRACE(c.name);
        const std::string folder = Folder(c.name);
        ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
        const std::string path = PathIn(folder, "table.txt");
        MakeFile(path, "old");
        ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
        // Run by root, the new file belongs to root and must be given away to be the user's own.
        // Otherwise it already belongs to the user running the test.
        if (c.usersOwn && ::geteuid() == 0) {
            ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
        }
        // The checks are joined into one result for the call to return. The error is tested for
        // presence before its problem and message are read.
        EXPECT_TRUE(AsOrdinaryUser([&] {
            const auto error = FailureOf([&] { Replace(path, "new"); });
            return FileText(path) == "old" && error && error->problem() == c.problem &&
                   error->what() == path + ": permission denied";
        }));
        EXPECT_EQ(FileText(path), "old");
        EXPECT_EQ(NamesIn(folder), Names{"table.txt"});
    }
}

// No new file can be made beside it: the file itself is overwritten, and stays the same file.
TEST_F(ReplacementPermissionsTest, AFileInAFolderTheUserMayNotWriteIsOverwrittenInPlace) {
    ASSERT_EQ(::chmod(dir_.path().c_str(), 0755), 0);
    const std::string folder = Folder("closed");
    const std::string scratch = Folder("scratch");
    ASSERT_EQ(::chmod(scratch.c_str(), 0777), 0);
    const std::string path = PathIn(folder, "table.txt");
    // Content longer than the new one shows whether the file is cut to length: a tail left after
    // "new" would fail.
    MakeFile(path, "the old content, longer than the new");
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
    }
    // The folder is closed last, since an ordinary user could no longer make table.txt in it.
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);

    EXPECT_TRUE(AsOrdinaryUser([&] {
        // Temporary files are directed to a folder of the test's own, so the last check would find
        // one left behind.
        const ScopedTemporaryFolder temporary(scratch);
        Replace(path, "new");
        return FileText(path) == "new";
    }));
    // Deleting table.txt at cleanup needs write permission on its folder.
    ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(FileText(path), "new");
    // A file renamed over the name would have another inode number.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(NamesIn(folder), Names{"table.txt"});
    EXPECT_TRUE(NamesIn(scratch).empty());
}

#endif

} // namespace
} // namespace quillan::platform
