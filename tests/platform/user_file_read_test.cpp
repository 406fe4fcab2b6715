// A user's file read as any program reads it (through links, from FIFOs and pipes, in binary),
// and the scratch file that keeps input read only once for a second reading.
#include "quillan/platform.h"

#include "temp_dir.h"
#include "user_files_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#endif

namespace quillan::platform {
namespace {

namespace fs = std::filesystem;

// Bytes a text mode would change: CR LF, Ctrl+Z, NUL, bytes above 0x7F.
const std::string kContent("table\r\n\x1a\0\x81\xff\n", 12);

class UserFileReadTest : public ::testing::Test {
protected:
    std::string At(const std::string& name) const { return PathIn(dir_.path(), name); }
    const test_support::TempDir dir_{"quillan-read"};
};

TEST_F(UserFileReadTest, SaysWhyAFileCannotBeRead) {
    fs::create_directory(At("folder"));
    const bool linked = MakeLink(At("nowhere"), At("dangling"));
    struct Case {
        const char* name;
        std::string path;
        std::string reason;
        FileProblem problem;
    };
    const Case cases[] = {
        {"a missing file", At("missing.txt"), "no such file", FileProblem::Other},
        {"a missing folder", PathIn(At("missing"), "table.txt"), "no such file",
         FileProblem::Other},
        {"a folder", At("folder"), "is a folder", FileProblem::Folder},
        {"a link to nothing", At("dangling"), "no such file", FileProblem::Other},
    };
    for (const Case& c : cases) {
        if (c.path == At("dangling") && !linked) continue; // no symbolic links here
        SCOPED_TRACE(c.name);
        const auto error = FailureOf([&] { CloseFile(OpenUserFileToRead(c.path)); });
        ASSERT_TRUE(error);
        EXPECT_EQ(error->what(), c.path + ": " + c.reason);
        EXPECT_EQ(error->problem(), c.problem);
    }
}

TEST_F(UserFileReadTest, ReadsAFileInBinaryAndAgainFromTheStart) {
    MakeFile(At("table.txt"), kContent);
    const bool linked = MakeLink(At("table.txt"), At("link.txt"));
    for (const char* name : {"table.txt", "link.txt"}) {
        if (name == std::string("link.txt") && !linked) continue; // no symbolic links here
        SCOPED_TRACE(name);
        const int fd = OpenUserFileToRead(At(name));
        EXPECT_TRUE(IsRegularFile(fd));
        EXPECT_EQ(ReadAll(fd), kContent);
        EXPECT_TRUE(Rewind(fd));
        EXPECT_EQ(ReadAll(fd), kContent);
        CloseFile(fd);
    }
}

TEST(IsRegularFile, APipeIsNoRegularFileAndCannotBeRewound) {
    int ends[2];
#ifdef _WIN32
    ASSERT_EQ(_pipe(ends, 4096, _O_BINARY), 0);
#else
    ASSERT_EQ(::pipe(ends), 0);
#endif
    ASSERT_TRUE(WriteText(ends[1], "piped"));
    CloseFile(ends[1]);
    EXPECT_FALSE(IsRegularFile(ends[0]));
    EXPECT_FALSE(Rewind(ends[0]));
    EXPECT_EQ(ReadAll(ends[0]), "piped");
    CloseFile(ends[0]);
}

#ifndef _WIN32

// Read by the names a shell gives them: a FIFO (mkfifo) and standard input (/dev/stdin, which
// leads to /proc/self/fd/0).
TEST_F(UserFileReadTest, ReadsAFifoOrAPipeByItsName) {
    struct Case {
        const char* name;
        // Makes the name and a writer that fills it with kContent; gives the name, and a
        // descriptor of the test's own to close once it is read.
        std::function<std::string(std::thread&, int&)> start;
    };
    const Case cases[] = {
        {"FIFO",
         [this](std::thread& writer, int&) {
             const std::string path = At("fifo");
             EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
             // Opening the FIFO waits for the reader, so the writer has a thread of its own.
             writer = std::thread([path] {
                 const int fd = ::open(path.c_str(), O_WRONLY);
                 WriteText(fd, kContent);
                 ::close(fd);
             });
             return path;
         }},
        {"pipe",
         [](std::thread& writer, int& held) {
             int ends[2];
             EXPECT_EQ(::pipe(ends), 0);
             writer = std::thread([fd = ends[1]] {
                 WriteText(fd, kContent);
                 ::close(fd);
             });
             held = ends[0];
             return "/proc/self/fd/" + std::to_string(ends[0]);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::thread writer;
        int held = -1;
        const std::string path = c.start(writer, held);
        const int fd = OpenUserFileToRead(path);
        EXPECT_EQ(ReadAll(fd), kContent);
        EXPECT_FALSE(IsRegularFile(fd));
        EXPECT_FALSE(Rewind(fd));
        ::close(fd);
        writer.join();
        if (held >= 0) ::close(held);
    }
}

TEST_F(UserFileReadTest, AFileTheUserMayNotReadIsRefused) {
    ASSERT_EQ(::chmod(dir_.path().c_str(), 0755), 0);
    const std::string path = At("secret.txt");
    MakeFile(path, kContent);
    ASSERT_EQ(::chmod(path.c_str(), 0200), 0); // root's where the tests run as root
    EXPECT_TRUE(AsOrdinaryUser([&] {
        const auto error = FailureOf([&] { CloseFile(OpenUserFileToRead(path)); });
        return error && error->what() == path + ": permission denied" &&
               error->problem() == FileProblem::NoAccess;
    }));
}

#endif

TEST(OpenScratchFile, KeepsWhatIsWrittenForASecondReadingAndLeavesNoName) {
    const test_support::TempDir temporary("quillan-scratch");
    const ScopedTemporaryFolder scoped(temporary.path());
    const int fd = OpenScratchFile();
    ASSERT_TRUE(WriteText(fd, kContent));
    EXPECT_TRUE(IsRegularFile(fd));
    EXPECT_TRUE(Rewind(fd));
    EXPECT_EQ(ReadAll(fd), kContent);
#ifdef _WIN32
    // Windows gives it a name while it is open, but nobody else can open it.
    for (const std::string& name : NamesIn(temporary.path()))
        EXPECT_FALSE(std::ifstream(PathIn(temporary.path(), name)).is_open()) << name;
#else
    EXPECT_TRUE(NamesIn(temporary.path()).empty());
#endif
    CloseFile(fd);
    EXPECT_TRUE(NamesIn(temporary.path()).empty());
}

TEST(OpenScratchFile, SaysSoWhereTheTemporaryFolderIsMissing) {
    const test_support::TempDir temporary("quillan-scratch");
    const ScopedTemporaryFolder scoped(PathIn(temporary.path(), "gone"));
    const auto error = FailureOf([] { CloseFile(OpenScratchFile()); });
    ASSERT_TRUE(error);
    EXPECT_NE(std::string(error->what()).find("gone"), std::string::npos) << error->what();
}

} // namespace
} // namespace quillan::platform
