// The shell link on the desktop and the addresses handed to the shell.
#include "quillan/shell_win32.h"
#include "quillan/wide_text.h"

#include "temp_dir.h"

#include <windows.h>

#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace quillan::win32 {
namespace {

// Checks the home page address, the link files that SaveShellLink writes and the desktop folder.
// The link tests share a fixture that gives each test its own TempDir: SaveShellLink writes a file
// there, and Load reads it back through the shell's own COM objects for comparison. One test
// instead watches the thread's COM state around SaveShellLink, using the result of CoInitializeEx
// as the probe.
TEST(HomePageUrl, PutsHttpsInFrontOfAnAddressWithoutScheme) {
    EXPECT_EQ(HomePageUrl("www.example.com/quillan/"), L"https://www.example.com/quillan/");
    EXPECT_EQ(HomePageUrl("http://www.example.com/"), L"http://www.example.com/");
}

class ShellLinkTest : public testing::Test {
protected:
    std::wstring Path(const wchar_t* name) const {
        return platform::WideFromUtf8(temp_.path()) + L"\\" + name;
    }
    // Binary mode keeps the bytes unchanged; a file that cannot be opened gives an empty string.
    static std::string Bytes(const std::wstring& path) {
        std::ifstream in(path.c_str(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // What the shell reads back from a link file: target, working folder, icon.
    struct LinkContent {
        std::wstring target, workingDirectory, icon;
        // Starts at a value the test does not expect, so the expected 0 must have come from the
        // link.
        int iconIndex = -1;
    };
    // A step that fails leaves its fields at their defaults, so the failure shows up in the
    // caller's comparisons.
    static LinkContent Load(const std::wstring& path) {
        LinkContent content;
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        IShellLinkW* link = nullptr;
        if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                       IID_IShellLinkW, reinterpret_cast<void**>(&link)))) {
            IPersistFile* file = nullptr;
            if (SUCCEEDED(
                    link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) &&
                SUCCEEDED(file->Load(path.c_str(), STGM_READ))) {
                wchar_t buffer[MAX_PATH] = {};
                // SLGP_RAWPATH returns the path as stored, with environment variables unexpanded.
                if (SUCCEEDED(link->GetPath(buffer, MAX_PATH, nullptr, SLGP_RAWPATH)))
                    content.target = buffer;
                if (SUCCEEDED(link->GetWorkingDirectory(buffer, MAX_PATH)))
                    content.workingDirectory = buffer;
                if (SUCCEEDED(link->GetIconLocation(buffer, MAX_PATH, &content.iconIndex)))
                    content.icon = buffer;
            }
            if (file) file->Release();
            // Both interfaces must be released before CoUninitialize, which may unload the code
            // behind them.
            link->Release();
        }
        CoUninitialize();
        return content;
    }

    test_support::TempDir temp_{"quillan-link"};
    const std::wstring target_ = L"C:\\Tools\\quillan.exe";
};

TEST_F(ShellLinkTest, StartsTheTargetInItsFolderWithItsIcon) {
    const std::wstring link = Path(L"Quillan.lnk");
    ASSERT_EQ(SaveShellLink(link, target_, L"C:\\Tools"), S_OK);
    // The length is explicit because the literal contains zero bytes; without it the string would
    // end after 0x4C.
    EXPECT_EQ(Bytes(link).substr(0, 4), std::string("\x4C\0\0\0", 4)); // a shell link's header
    const LinkContent content = Load(link);
    EXPECT_EQ(content.target, target_);
    EXPECT_EQ(content.workingDirectory, L"C:\\Tools");
    EXPECT_EQ(content.icon, target_);
    EXPECT_EQ(content.iconIndex, 0);
}

TEST_F(ShellLinkTest, ReplacesWhateverIsThere) {
    const std::wstring link = Path(L"Quillan.lnk");
    // The temporary stream closes at the end of this statement, so the text is on disk and the
    // file is free before SaveShellLink runs.
    std::ofstream(link.c_str(), std::ios::binary) << "not a link at all, and longer than one";
    ASSERT_EQ(SaveShellLink(link, target_, L"C:\\Tools"), S_OK);
    // The second save replaces a valid link, where the first replaced foreign bytes.
    ASSERT_EQ(SaveShellLink(link, L"C:\\quillan.exe", L"C:\\"), S_OK);
    EXPECT_EQ(Load(link).target, L"C:\\quillan.exe");
    EXPECT_EQ(Load(link).workingDirectory, L"C:\\");
}

TEST_F(ShellLinkTest, AFolderThatIsMissingFails) {
    EXPECT_TRUE(FAILED(SaveShellLink(Path(L"missing\\Quillan.lnk"), target_, L"C:\\Tools")));
}

TEST_F(ShellLinkTest, LeavesComAsItFoundIt) {
    // Entered before: the call works and COM stays entered, one leave for its one enter.
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
    EXPECT_EQ(SaveShellLink(Path(L"a.lnk"), target_, L"C:\\Tools"), S_OK);
    // S_FALSE means COM was already entered on this thread, yet it counts as another enter, hence
    // two leaves below. One leave too many in SaveShellLink would give S_OK here.
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_FALSE);
    CoUninitialize();
    CoUninitialize();
    // Not entered before: left again afterwards, so a later enter is a first one.
    EXPECT_EQ(SaveShellLink(Path(L"b.lnk"), target_, L"C:\\Tools"), S_OK);
    // S_OK shows the count was back at zero; an enter left open by SaveShellLink would give
    // S_FALSE.
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
    CoUninitialize();
}

TEST(DesktopFolder, IsAFolderThatExists) {
    const auto folder = DesktopFolder();
    ASSERT_TRUE(folder.has_value());
    const DWORD attributes = GetFileAttributesW(folder->c_str());
    // INVALID_FILE_ATTRIBUTES has all bits set, so the directory test alone would accept a missing
    // path.
    EXPECT_NE(attributes, INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace
} // namespace quillan::win32
