// What the windows ask of the system's shell, the same on every system: open the home page,
// start a mail, put the program's shortcut on the desktop. Each says what became of it; the
// windows turn that into their messages. One implementation file per system.
#pragma once

#include <string>

namespace quillan {

// Whether the shell took an address, and the address as handed to it.
struct OpenOutcome {
    bool opened;
    std::string address; // UTF-8
};

// What became of a shortcut: made, or why not, with the folder it was meant for.
enum class ShortcutStatus {
    Created,
    NoFolderForKind, // the kind has no folder here
    FolderMissing,   // the desktop or documents folder does not exist
    CannotName,      // a path that is not UTF-8, a bad link name, or a path too long
    WriteFailed,
    NoProgramPath, // the system cannot tell where the running program is
};
struct ShortcutOutcome {
    ShortcutStatus status;
    std::string folder;    // UTF-8; empty for NoFolderForKind and NoProgramPath
    std::string link = {}; // the shortcut's full path, where it has one
};

// Hands the home page (host and path, "https://" put in front where it has no scheme) or the
// mail link to the shell's handler for its kind.
OpenOutcome OpenHomePage(const std::string& homePageAddress);
OpenOutcome OpenMailLink(const std::string& mailAddress);

// A shortcut that starts this program in its own folder, on the user's desktop: Quillan.lnk on
// Windows, Quillan.desktop elsewhere; one of that name is replaced.
ShortcutOutcome CreateDesktopShortcut();

} // namespace quillan
