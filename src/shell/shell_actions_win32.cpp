/*
 * Carries out the shell actions on Windows by converting between the callers' UTF-8 and the
 * shell's UTF-16 and leaving the work to the win32 functions. Failures come back as values in the
 * outcome.
 */
#include "quillan/platform.h"
#include "quillan/shell_actions.h"
#include "quillan/shell_win32.h"
#include "quillan/wide_text.h"

#include <windows.h>

namespace quillan {

OpenOutcome OpenHomePage(const std::string& homePageAddress) {
    const std::wstring url = win32::HomePageUrl(homePageAddress);
    return {win32::OpenWithShell(url), platform::Utf8FromWide(url)};
}

OpenOutcome OpenMailLink(const std::string& mailAddress) {
    return {win32::OpenWithShell(platform::WideFromUtf8(mailAddress)), mailAddress};
}

// Quillan.lnk starts this program in its own folder and shows its icon.
ShortcutOutcome CreateDesktopShortcut() {
    const std::wstring target = platform::ProgramPathWide();
    if (target.empty()) return {ShortcutStatus::NoProgramPath, {}, {}};
    const std::optional<std::wstring> desktop = win32::DesktopFolder();
    if (!desktop) return {ShortcutStatus::FolderMissing, {}, {}};
    // A desktop folder at the root of a drive, such as "D:\", already ends in a backslash.
    const std::wstring link = *desktop + (desktop->ends_with(L'\\') ? L"" : L"\\") + L"Quillan.lnk";
    // FolderOf works on UTF-8, hence the way there and back.
    const std::wstring folder =
        platform::WideFromUtf8(platform::FolderOf(platform::Utf8FromWide(target)));
    // The folder and link are reported after a failed save too, so the caller can name them.
    const bool saved = SUCCEEDED(win32::SaveShellLink(link, target, folder));
    return {saved ? ShortcutStatus::Created : ShortcutStatus::WriteFailed,
            platform::Utf8FromWide(*desktop), platform::Utf8FromWide(link)};
}

} // namespace quillan
