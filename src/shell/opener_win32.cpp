/*
 * Completes web addresses and hands them to the Windows shell.
 */
#include "quillan/shell_win32.h"

#include "quillan/wide_text.h"

#include <windows.h>

#include <shellapi.h>

namespace quillan::win32 {

std::wstring HomePageUrl(std::string_view homePageAddress) {
    std::wstring url = platform::WideFromUtf8(homePageAddress);
    if (url.find(L"://") == std::wstring::npos) url.insert(0, L"https://");
    return url;
}

bool OpenWithShell(const std::wstring& address) {
    // With no verb given, the shell uses the default action registered for the address's scheme,
    // such as the browser for https.
    const HINSTANCE result =
        ShellExecuteW(nullptr, nullptr, address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    // Values up to 32 are error codes.
    return reinterpret_cast<INT_PTR>(result) > 32;
}

} // namespace quillan::win32
