// The desktop entry: its fields, its quoting, and where each kind of shortcut goes.
#include "quillan/platform.h"
#include "quillan/shell.h"

#include "child_process.h"
#include "temp_dir.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace quillan {
namespace {

namespace fs = std::filesystem;

} // namespace

// GoogleTest finds this function by argument-dependent lookup, so it must stay in the namespace of
// ShortcutStatus and outside the unnamed one. The enumerator's value indexes the array, so the
// names must keep the enum's order.
void PrintTo(ShortcutStatus status, std::ostream* out) {
    const char* const names[] = {"Created", "NoFolderForKind", "FolderMissing", "CannotName",
                                 "WriteFailed"};
    *out << names[static_cast<int>(status)];
}

namespace {

// Reads an Exec argument back as a launcher does: string escapes first, then the quoting.
std::string UnquoteExecArgument(const std::string& value) {
    // The first pass undoes the escapes of a string value. For example, two backslashes and a
    // dollar sign become one backslash and a dollar sign, which the second pass reads as a plain
    // dollar sign.
    std::string unescaped;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size()) {
            const char next = value[++i];
            unescaped += next == 's'   ? ' '
                         : next == 'n' ? '\n'
                         : next == 't' ? '\t'
                         : next == 'r' ? '\r'
                                       : next;
        } else {
            unescaped += value[i];
        }
    }
    // The quotes can be checked only now, once the string escapes are gone. A failure is recorded
    // but does not stop the function, and the loop below still copes with a value too short to
    // hold two quotes.
    EXPECT_TRUE(unescaped.size() >= 2 && unescaped.front() == '"' && unescaped.back() == '"')
        << value;
    std::string argument;
    // The bounds leave out the enclosing quotes, and they also keep the extra step past a
    // backslash or percent sign inside the string.
    for (std::size_t i = 1; i + 1 < unescaped.size(); ++i) {
        const char c = unescaped[i];
        if (c == '\\') {
            argument += unescaped[++i];
        } else if (c == '%') {
            // A literal percent sign is written twice. One followed by anything else would be a
            // field code, which a launcher replaces with something of its own.
            EXPECT_EQ(unescaped[++i], '%') << "a field code in " << value;
            argument += '%';
        } else {
            // Inside the quotes these three characters need a backslash, and the branch above has
            // already consumed the escaped ones, so meeting one here means it was left bare.
            EXPECT_TRUE(c != '"' && c != '`' && c != '$') << "unescaped " << c << " in " << value;
            argument += c;
        }
    }
    return argument;
}

// Between them the paths hold spaces, quotes, backslashes, command substitutions, percent signs,
// shell operators, Japanese text, a tab and a line break. They serve the test of the quoting alone
// and the test of whole entries.
const char* const kHostilePaths[] = {
    "/opt/tools/quillan",       "/home/a user/My Tools/quillan", "/tmp/\"quoted\"/quillan",
    "/tmp/back\\slash/quillan", "/tmp/$(touch pwned)/quillan",   "/tmp/`id`/quillan",
    "/tmp/100%/%f %u/quillan",  "/tmp/a'b;c&d|e>f/quillan",      "/opt/変換ツール/quillan",
    "/tmp/tab\there/quillan",   "/tmp/line\nbreak/quillan",
};

TEST(QuoteExecArgument, NoPathRunsAnythingElse) {
    EXPECT_EQ(QuoteExecArgument("/opt/tools/quillan"), "\"/opt/tools/quillan\"");
    // Both layers show here: a dollar sign gets a backslash from the quoting, which the string
    // escape doubles. A backslash therefore ends up as four, while a percent sign is just doubled.
    EXPECT_EQ(QuoteExecArgument("/a b/$x`y`\"z\"\\%"), R"("/a b/\\$x\\`y\\`\\"z\\"\\\\%%")");
    for (const char* path : kHostilePaths)
        EXPECT_EQ(UnquoteExecArgument(QuoteExecArgument(path)), path);
}

class ShortcutTest : public testing::Test {
protected:
    void SetUp() override {
        // The old values must be read before the first setenv. From then on the user's own folders
        // are out of reach, as all three variables point into the temporary home.
        saved_ = {Save("HOME"), Save("XDG_CONFIG_HOME"), Save("XDG_DATA_HOME")};
        setenv("HOME", home_.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home_ + "/config").c_str(), 1);
        setenv("XDG_DATA_HOME", (home_ + "/data").c_str(), 1);
        // The user-dirs file needs this folder first. It also names a Docs folder that is left
        // unmade, so a test can meet it missing or create it.
        fs::create_directories(home_ + "/config");
        // The desktop folder as xdg-user-dirs names it.
        std::ofstream(home_ + "/config/user-dirs.dirs")
            << "XDG_DESKTOP_DIR=\"$HOME/デスクトップ\"\nXDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n";
        desktop_ = home_ + "/デスクトップ";
        fs::create_directories(desktop_);
    }
    // Save gives an empty string for an unset variable, so an empty value is restored by unsetting
    // the name.
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            value.empty() ? unsetenv(name.c_str()) : setenv(name.c_str(), value.c_str(), 1);
        }
    }

    static std::pair<std::string, std::string> Save(const char* name) {
        const char* value = std::getenv(name);
        return {name, value ? value : ""};
    }
    // A file that cannot be opened reads as an empty string, so a missing entry shows up as a
    // failed comparison of its text.
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        return content.str();
    }
    // Every desktop entry below the temporary home.
    std::vector<std::string> Entries() const {
        // The walk covers the whole home and not just the expected folder, so an entry written to
        // a wrong place is found too.
        std::vector<std::string> found;
        for (const auto& entry : fs::recursive_directory_iterator(home_)) {
            if (entry.path().extension() == ".desktop") found.push_back(entry.path().string());
        }
        return found;
    }
    // An empty string stands for exit status 0. Otherwise the validator's own messages come back,
    // so that a failed comparison prints them.
    static std::string Validate(const std::string& path) {
        const test_support::ChildResult r =
            test_support::RunChild({"/usr/bin/desktop-file-validate", path});
        return r.exitCode == 0 ? "" : r.out + r.err;
    }

    test_support::TempDir temp_{"quillan-shortcut"};
    // Members are initialised in the order of their declaration, so temp_ must stay above home_,
    // which copies its path.
    const std::string home_ = temp_.path();
    std::string desktop_;
    std::vector<std::pair<std::string, std::string>> saved_;
};

TEST_F(ShortcutTest, PutsAValidEntryOnTheDesktop) {
    const ShortcutOutcome outcome =
        CreateShortcut(1, "Quillan.desktop", "/opt/tools", "/opt/tools/quillan");
    EXPECT_EQ(outcome.status, ShortcutStatus::Created);
    EXPECT_EQ(outcome.folder, desktop_);
    const std::string entry = desktop_ + "/Quillan.desktop";
    // The whole text is compared, so the order of the keys counts as well. Name is the link name
    // without its extension.
    EXPECT_EQ(Read(entry), "[Desktop Entry]\nType=Application\nName=Quillan\n"
                           "Exec=\"/opt/tools/quillan\"\nPath=/opt/tools\nIcon=" QUILLAN_APP_ID "\n"
                           "Terminal=false\n");
    struct stat info {};
    ASSERT_EQ(stat(entry.c_str(), &info), 0);
    // The mask drops the file type bits. The execute bits matter because some desktops start an
    // entry lying on the desktop only if it is executable.
    EXPECT_EQ(info.st_mode & 0777, 0755u);
    EXPECT_EQ(Validate(entry), "");
}

TEST_F(ShortcutTest, ReplacesAnEntryOfTheSameName) {
    // The first call meets a foreign file and the second meets the entry just written. Both must
    // end in the same single file, with no second copy under another name.
    std::ofstream(desktop_ + "/Quillan.desktop") << "whatever was there";
    CreateShortcut(1, "Quillan.desktop", "/", "/quillan");
    CreateShortcut(1, "Quillan.desktop", "/", "/quillan");
    EXPECT_EQ(Entries(), std::vector<std::string>{desktop_ + "/Quillan.desktop"});
    EXPECT_NE(Read(desktop_ + "/Quillan.desktop").find("Exec=\"/quillan\"\nPath=/\n"),
              std::string::npos);
}

TEST_F(ShortcutTest, HostilePathsGiveValidEntriesThatStartThatPath) {
    for (const char* target : kHostilePaths) {
        CreateShortcut(1, "Quillan.desktop", platform::FolderOf(target), target);
        const std::string text = Read(desktop_ + "/Quillan.desktop");
        // The 5 skips the key and its equals sign. The value ends at the first real line end, so a
        // line break within the path must have been written as an escape, or the argument would be
        // cut short here.
        const std::size_t exec = text.find("Exec=") + 5;
        EXPECT_EQ(UnquoteExecArgument(text.substr(exec, text.find('\n', exec) - exec)), target);
        EXPECT_EQ(Validate(desktop_ + "/Quillan.desktop"), "") << target;
    }
}

TEST_F(ShortcutTest, EachKindGoesToItsFolder) {
    // The documents folder must exist beforehand, as the desktop does. The applications and
    // autostart folders are not made here, so CreateShortcut has to create them.
    fs::create_directories(home_ + "/Docs");
    const std::pair<int, std::string> cases[] = {
        {1, "/デスクトップ/k.desktop"},
        {3, "/デスクトップ/k.desktop"},
        {5, "/Docs/k.desktop"},
        {6, "/data/applications/k.desktop"},
        {8, "/data/applications/k.desktop"},
        {7, "/config/autostart/k.desktop"},
    };
    for (const auto& [kind, where] : cases) {
        const ShortcutOutcome outcome = CreateShortcut(kind, "k.desktop", "/opt", "/opt/quillan");
        EXPECT_EQ(outcome.status, ShortcutStatus::Created) << "kind " << kind;
        EXPECT_EQ(outcome.folder + "/k.desktop", home_ + where) << "kind " << kind;
        EXPECT_EQ(Entries(), std::vector<std::string>{home_ + where}) << "kind " << kind;
        // Removing the entry lets the next kind expect exactly one file in the whole home.
        fs::remove(home_ + where);
    }
    // Besides numbers within the range of the valid kinds, this tries zero, a negative number and
    // one past the end.
    for (const int kind : {2, 4, 9, 0, 10, -1}) {
        const ShortcutOutcome outcome = CreateShortcut(kind, "k.desktop", "/opt", "/opt/quillan");
        EXPECT_EQ(outcome.status, ShortcutStatus::NoFolderForKind) << "kind " << kind;
        EXPECT_TRUE(Entries().empty()) << "kind " << kind;
    }
}

TEST_F(ShortcutTest, WritesNothingWhereItCannotAndSaysWhy) {
    fs::remove_all(desktop_);
    struct Case {
        const char* what;
        int kind;
        std::string linkName, target;
        ShortcutStatus status;
        std::string folder;
    };
    const Case missing[] = {
        {"no desktop folder", 1, "Quillan.desktop", "/opt/quillan", ShortcutStatus::FolderMissing,
         desktop_},
        {"no documents folder", 5, "Quillan.desktop", "/opt/quillan", ShortcutStatus::FolderMissing,
         home_ + "/Docs"},
    };
    // The first name has 308 bytes, over the usual limit of 255, and fails only at the write. The
    // others are refused as CannotName: FF never occurs in UTF-8, 5000 characters exceed Linux's
    // path limit of 4096, and a link name may not hold a slash.
    const Case unwritable[] = {
        {"name too long for the file system", 1, std::string(300, 'q') + ".desktop", "/opt/quillan",
         ShortcutStatus::WriteFailed, desktop_},
        {"not UTF-8", 1, "Quillan.desktop", "/opt/\xFF\xFE/quillan", ShortcutStatus::CannotName,
         desktop_},
        {"path too long", 1, "Quillan.desktop", "/opt/" + std::string(5000, 'x'),
         ShortcutStatus::CannotName, desktop_},
        {"a folder in the name", 1, "sub/Quillan.desktop", "/opt/quillan",
         ShortcutStatus::CannotName, desktop_},
    };
    const auto check = [&](const Case& c) {
        const ShortcutOutcome outcome = CreateShortcut(c.kind, c.linkName, "/opt", c.target);
        EXPECT_EQ(outcome.status, c.status) << c.what;
        // The outcome names the intended folder even on failure.
        EXPECT_EQ(outcome.folder, c.folder) << c.what;
    };
    // These cases need the desktop folder gone, so they run before it is made again for the
    // unwritable ones.
    for (const Case& c : missing)
        check(c);
    EXPECT_FALSE(fs::exists(desktop_)); // never made
    fs::create_directories(desktop_);
    for (const Case& c : unwritable)
        check(c);
    EXPECT_TRUE(Entries().empty());
}

TEST_F(ShortcutTest, AFailedWriteKeepsTheOldEntry) {
    const std::string entry = desktop_ + "/Quillan.desktop";
    std::ofstream(entry) << "[Desktop Entry]\nType=Application\nName=Old\nExec=old\n";
    const std::string before = Read(entry);
    // The size limit is set in a child process, so that it cannot hinder the writes of later
    // tests.
    const pid_t pid = fork();
    if (pid == 0) {
        // A file size limit fails the write as a full disk does.
        signal(SIGXFSZ, SIG_IGN);
        // Sixteen bytes hold just the first line of an entry with its line end, so the write fails
        // partway through the text. Ignoring SIGXFSZ above turns the limit into a write error; by
        // default the signal would end the child.
        const rlimit limit{16, 16};
        setrlimit(RLIMIT_FSIZE, &limit);
        const ShortcutOutcome outcome =
            CreateShortcut(1, "Quillan.desktop", "/opt", "/opt/quillan");
        // Leaving by _exit keeps the child from returning into the test runner and deleting the
        // temporary home that the parent still checks.
        _exit(outcome.status == ShortcutStatus::WriteFailed ? 0 : 1);
    }
    // The initial -1 does not count as a normal exit, so a failed waitpid also fails the check
    // below.
    int status = -1;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the failure was not reported";
    EXPECT_EQ(Read(entry), before);
    EXPECT_EQ(Entries(), std::vector<std::string>{entry}); // no temporary file left
}

TEST_F(ShortcutTest, TheIconIsTheInstalledFileOrTheThemeName) {
    const std::string prefix = home_ + "/prefix";
    // The icon is looked up from the program's path alone, as no program file is ever made. With
    // no icon file around, the theme name is the answer.
    EXPECT_EQ(ProgramIcon(prefix + "/bin/quillan"), QUILLAN_APP_ID);
    fs::create_directories(prefix + "/bin");
    // Run from a build folder: the icon the build put beside it.
    std::ofstream(prefix + "/bin/" QUILLAN_APP_ID ".svg") << "<svg/>";
    EXPECT_EQ(ProgramIcon(prefix + "/bin/quillan"), prefix + "/bin/" QUILLAN_APP_ID ".svg");
    fs::create_directories(prefix + "/share/icons/hicolor/scalable/apps");
    std::ofstream(prefix + "/share/icons/hicolor/scalable/apps/" QUILLAN_APP_ID ".svg") << "<svg/>";
    // The icon beside the program is still there, so this shows that the installed one takes
    // precedence.
    EXPECT_EQ(ProgramIcon(prefix + "/bin/quillan"),
              prefix + "/share/icons/hicolor/scalable/apps/" QUILLAN_APP_ID ".svg");
}

} // namespace
} // namespace quillan
