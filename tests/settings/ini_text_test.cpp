// The INI text in memory and the settings path rule: the same on every system.
#include "quillan/ini_text.h"
#include "quillan/settings.h"

#include <gtest/gtest.h>

namespace quillan {
namespace {

TEST(ParseIniInteger, TakesDecimalAndHexWithin32Bits) {
    // A value outside the range is refused, not clamped or wrapped: 0x80000000 would fit 32
    // unsigned bits but is above INT32_MAX. One sign may stand before the prefix, so -0x1E is -30,
    // while a sign after the prefix or a second sign is refused even where the number would be
    // zero.
    const std::pair<const char*, std::optional<std::int32_t>> cases[] = {
        {"0", 0},
        {"42", 42},
        {"-40", -40},
        {"+7", 7},
        {" 12 ", 12},
        {"12\r", 12},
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
        {"--0", std::nullopt},
        {"$-0", std::nullopt},
        {"0x-0", std::nullopt},
        {"0x-5", std::nullopt},
        {"-+1", std::nullopt},
        {"99999999999999999999999", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ParseIniInteger(text), expected) << text;
}

// None of the texts holds the value -5, so a result of -5 can only be the default. A value that
// does not parse counts as a missing one, and of two equal keys the first wins.
TEST(IniText, ReadsTheValueOrTheDefault) {
    const std::pair<const char*, std::int32_t> cases[] = {
        {"", -5},
        {"[Other]\nLeft=3\n", -5},
        {"[Main]\nTop=3\n", -5},
        {"[Main]\nLeft=\n", -5},
        {"[Main]\nLeft=abc\n", -5},
        {"[Main]\nLeft=0x1E\n", 30},
        {"[Main]\nLeft=$1E\n", 30},
        {"[Main]\nLeft=-40\n", -40},
        {"[Main]\nLeft=2147483648\n", -5},
        {"[MAIN]\nleft=8\n", 8},
        {" [ Main ] \n  Left  =  9  \n", 9},
        {"[Main]\r\nTop=1\r\nLeft=12\r\nFlg=3\r\n", 12},
        {"[Other]\nLeft=1\n[Main]\nTop=2\n", -5},
        {"[Main]\nLeft=1\nLeft=2\n", 1},
        {"[Main]\nTop=1\n[Main]\nLeft=2\n", -5}, // only the first section of a name counts
        {"[Main]\n;Left=4\n", -5},
        {"[Main]\nLeft=6", 6},
        {"[Main]\rLeft=6\r", -5},            // CR alone ends no line
        {"[Main]\nLeft=6\r", 6},             // a last line ending in CR without LF
        {"\xEF\xBB\xBF[Main]\nLeft=7\n", 7}, // UTF-8 byte order mark
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(IniText::Parse(text).ReadInteger("Main", "Left", -5), expected) << text;
}

// Puts the byte order mark first and a zero byte after each character, so '[' becomes 5B 00. That
// is valid UTF-16LE for ASCII input only.
std::string Utf16Le(std::string_view ascii) {
    std::string bytes = "\xFF\xFE";
    for (const char c : ascii)
        bytes.append({c, '\0'});
    return bytes;
}

// A key that is found is rewritten where it stands and takes the caller's spelling (FLG=1 becomes
// Flg=2), while the section header keeps its own. A new key goes after the last line of its
// section that is not blank: Top=5 lands ahead of the empty line before [Last]. A new section goes
// to the end, after an unfinished last line such as A=1 has been given its line end.
TEST(IniText, EditsKeepWhatIsNotOurs) {
    struct Case {
        const char* name;
        std::string before;
        std::string after; // after Flg=2, Top=5 in Main and K=1 in Other2
    };
    const Case cases[] = {
        {"new file", "", "[Main]\nFlg=2\nTop=5\n[Other2]\nK=1\n"},
        {"foreign sections, comments and CR LF kept",
         "; kept "
         "comment\r\n[Other]\r\nName=x\r\n\r\n[main]\r\nFLG=1\r\nExtra=y\r\n\r\n[Last]\r\nA=1",
         "; kept comment\r\n[Other]\r\nName=x\r\n\r\n[main]\r\nFlg=2\r\nExtra=y\r\nTop=5\r\n"
         "\r\n[Last]\r\nA=1\r\n[Other2]\r\nK=1\r\n"},
        {"second section of the name untouched", "[Main]\nFlg=1\n[Main]\nFlg=9\n",
         "[Main]\nFlg=2\nTop=5\n[Main]\nFlg=9\n[Other2]\nK=1\n"},
        {"last line ending in CR", "[Main]\nFlg=3\r", "[Main]\nFlg=2\nTop=5\n[Other2]\nK=1\n"},
        {"UTF-8 byte order mark kept once", "\xEF\xBB\xBF[Main]\nFlg=3\n",
         "\xEF\xBB\xBF[Main]\nFlg=2\nTop=5\n[Other2]\nK=1\n"},
        {"UTF-16 stays UTF-16", Utf16Le("[Main]\r\nFlg=3\r\n"),
         Utf16Le("[Main]\r\nFlg=2\r\nTop=5\r\n[Other2]\r\nK=1\r\n")},
        {"code page 932 bytes kept", "[\x8A\xBF]\nX=\x93\xFA\n",
         "[\x8A\xBF]\nX=\x93\xFA\n[Main]\nFlg=2\nTop=5\n[Other2]\nK=1\n"},
    };
    for (const Case& c : cases) {
        IniText ini = IniText::Parse(c.before);
        ini.SetInteger("Main", "Flg", 2);
        ini.SetInteger("Main", "Top", 5);
        ini.SetInteger("Other2", "K", 1);
        EXPECT_EQ(ini.Format(), c.after) << c.name;
        // Reads the output back under names in lower case, which also shows that the UTF-16 and
        // byte order mark forms parse again after an edit.
        EXPECT_EQ(IniText::Parse(ini.Format()).ReadInteger("main", "flg", -1), 2) << c.name;
    }
}

TEST(IniText, NewLinesFollowTheFileOrTheSystem) {
    // The second argument is used only where the text has no line end of its own to follow; the LF
    // file below ignores it.
    IniText empty = IniText::Parse("", "\r\n");
    empty.SetInteger("Main", "Top", 1);
    EXPECT_EQ(empty.Format(), "[Main]\r\nTop=1\r\n");
    IniText lf = IniText::Parse("[Main]\nTop=1\n", "\r\n");
    lf.SetInteger("Main", "Left", 2);
    EXPECT_EQ(lf.Format(), "[Main]\nTop=1\nLeft=2\n");
}

TEST(IniText, ABrokenUtf16FileIsNotWrittenBack) {
    using namespace std::string_view_literals;
    // The sv suffix keeps the length of the literal. As a plain C string it would end at the first
    // zero byte, before the surrogate 0xD800 that the last two bytes form.
    const std::string_view broken = "\xFF\xFE[\0M\0\0\xD8"sv; // a lone high surrogate
    EXPECT_FALSE(IniText::Parse(broken).CanFormat());
    EXPECT_TRUE(IniText::Parse(Utf16Le("[Main]\r\n")).CanFormat());
}

TEST(SettingsPath, ReplacesTheExtensionOfTheFileName) {
#ifdef _WIN32
    // In code page 932 the second byte of ソ and 表 is 0x5C, the backslash, and neither may be taken
    // for a folder separator. Both slash directions and a bare drive prefix do end the folder
    // part, so the dot in My.Tools is no extension.
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\Tools\\conv", "C:\\Tools\\conv.INI"},
        {"C:\\My.Tools\\conv", "C:\\My.Tools\\conv.INI"},
        {"C:\\Tools\\conv.old.exe", "C:\\Tools\\conv.old.INI"},
        {"C:\\Tools\\conv.exe", "C:\\Tools\\conv.INI"},
        {"C:\\Tools\\conv.ソ", "C:\\Tools\\conv.INI"},
        {"C:\\表\\conv.exe", "C:\\表\\conv.INI"},
        {"C:conv.exe", "C:conv.INI"},
        {"C:\\My.Tools/conv", "C:\\My.Tools/conv.INI"},
    };
#else
    // Only the last extension is replaced, and a dot that begins the file name starts none: .conv
    // gains .INI, while .conv.bin loses .bin. The byte 0x5C is an ordinary character in a folder
    // name here.
    const std::pair<const char*, const char*> cases[] = {
        {"/opt/tools/conv", "/opt/tools/conv.INI"},
        {"/opt/my.tools/conv", "/opt/my.tools/conv.INI"},
        {"/opt/tools/conv.old.exe", "/opt/tools/conv.old.INI"},
        {"/opt/tools/conv.exe", "/opt/tools/conv.INI"},
        {"/home/u/.conv", "/home/u/.conv.INI"},
        {"/home/u/.conv.bin", "/home/u/.conv.INI"},
        {"/opt/tools/ソフト.変換", "/opt/tools/ソフト.INI"},
        {"/opt/\x83\x5C.d/conv", "/opt/\x83\x5C.d/conv.INI"}, // folder name not in UTF-8
        {"/quillan", "/quillan.INI"},
        {"quillan", "quillan.INI"},
    };
#endif
    for (const auto& [exe, ini] : cases)
        EXPECT_EQ(SettingsPathBeside(exe), ini) << exe;
}

} // namespace
} // namespace quillan
