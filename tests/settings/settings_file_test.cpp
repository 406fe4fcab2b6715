// The settings file on disk: reading, one-step writing, and what is never overwritten.
#include "quillan/error.h"
#include "quillan/platform.h"
#include "quillan/settings.h"

#include "temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#ifdef _WIN32
#include <windows.h>

#include <atomic>
#include <iterator>
#include <thread>
#include <utility>
#else
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace quillan {
namespace {

namespace fs = std::filesystem;
using Action = SettingsFileError::Action;
using platform::FileProblem;

// GoogleTest builds a new fixture for each test, so every test starts with its own temporary
// folder. conv.INI does not exist in it until the test writes it.
class SettingsFileTest : public testing::Test {
protected:
    // Binary mode keeps CR LF and code page 932 bytes as given on Windows too. The stream is a
    // temporary, so the file is flushed and closed when the statement ends, before anything reads
    // it.
    void Write(const std::string& content) { std::ofstream(path_, std::ios::binary) << content; }
    // Gives the bytes as they are on disk, past IniFile, so line ends and comments can be compared
    // exactly. A file that cannot be opened gives an empty string.
    std::string Read() const {
        std::ifstream in(path_, std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        return content.str();
    }
    // The error message of `action`, or "" when it throws none.
    // What failed, where and why, as the settings layer reports it; empty when nothing did.
    static std::string ErrorOf(const std::function<void()>& action) {
        try {
            action();
        } catch (const SettingsFileError& error) {
            // Other exception types are not caught, so they fail the test instead of passing for a
            // settings error.
            return Said(error.action(), error.path(), error.problem());
        }
        return "";
    }
    // Builds both the reported and the expected text, so comparing two strings checks action, path
    // and problem at once.
    static std::string Said(Action action, const std::string& path, FileProblem problem) {
        return (action == Action::Read ? "read " : "write ") + path + " " +
               std::to_string(static_cast<int>(problem));
    }
    std::string Failed(Action action, FileProblem problem) const {
        return Said(action, path_, problem);
    }

    // The order of these three matters: members are initialised as declared, and each of the later
    // two is made from the one before.
    test_support::TempDir temp_{"quillan-settings"};
    const std::string dir_ = temp_.path();
    const std::string path_ = (fs::path(dir_) / "conv.INI").string();
};

TEST_F(SettingsFileTest, WindowSettingsReadBackAndFillInDefaults) {
    {
        IniFile ini(path_);
        // With no file yet, reading gives the default and no error.
        EXPECT_EQ(ReadWindowSettings(ini).left, 10);
        WriteWindowSettings(ini, {.left = -40, .top = 151, .flg = 3});
    }
    const std::string newLine(platform::kNewLine);
    // A new file gets its keys in the order Top, Left, Flg and the line end of the system,
    // whatever the order of the struct fields.
    EXPECT_EQ(Read(),
              "[Main]" + newLine + "Top=151" + newLine + "Left=-40" + newLine + "Flg=3" + newLine);
    const WindowSettings back = ReadWindowSettings(IniFile(path_));
    EXPECT_EQ(back.left, -40);
    EXPECT_EQ(back.top, 151);
    EXPECT_EQ(back.flg, 3);

    // Each key falls back by itself: Left is read as hex 30, the missing Top gives 10, and Flg,
    // which is no number, gives 0.
    Write("[Main]\r\nLeft=0x1E\r\nFlg=abc\r\n");
    const WindowSettings partial = ReadWindowSettings(IniFile(path_));
    EXPECT_EQ(partial.left, 30);
    EXPECT_EQ(partial.top, 10);
    EXPECT_EQ(partial.flg, 0);
}

TEST_F(SettingsFileTest, AFileOfTheWindowsProgramReadsBackAndKeepsItsForm) {
    // Code page 932 comments, CR LF, hex values, as the profile functions keep them.
    Write("; \x90\xDD\x92\xE8\r\n[Main]\r\nLeft=$1E\r\nTop=0x20\r\nFlg=1\r\n");
    IniFile ini(path_);
    const WindowSettings read = ReadWindowSettings(ini);
    EXPECT_EQ(read.left, 30);
    EXPECT_EQ(read.top, 32);
    EXPECT_EQ(read.flg, 1);
    WriteWindowSettings(ini, {.left = 5, .top = 6, .flg = 2});
    // The keys stay in the order of the file, Left before Top, and the hex values are replaced by
    // decimal ones. The comment bytes and CR LF come through unchanged.
    EXPECT_EQ(Read(), "; \x90\xDD\x92\xE8\r\n[Main]\r\nLeft=5\r\nTop=6\r\nFlg=2\r\n");
}

TEST_F(SettingsFileTest, AReadOnlyFileIsRefusedAndKept) {
    Write("[Main]\nTop=1\n");
    // The test does not go through AsOrdinaryUser, so the refusal is expected for root as well,
    // whom permission bits alone do not stop.
    fs::permissions(path_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    IniFile ini(path_);
    EXPECT_EQ(ErrorOf([&] { ini.WriteInteger("Main", "Top", 2); }),
              Failed(Action::Write, FileProblem::ReadOnly));
    EXPECT_EQ(Read(), "[Main]\nTop=1\n");
    // Restores access so that the file can be deleted afterwards; Windows refuses to delete a
    // read-only file.
    fs::permissions(path_, fs::perms::owner_all);
}

TEST_F(SettingsFileTest, AMissingFolderIsRefused) {
    IniFile ini((fs::path(dir_) / "missing" / "conv.INI").string());
    EXPECT_THROW(ini.WriteInteger("Main", "Top", 2), Error);
    // The write must not create the folder on the way to failing.
    EXPECT_FALSE(fs::exists(fs::path(dir_) / "missing"));
}

TEST_F(SettingsFileTest, AFolderInTheFilesPlaceIsAnErrorNotAnEmptyFile) {
    fs::create_directory(path_);
    IniFile ini(path_);
    // Returning the default 0 here would hide the problem, so the read has to throw.
    EXPECT_EQ(ErrorOf([&] { ini.ReadInteger("Main", "Top", 0); }),
              Failed(Action::Read, FileProblem::Folder));
    EXPECT_EQ(ErrorOf([&] { ini.WriteInteger("Main", "Top", 2); }),
              Failed(Action::Write, FileProblem::Folder));
    EXPECT_TRUE(fs::is_directory(path_));
}

// Far beyond any settings file: neither read whole nor replaced.
TEST_F(SettingsFileTest, AFileTooLargeIsRefusedAndKept) {
    Write("[Main]\nTop=1\n");
    // Grows the file to 16 MiB and one byte. The valid text stays at its start, so a reader that
    // took just the first part would find Top=1 instead of reporting the size.
    fs::resize_file(path_, (16 << 20) + 1);
    IniFile ini(path_);
    EXPECT_EQ(ErrorOf([&] { ini.ReadInteger("Main", "Top", 0); }),
              Failed(Action::Read, FileProblem::TooLarge));
    EXPECT_EQ(ErrorOf([&] { ini.WriteInteger("Main", "Top", 2); }),
              Failed(Action::Write, FileProblem::TooLarge));
    EXPECT_EQ(fs::file_size(path_), (16u << 20) + 1);
}

#ifdef _WIN32

// Another program's handle on the file, without FILE_SHARE_DELETE: it cannot be replaced while
// the handle is open. An antivirus or a sync client holds one for a moment.
class FileHolder {
public:
    // FILE_SHARE_READ lets others read while the handle is open, so the writer can still load the
    // old text and is stopped only when it replaces the file.
    explicit FileHolder(const std::string& path)
        : handle_(CreateFileW(fs::path(path).wstring().c_str(), GENERIC_READ, FILE_SHARE_READ,
                              nullptr, OPEN_EXISTING, 0, nullptr)) {}
    ~FileHolder() {
        // The join comes first: the thread may still be using handle_, and destroying a joinable
        // std::thread ends the program. Afterwards the handle is open only if CloseAfter was never
        // called.
        if (closer_.joinable()) closer_.join();
        if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    }
    FileHolder(const FileHolder&) = delete;
    FileHolder& operator=(const FileHolder&) = delete;
    bool Holds() const { return handle_ != INVALID_HANDLE_VALUE; }
    // May be called once per holder, since assigning to closer_ while it is still joinable ends
    // the program.
    void CloseAfter(DWORD delayMs) {
        closer_ = std::thread([this, delayMs] {
            Sleep(delayMs);
            // The exchange leaves INVALID_HANDLE_VALUE behind, so the destructor does not close
            // the same handle again.
            CloseHandle(handle_.exchange(INVALID_HANDLE_VALUE));
        });
    }

private:
    std::atomic<HANDLE> handle_;
    std::thread closer_;
};

TEST_F(SettingsFileTest, AWriteWaitsOutAFileHeldForAMomentAndSaysWhenItStaysHeld) {
    Write("[Main]\nTop=1\n");
    {
        FileHolder holder(path_);
        ASSERT_TRUE(holder.Holds());
        holder.CloseAfter(300);
        IniFile ini(path_);
        // The file is still held when the write starts, so it succeeds only by trying again for
        // longer than the 300 ms.
        EXPECT_EQ(ErrorOf([&] { ini.WriteInteger("Main", "Top", 2); }), "");
    }
    EXPECT_EQ(IniFile(path_).ReadInteger("Main", "Top", 0), 2);
    {
        FileHolder holder(path_);
        ASSERT_TRUE(holder.Holds());
        IniFile ini(path_);
        // This holder lets go only at the end of the block, so the write has to give up and name
        // the cause.
        EXPECT_EQ(ErrorOf([&] { ini.WriteInteger("Main", "Top", 3); }),
                  Failed(Action::Write, FileProblem::InUse));
    }
    EXPECT_EQ(IniFile(path_).ReadInteger("Main", "Top", 0), 2);
    // Counts the entries of the folder: one means conv.INI alone, with no temporary left by the
    // write that failed.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

#else

// Runs `check` in a child process as an ordinary user when the tests run as root, since root
// may read and write anywhere.
bool AsOrdinaryUser(const std::function<bool()>& check) {
    if (geteuid() != 0) return check();
    const pid_t pid = fork();
    if (pid < 0) return false; // no child, no check: not a pass
    // The group has to change first, because after setuid the process no longer has the right to
    // change it. _exit skips destructors and exit handlers, so the child does not clean up what
    // the parent still uses. Only the exit status comes back, which is why `check` returns a bool:
    // a failed EXPECT in the child would be lost.
    if (pid == 0) _exit(setgid(65534) == 0 && setuid(65534) == 0 && check() ? 0 : 1);
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal has no exit status and counts as a failure.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(SettingsFileTest, OnlyARegularFileIsReadOrReplaced) {
    const std::string victim = dir_ + "/victim";
    std::ofstream(victim) << "precious\n";
    struct Planted {
        const char* name;
        std::function<void(const std::string&)> plant;
        FileProblem reason;
    };
    const FileProblem link = FileProblem::Link;
    const Planted cases[] = {
        {"link to a file", [&](const std::string& p) { fs::create_symlink(victim, p); }, link},
        {"dangling link", [&](const std::string& p) { fs::create_symlink(dir_ + "/nowhere", p); },
         link},
#ifndef __EMSCRIPTEN__
        // Node's file system cannot make a FIFO: emscripten's mkfifo leaves a regular file.
        {"FIFO", [](const std::string& p) { mkfifo(p.c_str(), 0600); }, FileProblem::NotRegular},
#endif
        {"device", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }, link},
    };
    for (const Planted& c : cases) {
        // Clears what the previous case planted. Removing a link removes the link itself, so the
        // victim stays.
        fs::remove(path_);
        c.plant(path_);
        IniFile ini(path_);
        // Neither call may block, follow the link or read without end.
        EXPECT_EQ(ErrorOf([&] { ini.ReadInteger("Main", "Top", 0); }),
                  Failed(Action::Read, c.reason))
            << c.name;
        // The write must fail for the same reason as the read, not replace the planted entry with
        // a regular file.
        EXPECT_EQ(ErrorOf([&] { WriteWindowSettings(ini, {}); }), Failed(Action::Write, c.reason))
            << c.name;
        // Writing through the dangling link would have created its target.
        EXPECT_FALSE(fs::exists(dir_ + "/nowhere")) << c.name;
    }
    EXPECT_TRUE(fs::is_symlink(path_)); // the planted link itself was never replaced
    std::ifstream in(victim);
    std::string content;
    std::getline(in, content);
    EXPECT_EQ(content, "precious");
}

TEST_F(SettingsFileTest, AnUnreadableFileIsAnErrorAndIsKept) {
    Write("; mine\n[Main]\nTop=1\n");
    fs::permissions(path_, fs::perms::owner_write); // write-only: cannot be read
    // Opens the folder to everyone, so the ordinary user can reach the file and the refusal comes
    // from the file's own permissions.
    fs::permissions(dir_, fs::perms::all);
    EXPECT_TRUE(AsOrdinaryUser([this] {
        if (chown(path_.c_str(), 65534, 65534) != 0 && geteuid() == 0) return false;
        IniFile ini(path_);
        const FileProblem reason = FileProblem::NoAccess;
        // The write has to fail too: it must read the old text to keep it, and taking an
        // unreadable file for an empty one would lose the "; mine" line.
        return ErrorOf([&] { ini.ReadInteger("Main", "Top", 0); }) ==
                   Failed(Action::Read, reason) &&
               ErrorOf([&] { WriteWindowSettings(ini, {}); }) == Failed(Action::Write, reason);
    }));
    fs::permissions(path_, fs::perms::owner_all);
    EXPECT_EQ(Read(), "; mine\n[Main]\nTop=1\n");
}

TEST_F(SettingsFileTest, AFailedWriteKeepsTheOldFile) {
    // A file size limit fails the write as a full disk does.
    const std::string old =
        "; comment\n[Main]\nTop=1\nLeft=2\nFlg=3\n" + std::string(8192, ';') + "\n";
    // The old text is over 8192 bytes and a write keeps its comments, so the new text cannot fit
    // under the 4096-byte limit set below.
    Write(old);
    // The limit and the signal setting belong to a process, so a child takes them and the test
    // program stays as it was.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0) << "cannot start a child process";
    if (pid == 0) {
        // By default SIGXFSZ would kill the child at the limit; ignored, the write call returns an
        // error that the settings code can report.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        IniFile ini(path_);
        _exit(ErrorOf([&] { WriteWindowSettings(ini, {.left = 7, .top = 8, .flg = 1}); }) ==
                      Failed(Action::Write, FileProblem::Other)
                  ? 0
                  : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(Read(), old);
    EXPECT_EQ(fs::directory_iterator(dir_)->path().filename(), "conv.INI"); // no temporary left
}

TEST_F(SettingsFileTest, AKilledWriteLeavesTheOldFileOrTheNewOneWhole) {
    const std::string first = "[Main]\nTop=1\nLeft=1\nFlg=1\n";
    const std::string second = "[Main]\nTop=2\nLeft=2\nFlg=2\n";
    Write(first);
    for (int round = 0; round < 200; ++round) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0) << "cannot start a child process"; // kill(-1) would hit every process
        if (pid == 0) {
            IniFile ini(path_);
            for (int i = 0;; ++i) {
                // Alternates 1, 2, 1, 2, so each finished write leaves exactly `first` or
                // `second`, and a mix of the two shows a torn file.
                const std::int32_t v = 1 + i % 2;
                WriteWindowSettings(ini, {.left = v, .top = v, .flg = v});
            }
        }
        // A wait of 0 to 2999 microseconds makes the kill land at different points of a write from
        // round to round.
        usleep(static_cast<useconds_t>(std::rand() % 3000));
        kill(pid, SIGKILL);
        // Waits until the child is gone, so nothing can change the file while it is read.
        waitpid(pid, nullptr, 0);
        const std::string now = Read();
        ASSERT_TRUE(now == first || now == second) << "round " << round << ": " << now;
    }
}

TEST_F(SettingsFileTest, AnInstalledCopyKeepsItsSettingsInTheUserFolder) {
    const std::string user = "/home/u/.config/quillan";
    fs::permissions(dir_, fs::perms::all); // writable for everyone, as a user's own folder is
    EXPECT_EQ(SettingsFilePath(dir_ + "/quillan", user), dir_ + "/quillan.INI");
    // Even root, who could write there, keeps out of /usr and /opt.
    EXPECT_EQ(SettingsFilePath("/usr/bin/quillan", user), user + "/quillan.INI");
    EXPECT_EQ(SettingsFilePath("/opt/quillan/quillan", user), user + "/quillan.INI");
    EXPECT_TRUE(AsOrdinaryUser(
        [&] { return SettingsFilePath(dir_ + "/quillan", user) == dir_ + "/quillan.INI"; }));
    // The ordinary user cannot write in /var/lib, so the path moves to the user folder without
    // being under /usr or /opt.
    EXPECT_TRUE(AsOrdinaryUser(
        [&] { return SettingsFilePath("/var/lib/quillan", user) == user + "/quillan.INI"; }));
    // With no path from the system, nothing lands in the current folder.
    EXPECT_EQ(SettingsFilePath("", user), user + "/quillan.INI");
}

// An administrator's preset beside a program in a folder users cannot write: read until the user
// has a file of their own, which is where every write goes.
TEST_F(SettingsFileTest, APresetBesideAReadOnlyProgramIsReadUntilTheUserHasOwnSettings) {
    const std::string program = dir_ + "/shared/quillan";
    const std::string user = dir_ + "/quillan"; // under XDG_CONFIG_HOME, made for the write
    fs::create_directories(dir_ + "/shared");
    std::ofstream(dir_ + "/shared/quillan.INI") << "[Main]\nTop=5\nLeft=6\nFlg=2\n";
    fs::permissions(dir_, fs::perms::all);
    const auto readAndEnter = fs::perms::owner_read | fs::perms::owner_exec |
                              fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec;
    // Without write permission on the folder, the ordinary user cannot keep settings beside the
    // program, though the preset can be read.
    fs::permissions(dir_ + "/shared", readAndEnter);
    const std::string preset = dir_ + "/shared/quillan.INI";
    const std::string own = user + "/quillan.INI";
    EXPECT_TRUE(AsOrdinaryUser([&] {
        // Before the first write the two paths differ: writes go to the user's file, which does
        // not exist yet, and reads go to the preset with Flg=2.
        const bool before = SettingsFilePath(program, user) == own &&
                            SettingsReadPath(program, user) == preset &&
                            ReadWindowSettings(IniFile(SettingsReadPath(program, user))).flg == 2;
        // Makes dir_ the configuration folder, so that the missing user folder below it is created
        // by the write.
        setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
        IniFile written(SettingsFilePath(program, user));
        WriteWindowSettings(written, {.left = 1, .top = 1, .flg = 3});
        // Needed because `check` runs in the test process itself when the tests do not run as
        // root, and the variable would reach later tests.
        unsetenv("XDG_CONFIG_HOME");
        // Once the user's file exists, reads move to it and give 3, while the preset still holds
        // 2.
        return before && SettingsReadPath(program, user) == own &&
               ReadWindowSettings(IniFile(SettingsReadPath(program, user))).flg == 3 &&
               ReadWindowSettings(IniFile(preset)).flg == 2;
    }));
    // Where the user writes beside the program, that file is the only one.
    EXPECT_EQ(SettingsReadPath(dir_ + "/quillan", user), dir_ + "/quillan.INI");
    // Entries can be removed from a folder only with write permission on it, so this has to come
    // before the clean-up.
    fs::permissions(dir_ + "/shared", fs::perms::owner_all);
}

TEST_F(SettingsFileTest, TheUserFolderIsMadeOnlyForFilesInIt) {
    const std::string config = dir_ + "/config";
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    IniFile beside(dir_ + "/beside/quillan.INI");
    // The missing folder lies outside the configuration folder, so the write fails and creates
    // neither of them.
    EXPECT_THROW(WriteWindowSettings(beside, {}), Error);
    EXPECT_FALSE(fs::exists(config));
    IniFile inUserFolder(config + "/quillan/quillan.INI");
    WriteWindowSettings(inUserFolder, {});
    EXPECT_TRUE(fs::is_regular_file(config + "/quillan/quillan.INI"));
    // The new folder is open to its owner alone. The mask drops special bits such as set-group-ID,
    // which a folder can inherit from its parent.
    EXPECT_EQ(fs::status(config + "/quillan").permissions() & fs::perms::all, fs::perms::owner_all);
    // Any key: the message table's limit may be the first thing a user keeps.
    fs::remove_all(config);
    IniFile limitFirst(config + "/quillan/quillan.INI");
    limitFirst.WriteInteger(kSettingsSection, "MessageMaxBytes", 30);
    // A new IniFile reads the value back, so it must have reached the disk.
    EXPECT_EQ(IniFile(config + "/quillan/quillan.INI")
                  .ReadInteger(kSettingsSection, "MessageMaxBytes", 0),
              30);
    unsetenv("XDG_CONFIG_HOME");
}

#endif

} // namespace
} // namespace quillan
