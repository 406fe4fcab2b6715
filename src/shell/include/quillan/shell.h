// Shell integration: a desktop entry that starts the program, and handing addresses to the
// desktop's opener.
#pragma once

#include "quillan/shell_actions.h"

#include <string>

namespace quillan {

// A string value of a desktop entry, escaped by the freedesktop.org desktop entry rules
// (backslash, newline, tab, carriage return, and a leading blank).
std::string EscapeDesktopString(const std::string& value);

// One argument of an Exec key: quoted, with ", `, $ and \ escaped and % doubled, then escaped
// as a string value, so that no path can make the entry run anything else.
std::string QuoteExecArgument(const std::string& argument);

// The text of a desktop entry that starts `target` in `workingDirectory` with `icon`.
std::string DesktopEntryText(const std::string& target, const std::string& workingDirectory,
                             const std::string& icon);

// The icon for entries that start `executable`: an installed icon file of the program beside
// it (../share/icons/...), else the icon in its own folder (a build folder), else the icon's
// theme name.
std::string ProgramIcon(const std::string& executable);

// Writes the desktop entry `linkName` into the folder that `kind` names: 1 and 3 the desktop,
// 5 the documents folder, 6 and 8 the user's applications menu, 7 autostart; other kinds have
// no folder here and write nothing. An existing file is replaced atomically; the entry is made
// executable. A missing desktop or documents folder is never made; a path that is too long or
// a failed write leaves no entry. The outcome says which.
ShortcutOutcome CreateShortcut(int kind, const std::string& linkName,
                               const std::string& workingDirectory, const std::string& target);

} // namespace quillan
