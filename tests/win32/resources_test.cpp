// The program's resources as Windows reads them: the menu's Japanese captions, the icon in every
// size, the version information and the manifest.
#include "menu_bar.h"

#include "quillan/metadata.h"
#include "quillan/wide_text.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillan::win32 {
namespace {

// Tests the menu that BuildMainMenu returns and the resources linked into the running test
// program, which the null module handles and the null module name select. The menu test walks
// positions, because separators and captions that open a submenu are not found by a command ID;
// this helper gives an empty string when there is no caption to read. The icon, version and
// manifest tests each load their resource afresh and share no state, while VersionString looks up
// one string in a version block that its caller has loaded.
std::wstring MenuText(HMENU menu, UINT position) {
    wchar_t text[128] = {};
    GetMenuStringW(menu, position, text, 128, MF_BYPOSITION);
    return text;
}

TEST(MainMenu, HasTheCaptionsWithoutAccessKeys) {
    const HMENU menu = BuildMainMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(GetMenuItemCount(menu), 2);
    EXPECT_EQ(MenuText(menu, 0), L"ヘルプ");
    EXPECT_EQ(MenuText(menu, 1), L"その他");

    const HMENU help = GetSubMenu(menu, 0);
    // The exact count also guards the separator checks below: GetMenuState returns all bits set
    // for a position that does not exist, which would pass the MF_SEPARATOR mask.
    ASSERT_EQ(GetMenuItemCount(help), 4);
    EXPECT_EQ(MenuText(help, 0), L"ホームページ");
    EXPECT_EQ(GetMenuItemID(help, 0), MenuItemId(ui::MenuCommand::HomePage));
    EXPECT_EQ(MenuText(help, 1), L"メール");
    EXPECT_EQ(GetMenuItemID(help, 1), MenuItemId(ui::MenuCommand::Mail));
    EXPECT_EQ(GetMenuState(help, 2, MF_BYPOSITION) & MF_SEPARATOR, static_cast<UINT>(MF_SEPARATOR));
    EXPECT_EQ(MenuText(help, 3), L"バージョン");
    EXPECT_EQ(GetMenuItemID(help, 3), MenuItemId(ui::MenuCommand::Version));

    const HMENU other = GetSubMenu(menu, 1);
    ASSERT_EQ(GetMenuItemCount(other), 9);
    EXPECT_EQ(MenuText(other, 0), L"ﾃﾞｨｽｸﾄｯﾌﾟにｼｮｰﾄｶｯﾄ作成");
    EXPECT_EQ(GetMenuItemID(other, 0), MenuItemId(ui::MenuCommand::DesktopShortcut));
    EXPECT_EQ(GetMenuState(other, 1, MF_BYPOSITION) & MF_SEPARATOR,
              static_cast<UINT>(MF_SEPARATOR));
    EXPECT_EQ(MenuText(other, 2), L"文字ごとのコード");
    EXPECT_EQ(GetMenuItemID(other, 2), MenuItemId(ui::MenuCommand::CharTable));
    EXPECT_EQ(MenuText(other, 3), L"コードから文字に戻す");
    EXPECT_EQ(GetMenuItemID(other, 3), MenuItemId(ui::MenuCommand::Decode));
    EXPECT_EQ(GetMenuState(other, 4, MF_BYPOSITION) & MF_SEPARATOR,
              static_cast<UINT>(MF_SEPARATOR));
    EXPECT_EQ(MenuText(other, 5), L"メッセージ表");
    EXPECT_EQ(GetMenuItemID(other, 5), MenuItemId(ui::MenuCommand::MessageTable));
    EXPECT_EQ(MenuText(other, 6), L"PMCメッセージをコピー\tCtrl+M"); // its key after a tab
    EXPECT_EQ(GetMenuItemID(other, 6), MenuItemId(ui::MenuCommand::CopyMessageForm));
    EXPECT_EQ(GetMenuState(other, 7, MF_BYPOSITION) & MF_SEPARATOR,
              static_cast<UINT>(MF_SEPARATOR));
    EXPECT_EQ(MenuText(other, 8), L"プロファイル…");
    EXPECT_EQ(GetMenuItemID(other, 8), MenuItemId(ui::MenuCommand::Profile));
    // Destroys the submenus too, so help and other need no call of their own.
    DestroyMenu(menu);
}

TEST(Resources, IconComesInEverySize) {
    for (const int size : {16, 32, 48, 256}) {
        // Loaded without LR_SHARED, so each handle belongs to this loop and is destroyed at its
        // end.
        const auto icon = static_cast<HICON>(
            LoadImageW(GetModuleHandleW(nullptr), L"MAINICON", IMAGE_ICON, size, size, 0));
        ASSERT_NE(icon, nullptr) << size;
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(icon, &info)) << size;
        BITMAP bitmap{};
        // A black-and-white icon has no colour bitmap, and its mask stacks two images: 32 x 64 for
        // size 32. The width is right in both cases, the height would not be.
        GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
        EXPECT_EQ(bitmap.bmWidth, size);
        // GetIconInfo makes new bitmaps for the caller, which DestroyIcon does not free.
        if (info.hbmColor) DeleteObject(info.hbmColor);
        if (info.hbmMask) DeleteObject(info.hbmMask);
        DestroyIcon(icon);
    }
}

// A string of the version information of this program, in Japanese, Unicode.
std::wstring VersionString(const std::vector<char>& block, const wchar_t* name) {
    // The key is two hex numbers run together: language 0411, then code page 04B0, which is 1200
    // in decimal.
    const std::wstring path = std::wstring(L"\\StringFileInfo\\041104B0\\") + name;
    void* value = nullptr;
    UINT length = 0;
    // A missing string becomes a visible value, so the comparison fails with a readable message.
    // On success the value points into the block and is copied on return.
    if (!VerQueryValueW(block.data(), path.c_str(), &value, &length) || !value) return L"<none>";
    return static_cast<const wchar_t*>(value);
}

TEST(Resources, VersionInformationNamesTheProduct) {
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    // The size is 0 when the file has no version information, which leaves the block empty and
    // stops the test at the next line.
    std::vector<char> block(GetFileVersionInfoSizeW(path, nullptr));
    ASSERT_FALSE(block.empty());
    ASSERT_TRUE(GetFileVersionInfoW(path, 0, static_cast<DWORD>(block.size()), block.data()));
    EXPECT_EQ(VersionString(block, L"ProductName"), L"Quillan");
    EXPECT_EQ(VersionString(block, L"ProductVersion"), L"1.06");
    EXPECT_EQ(VersionString(block, L"FileVersion"), L"1.06");
    EXPECT_EQ(VersionString(block, L"LegalCopyright"),
              platform::WideFromUtf8(metadata::kCopyright));
    EXPECT_EQ(VersionString(block, L"OriginalFilename"), L"quillan.exe");

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    // The root path gives the fixed, language-independent part; the pointer leads into block and
    // is not freed.
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    // MAKELONG takes the low word first, so the expected value is 0x00010006.
    EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(6, 1)); // 1.06: major 1, minor 6
}

TEST(Resources, ManifestAsksForThemedControlsAndPerMonitorDpi) {
    // Resource type 24 is RT_MANIFEST.
    const HRSRC resource = FindResourceW(nullptr, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    ASSERT_NE(resource, nullptr);
    const auto* data = static_cast<const char*>(LockResource(LoadResource(nullptr, resource)));
    // Resource data has no terminating zero, so its length must come from SizeofResource.
    const std::string manifest(data, SizeofResource(nullptr, resource));
    EXPECT_NE(manifest.find("Microsoft.Windows.Common-Controls"), std::string::npos);
    EXPECT_NE(manifest.find("PerMonitorV2"), std::string::npos);
    EXPECT_NE(manifest.find("true/pm"), std::string::npos);
    EXPECT_NE(manifest.find("version=\"1.6.0.0\""), std::string::npos);
}

} // namespace
} // namespace quillan::win32
