#include "quillan/shell_actions.h"

#include <emscripten.h>

namespace quillan {

namespace {

// A new tab for the home page, the mail program for the mail link; false where there is no
// page (node) or the browser refused. A page opened with "noopener" is not handed back, so a
// blocked pop-up cannot be told apart.
// clang-format off
EM_JS(int, quillan_open_address, (const char* address, int newTab), {
    if (typeof window == "undefined") return 0;
    const url = UTF8ToString(address);
    try {
        if (newTab) {
            window.open(url, "_blank", "noopener");
        } else {
            window.location.href = url;
        }
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

} // namespace

OpenOutcome OpenHomePage(const std::string& homePageAddress) {
    std::string address = homePageAddress;
    if (address.find("://") == std::string::npos) address.insert(0, "https://");
    return {quillan_open_address(address.c_str(), 1) != 0, address};
}

OpenOutcome OpenMailLink(const std::string& mailAddress) {
    return {quillan_open_address(mailAddress.c_str(), 0) != 0, mailAddress};
}

// A page has no desktop to put a shortcut on.
ShortcutOutcome CreateDesktopShortcut() {
    return {ShortcutStatus::NoFolderForKind, {}};
}

} // namespace quillan
