#include "quillan/platform.h"
#include "quillan/shell.h"

namespace quillan {

ShortcutOutcome CreateDesktopShortcut() {
    // The path as the system gives its bytes: a folder name need not be valid UTF-8.
    const std::string target = platform::ProgramPath();
    if (target.empty()) return {ShortcutStatus::NoProgramPath, {}, {}};
    constexpr char kLinkName[] = "Quillan.desktop";
    ShortcutOutcome outcome = CreateShortcut(1, kLinkName, platform::FolderOf(target), target);
    if (outcome.link.empty() && !outcome.folder.empty())
        outcome.link = outcome.folder + "/" + kLinkName;
    return outcome;
}

} // namespace quillan
