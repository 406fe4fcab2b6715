// A user's file replaced as cp and editors replace one: the new content, the names around it
// (links, hard links, temporaries), and what is left when the replacement fails or is given up.
#include "quillan/platform.h"

#include "temp_dir.h"
#include "user_files_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#ifndef _WIN32
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace quillan::platform {
namespace {

namespace fs = std::filesystem;
using Names = std::set<std::string>;

// GoogleTest constructs the fixture anew for each test, and dir_ with it, so folder names have to
// differ only within one test.
class FileReplacementTest : public ::testing::Test {
protected:
    // A fresh folder for one case of a table.
    std::string Folder(const std::string& name) const {
        const std::string folder = PathIn(dir_.path(), name);
        fs::create_directories(folder);
        return folder;
    }
    const test_support::TempDir dir_{"quillan-replace"};
};

// Bytes a text mode would change: CR LF, Ctrl+Z, NUL, bytes above 0x7F.
const std::string kNew("new\r\ncontent\x1a\0\x81\xff", 16);

TEST_F(FileReplacementTest, PutsTheContentInPlaceOnlyAtCommitAndLeavesNothingBeside) {
    struct Case {
        const char* name;
        // No value means there is no file at all, while an empty string means a file of zero
        // bytes.
        std::optional<std::string> old;
    };
    const Case cases[] = {
        {"a new file", std::nullopt},
        {"an empty file", ""},
        {"a longer file", "the old content, longer than the new one"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = Folder(c.name);
        const std::string path = PathIn(folder, "table.txt");
        if (c.old) MakeFile(path, *c.old);
        FileReplacement replacement(path);
        // The content goes in as two pieces, "new\r\n" and the other 11 bytes, so consecutive
        // writes must append.
        replacement.Write(kNew.substr(0, 5));
        replacement.Write(kNew.substr(5));
        // Nothing may show at the path before Commit: a new file is still absent and an old one
        // still has its old content.
        EXPECT_EQ(fs::exists(path), c.old.has_value());
        if (c.old) {
            EXPECT_EQ(FileText(path), *c.old);
        }
        replacement.Commit();
        EXPECT_EQ(FileText(path), kNew);
        EXPECT_EQ(replacement.Target(), path);
        // The replacement is still alive here, so Commit itself must have removed any temporary
        // file, not the destructor.
        EXPECT_EQ(NamesIn(folder), Names{"table.txt"});
    }
}

TEST_F(FileReplacementTest, GivenUpLeavesTheFileAsItWasAndNothingBeside) {
    struct Case {
        const char* name;
        bool exists;
        bool hardLinked; // written in place at Commit
    };
    const Case cases[] = {
        {"a new file", false, false},
        {"an existing file", true, false},
        {"a hard-linked file", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = Folder(c.name);
        const std::string path = PathIn(folder, "table.txt");
        if (c.exists) MakeFile(path, "old");
        if (c.hardLinked) fs::create_hard_link(path, PathIn(folder, "other.txt"));
        // Taken after the hard link is made, so other.txt counts among the names that must remain.
        const Names before = NamesIn(folder);
        {
            // The block ends without a Commit, so the destructor is what gives the replacement up.
            FileReplacement replacement(path);
            replacement.Write(kNew);
        }
        EXPECT_EQ(NamesIn(folder), before);
        if (c.exists) {
            EXPECT_EQ(FileText(path), "old");
        }
    }
}

// Renaming a new file over table.txt would leave other.txt with the old content, so a file with
// several names has to be written in place. The shorter replacement also shows that the old tail
// is cut off.
TEST_F(FileReplacementTest, EveryHardLinkSeesTheNewContent) {
    struct Case {
        const char* name;
        std::string old;
        std::string replacement;
    };
    const Case cases[] = {
        {"longer than before", "old", "the new content, longer than the old"},
        {"shorter than before", "the old content, longer than the new", "new"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = Folder(c.name);
        const std::string path = PathIn(folder, "table.txt");
        const std::string other = PathIn(folder, "other.txt");
        MakeFile(path, c.old);
        fs::create_hard_link(path, other);
#ifndef _WIN32
        // 0604 is a mode the usual umasks do not produce, so finding it afterwards means it was
        // kept.
        ASSERT_EQ(::chmod(path.c_str(), 0604), 0);
        struct stat before {};
        ASSERT_EQ(::stat(path.c_str(), &before), 0);
#endif
        FileReplacement replacement(path);
        replacement.Write(c.replacement);
        replacement.Commit();
        EXPECT_EQ(FileText(path), c.replacement);
        EXPECT_EQ(FileText(other), c.replacement);
        EXPECT_EQ(NamesIn(folder), (Names{"other.txt", "table.txt"}));
#ifndef _WIN32
        struct stat after {};
        ASSERT_EQ(::stat(path.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino); // the same file, not a new one of the name
        // Both names, table.txt and other.txt, still lead to the one file.
        EXPECT_EQ(after.st_nlink, 2u);
        EXPECT_EQ(after.st_mode & 07777, 0604u);
#endif
    }
}

TEST_F(FileReplacementTest, ALinkStaysALinkAndWhatItLeadsToGetsTheContent) {
    struct Link {
        const char* at;
        const char* holds;
        bool absolute = false; // holds the folder's full path in front
    };
    struct Case {
        const char* name;
        // The order lets a chain be built from its far end: middle.txt exists before table.txt
        // points to it.
        std::vector<Link> links; // made in this order
        const char* path;        // the one replaced
        const char* target;
        bool targetExists;
    };
    const Case cases[] = {
        {"a link", {{"table.txt", "real.txt"}}, "table.txt", "real.txt", true},
        {"a chain of links",
         {{"middle.txt", "real.txt"}, {"table.txt", "middle.txt"}},
         "table.txt",
         "real.txt",
         true},
        {"a link into a subfolder",
         {{"table.txt", "sub/real.txt"}},
         "table.txt",
         "sub/real.txt",
         true},
        {"a link out of a subfolder",
         {{"sub/table.txt", "../real.txt"}},
         "sub/table.txt",
         "real.txt",
         true},
        {"a link by full path", {{"table.txt", "real.txt", true}}, "table.txt", "real.txt", true},
        {"a link to nothing", {{"table.txt", "made.txt"}}, "table.txt", "made.txt", false},
        {"a chain to nothing",
         {{"middle.txt", "made.txt"}, {"table.txt", "middle.txt"}},
         "table.txt",
         "made.txt",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = Folder(c.name);
        fs::create_directory(PathIn(folder, "sub"));
        // Separators become the platform's own, so on Windows "sub/real.txt" is written with a
        // backslash.
        const std::string target = fs::path(PathIn(folder, c.target)).make_preferred().string();
        if (c.targetExists) MakeFile(target, "old");
        std::vector<std::pair<std::string, std::string>> links;
        for (const Link& link : c.links) {
            // A relative link is resolved from the folder it lies in, so "../real.txt" in sub
            // leads to real.txt one level up. The text is therefore stored as it stands, and only
            // an absolute link gets the folder in front.
            const std::string holds =
                fs::path(link.absolute ? PathIn(folder, link.holds) : std::string(link.holds))
                    .make_preferred()
                    .string();
            links.emplace_back(PathIn(folder, link.at), holds);
            // The skip leaves the whole test, not just this case.
            if (!MakeLink(holds, links.back().first)) GTEST_SKIP() << "no symbolic links here";
        }
        const Names before = NamesIn(folder);
        const Names beforeInSub = NamesIn(PathIn(folder, "sub"));

        FileReplacement replacement(PathIn(folder, c.path));
        replacement.Write(kNew);
        replacement.Commit();
        EXPECT_EQ(FileText(target), kNew);
        // Target may spell the path differently, so the two are compared as files and not as
        // strings.
        EXPECT_TRUE(fs::equivalent(replacement.Target(), target)) << replacement.Target();
        for (const auto& [at, holds] : links) {
            EXPECT_TRUE(fs::is_symlink(at)) << at;
            // The link must hold the very text it was made with, not a resolved path.
            EXPECT_EQ(fs::read_symlink(at).string(), holds) << at;
        }
        Names expected = before;
        Names expectedInSub = beforeInSub;
        // The only name that may appear is that of a target that was missing. In both such cases
        // it lies in the folder itself, so the list for sub stays unchanged.
        if (!c.targetExists) expected.insert(c.target);
        EXPECT_EQ(NamesIn(folder), expected);
        EXPECT_EQ(NamesIn(PathIn(folder, "sub")), expectedInSub);
    }
}

TEST_F(FileReplacementTest, RefusesAFolderAtThePath) {
    const std::string folder = Folder("folders");
    const std::string path = PathIn(folder, "table.txt");
    fs::create_directory(path);
    const std::string link = PathIn(folder, "link.txt");
    const bool linked = MakeLink(path, link);
    for (const std::string& at : {path, link}) {
        if (at == link && !linked) continue; // no symbolic links here
        SCOPED_TRACE(at);
        // The constructor alone has to refuse, before any content is given.
        const auto error = FailureOf([&] { FileReplacement replacement(at); });
        ASSERT_TRUE(error);
        // The message names the path as the caller gave it, so for the link it is the link's path
        // and not the folder's.
        EXPECT_EQ(error->what(), at + ": is a folder");
        EXPECT_EQ(error->problem(), FileProblem::Folder);
    }
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_TRUE(fs::is_empty(path));
}

TEST_F(FileReplacementTest, RefusesAFileInAFolderThatIsNotThere) {
    const std::string folder = Folder("missing");
    MakeFile(PathIn(folder, "plain.txt"), "old");
    // One parent does not exist and the other is a plain file. Both "gone/table.txt" and
    // "plain.txt/table.txt" must give the same message.
    for (const char* missing : {"gone", "plain.txt"}) {
        SCOPED_TRACE(missing);
        const std::string path = PathIn(PathIn(folder, missing), "table.txt");
        const auto error = FailureOf([&] { FileReplacement replacement(path); });
        ASSERT_TRUE(error);
        EXPECT_EQ(error->what(), path + ": no such folder");
    }
    EXPECT_EQ(NamesIn(folder), Names{"plain.txt"});
    EXPECT_EQ(FileText(PathIn(folder, "plain.txt")), "old");
}

TEST_F(FileReplacementTest, AFailedCommitRemovesTheNewFile) {
    const std::string folder = Folder("taken");
    const std::string path = PathIn(folder, "table.txt");
    FileReplacement replacement(path);
    replacement.Write(kNew);
    // The folder has to appear after construction, since the constructor refuses one that is
    // already there.
    fs::create_directory(path); // taken by a folder meanwhile
    EXPECT_TRUE(FailureOf([&] { replacement.Commit(); }));
    EXPECT_TRUE(FailureOf([&] { replacement.Commit(); })); // and no second try writes anything
    // Checked while the replacement is still alive, so the failed Commit must have removed its new
    // file without waiting for the destructor.
    EXPECT_EQ(NamesIn(folder), Names{"table.txt"});
    EXPECT_TRUE(fs::is_directory(path));
}

#ifndef _WIN32
// A file size limit fails a write as a full disk does.
TEST_F(FileReplacementTest, AFailedWriteKeepsTheOldFileAndLeavesNothingBeside) {
    for (const bool hardLinked : {false, true}) {
        SCOPED_TRACE(hardLinked ? "hard-linked" : "one name");
        const std::string folder = Folder(hardLinked ? "linked" : "single");
        const std::string path = PathIn(folder, "table.txt");
        MakeFile(path, "old");
        if (hardLinked) fs::create_hard_link(path, PathIn(folder, "other.txt"));
        const Names before = NamesIn(folder);
        // The size limit and the ignored signal belong to the child process alone, so the test
        // program and its other tests keep their own settings.
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // By default SIGXFSZ ends the process. Ignored, it lets the write fail with EFBIG
            // instead.
            std::signal(SIGXFSZ, SIG_IGN);
            // The write of 8192 bytes below is twice this limit, so it cannot complete.
            const rlimit limit{4096, 4096};
            // Collects the child's checks into its exit status, because a failed expectation
            // recorded in the child would not reach the parent.
            bool refused = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
            {
                // The block destroys the replacement before _exit, which runs no destructors.
                // Without it the cleanup would not happen and a temporary file could remain.
                FileReplacement replacement(path);
                const auto write = FailureOf([&] { replacement.Write(std::string(8192, 'x')); });
                refused = refused && write && write->what() == path + ": " + std::strerror(EFBIG);
                // Once a write has failed, Commit must fail too, or cut-off content could take the
                // old file's place.
                refused = refused && FailureOf([&] { replacement.Commit(); });
            }
            ::_exit(refused ? 0 : 1);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        // WIFEXITED comes first because the exit status means something only when the child was
        // not ended by a signal.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        EXPECT_EQ(FileText(path), "old");
        EXPECT_EQ(NamesIn(folder), before);
    }
}
#endif

} // namespace
} // namespace quillan::platform
