// Windows shell integration: a shell link on the desktop, and handing addresses to the shell.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillan::win32 {

// The current user's desktop folder; nullopt where the shell knows none.
std::optional<std::wstring> DesktopFolder();

// Writes a shell link at `linkPath` that starts `target` in `workingDirectory` and shows the
// target's first icon, through the shell's link object; a file there is replaced. Returns the
// COM result of the first step that failed, or S_OK. Enters COM (single-threaded apartment) for
// the call and leaves it again only when entering succeeded.
long SaveShellLink(const std::wstring& linkPath, const std::wstring& target,
                   const std::wstring& workingDirectory);

// The home page address with "https://" in front where it has no scheme.
std::wstring HomePageUrl(std::string_view homePageAddress);

// Hands `address` (a web address, a mailto: link) to the shell's handler for its kind; false
// where the shell could not start one.
bool OpenWithShell(const std::wstring& address);

} // namespace quillan::win32
