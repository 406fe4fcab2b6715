/*
 * Words the outcome of opening the home page, opening a mail link or making a shortcut. An empty
 * string means that there is nothing to show, so callers can test for it instead of the status.
 */
#include "quillan/ui/shell_messages.h"

#include "quillan/ui/texts.h"

namespace quillan::ui {

namespace {

std::string Joined(std::string_view text, const std::string& what) {
    std::string message(text);
    message += what;
    return message;
}

} // namespace

std::string HomePageMessage(const OpenOutcome& outcome) {
    return outcome.opened ? std::string() : Joined(text::kHomePageFailed, outcome.address);
}

std::string MailMessage(const OpenOutcome& outcome) {
    return outcome.opened ? std::string() : Joined(text::kMailFailed, outcome.address);
}

std::string ShortcutMessage(const ShortcutOutcome& outcome) {
    switch (outcome.status) {
    case ShortcutStatus::Created:
    // Having no folder for the kind is passed over in silence, just like success.
    case ShortcutStatus::NoFolderForKind:
        return {};
    case ShortcutStatus::FolderMissing:
        return Joined(text::kDesktopFolderMissing, outcome.folder);
    case ShortcutStatus::CannotName:
    case ShortcutStatus::WriteFailed:
        // Names the link where the outcome has one, otherwise the folder it was meant for.
        return Joined(text::kShortcutFailed, outcome.link.empty() ? outcome.folder : outcome.link);
    case ShortcutStatus::NoProgramPath:
        return std::string(text::kProgramPathUnknown);
    }
    return {};
}

} // namespace quillan::ui
