/*
 * Checks INI settings kept in a file on disk, from parsing a number to choosing the path of the
 * file. The fixture gives each test a temporary folder; a test puts raw bytes at path_ or leaves
 * it absent, acts through IniFile, and compares either the integer read or the exact bytes left
 * behind. Path rules are checked on plain strings, except where the answer depends on write
 * permission: those run as an ordinary user, in a child process when the tests run as root. The
 * code needs a POSIX system for fork and the user calls.
 */
#include "quillan/error.h"
#include "quillan/settings.h"

#include "temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace quillan {
namespace {

namespace fs = std::filesystem;

class SettingsFileTest : public testing::Test {
protected:
    void Write(const std::string& content) { std::ofstream(path_, std::ios::binary) << content; }
    // Reads past IniFile in binary mode, so comparisons see the exact line ends. A missing file
    // gives an empty string.
    std::string Read() const {
        std::ifstream in(path_, std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        return content.str();
    }

    test_support::TempDir temp_{"quillan-settings"};
    // Has to stay after temp_ and before path_, as members are initialised in the order they are
    // declared.
    const std::string dir_ = temp_.path();
    const std::string path_ = dir_ + "/conv.INI";
};

TEST(ParseIniInteger, TakesDecimalAndHexWithin32Bits) {
    // The limits are tested on both sides: 2147483647 and -2147483648 are taken, one step further
    // gives nullopt. Trailing text voids the whole value, so 12abc is not read as 12.
    const std::pair<const char*, std::optional<std::int32_t>> cases[] = {
        {"0", 0},
        {"42", 42},
        {"-40", -40},
        {"+7", 7},
        {" 12 ", 12},
        {"0x1E", 30},
        {"0X1e", 30},
        {"$1E", 30},
        {"$1e", 30},
        {"-0x1E", -30},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"0x80000000", std::nullopt},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"12abc", std::nullopt},
        {"1 2", std::nullopt},
        {"0x", std::nullopt},
        {"$", std::nullopt},
        {"-", std::nullopt},
        {"--5", std::nullopt},
        {"0x-5", std::nullopt},
        {"99999999999999999999999", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ParseIniInteger(text), expected) << text;
}

TEST_F(SettingsFileTest, ReadingGivesTheValueOrTheDefault) {
    struct Case {
        const char* name;
        std::optional<std::string> file; // nullopt: no file at all
        std::int32_t expected;
    };
    // No file contains -5, so that result always means the default was used; a bad value and a
    // missing file end the same way.
    const Case cases[] = {
        {"missing file", std::nullopt, -5},
        {"missing section", "[Other]\nLeft=3\n", -5},
        {"missing key", "[Main]\nTop=3\n", -5},
        {"empty value", "[Main]\nLeft=\n", -5},
        {"not a number", "[Main]\nLeft=abc\n", -5},
        {"hex", "[Main]\nLeft=0x1E\n", 30},
        {"dollar hex", "[Main]\nLeft=$1E\n", 30},
        {"negative", "[Main]\nLeft=-40\n", -40},
        {"out of range", "[Main]\nLeft=2147483648\n", -5},
        {"names in other case", "[MAIN]\nleft=8\n", 8},
        {"blanks around", " [ Main ] \n  Left  =  9  \n", 9},
        {"CR LF line ends", "[Main]\r\nTop=1\r\nLeft=12\r\nFlg=3\r\n", 12},
        {"key of another section", "[Other]\nLeft=1\n[Main]\nTop=2\n", -5},
        {"first of two", "[Main]\nLeft=1\nLeft=2\n", 1},
        {"comment is no key", "[Main]\n;Left=4\n", -5},
        {"no final line end", "[Main]\nLeft=6", 6},
    };
    for (const Case& c : cases) {
        // Removes the file of the previous case, without which "missing file" could not be tested
        // anywhere but first. Removing a file that is not there is no error.
        fs::remove(path_);
        if (c.file) Write(*c.file);
        EXPECT_EQ(IniFile(path_).ReadInteger("Main", "Left", -5), c.expected) << c.name;
    }
}

TEST_F(SettingsFileTest, WritingCreatesTheFileInOrder) {
    IniFile ini(path_);
    ini.WriteInteger("Main", "Top", 151);
    ini.WriteInteger("Main", "Left", -40);
    ini.WriteInteger("Main", "Flg", 3);
    // Keys stand in the order they were first written, one file write per key.
    EXPECT_EQ(Read(), "[Main]\nTop=151\nLeft=-40\nFlg=3\n");
    ini.WriteInteger("Main", "Left", 12);
    // A second write of Left changes its line in place and adds no other.
    EXPECT_EQ(Read(), "[Main]\nTop=151\nLeft=12\nFlg=3\n");
    EXPECT_EQ(ini.ReadInteger("Main", "Left", 0), 12);
}

TEST_F(SettingsFileTest, WritingKeepsWhatIsNotOurs) {
    Write("; kept "
          "comment\r\n[Other]\r\nName=x\r\n\r\n[main]\r\nFLG=1\r\nExtra=y\r\n\r\n[Last]\r\nA=1");
    IniFile ini(path_);
    ini.WriteInteger("Main", "Flg", 2);
    ini.WriteInteger("Main", "Top", 5);
    ini.WriteInteger("Other2", "K", 1);
    // FLG is rewritten as Flg in its old position, and Top joins the end of [main] ahead of the
    // blank line. A=1 had no line end and gets CR LF, the style of the rest of the file, before
    // the new section follows.
    EXPECT_EQ(Read(),
              "; kept comment\r\n[Other]\r\nName=x\r\n\r\n[main]\r\nFlg=2\r\nExtra=y\r\nTop=5\r\n"
              "\r\n[Last]\r\nA=1\r\n[Other2]\r\nK=1\r\n");
}

TEST_F(SettingsFileTest, AReadOnlyFileIsRefusedAndKept) {
    Write("[Main]\nTop=1\n");
    fs::permissions(path_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    IniFile ini(path_);
    try {
        ini.WriteInteger("Main", "Top", 2);
        // Reached only if the write did not throw; without it the test would pass with the message
        // never checked.
        FAIL() << "no error";
    } catch (const Error& error) {
        EXPECT_EQ(std::string(error.what()), path_ + " に書き込めません");
    }
    // The refusal must come before the file is touched.
    EXPECT_EQ(Read(), "[Main]\nTop=1\n");
}

TEST_F(SettingsFileTest, AMissingFolderIsRefused) {
    IniFile ini(dir_ + "/missing/conv.INI");
    EXPECT_THROW(ini.WriteInteger("Main", "Top", 2), Error);
    // A failed write leaves no new folder behind.
    EXPECT_FALSE(fs::exists(dir_ + "/missing"));
}

TEST(SettingsPath, ReplacesTheExtensionOfTheFileName) {
    // The extension is looked for in the file name alone, so the dot in my.tools does not count,
    // and neither does one that begins the name.
    const std::pair<const char*, const char*> cases[] = {
        {"/opt/tools/conv", "/opt/tools/conv.INI"},
        {"/opt/my.tools/conv", "/opt/my.tools/conv.INI"},
        {"/opt/tools/conv.old.exe", "/opt/tools/conv.old.INI"},
        {"/opt/tools/conv.exe", "/opt/tools/conv.INI"},
        {"/home/u/.conv", "/home/u/.conv.INI"},
        {"/home/u/.conv.bin", "/home/u/.conv.INI"},
        {"/opt/tools/ソフト.変換", "/opt/tools/ソフト.INI"},
        {"/quillan", "/quillan.INI"},
        {"quillan", "quillan.INI"},
    };
    for (const auto& [exe, ini] : cases)
        EXPECT_EQ(SettingsPathBeside(exe), ini) << exe;
}

// Runs `check` as an ordinary user (in a child that gives up root, when the tests run as root),
// since root may write anywhere.
bool AsOrdinaryUser(const std::function<bool()>& check) {
    if (geteuid() != 0) return check();
    const pid_t pid = fork();
    // Gives up the group before the user, since setgid would fail once root is gone. _exit keeps
    // the child from running the parent's clean-up.
    if (pid == 0) _exit(setgid(65534) == 0 && setuid(65534) == 0 && check() ? 0 : 1);
    int status = 0;
    waitpid(pid, &status, 0);
    // Only a normal exit with status 0 passes; a crash in the child counts as a failure.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(SettingsFileTest, AnInstalledCopyKeepsItsSettingsInTheConfigFolder) {
    fs::permissions(dir_, fs::perms::all); // writable for everyone, as a user's own folder is
    EXPECT_EQ(SettingsFilePath(dir_ + "/quillan", "/home/u/.config"), dir_ + "/quillan.INI");
    // Root could write in /usr/bin, so an ordinary user has to ask for the configuration folder to
    // be chosen.
    EXPECT_TRUE(AsOrdinaryUser([] {
        return SettingsFilePath("/usr/bin/quillan", "/home/u/.config") ==
               "/home/u/.config/quillan/quillan.INI";
    }));
    EXPECT_TRUE(AsOrdinaryUser([this] {
        return SettingsFilePath(dir_ + "/quillan", "/home/u/.config") == dir_ + "/quillan.INI";
    }));
}

TEST_F(SettingsFileTest, TheConfigFolderIsMadeOnlyForFilesInIt) {
    const std::string config = dir_ + "/config";
    // The file lies outside the configuration folder, so the call creates nothing and does not
    // throw.
    CreateSettingsFolder(dir_ + "/beside/quillan.INI", config);
    EXPECT_FALSE(fs::exists(config));
    CreateSettingsFolder(config + "/quillan/quillan.INI", config);
    // Neither `config` nor the folder inside it existed, so both levels have been made.
    EXPECT_TRUE(fs::is_directory(config + "/quillan"));
}

} // namespace
} // namespace quillan
