// The settings file: an INI file named after the executable, holding the window position and
// the clipboard choice between runs.
#pragma once

#include "quillan/error.h"
#include "quillan/ini_text.h"
#include "quillan/platform.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace quillan {

// The executable's path with its extension replaced by ".INI": the last "." of the file name
// starts the extension (a leading "." of a hidden file's name does not); none, and ".INI" is
// appended. /opt/tools/conv.old.exe gives /opt/tools/conv.old.INI. On Windows "\" and ":" end
// folder names as "/" does.
std::string SettingsPathBeside(const std::string& executablePath);

// Where the settings of `executablePath` live: beside it, where the user may write there and it
// is not installed for all users; else in `userFolder` under the same name. An empty
// executable path (the system could not tell it) gives the user folder as well.
std::string SettingsFilePath(const std::string& executablePath, const std::string& userFolder);
// The same for the running program, with the system's user folder.
std::string CurrentSettingsPath();

// Where the settings are read from: SettingsFilePath, except that while the user has no file of
// their own there, a file beside the executable is read (an administrator's preset in a folder
// users cannot write). Writes still go to SettingsFilePath.
std::string SettingsReadPath(const std::string& executablePath, const std::string& userFolder);
std::string CurrentSettingsReadPath();

// The settings file could not be read or written: which, where and why. The window words it
// for the user; what() is a plain English line for a log.
class SettingsFileError : public Error {
public:
    enum class Action { Read, Write };
    SettingsFileError(Action action, std::string path, platform::FileProblem problem);

    Action action() const { return action_; }
    const std::string& path() const { return path_; }
    platform::FileProblem problem() const { return problem_; }

private:
    Action action_;
    std::string path_;
    platform::FileProblem problem_;
};

// An INI file on disk, read once on first use. Reading a missing file gives the defaults;
// anything else that stops the read (a link or other non-regular file, a failed read) throws
// SettingsFileError, never counts as an empty file.
class IniFile {
public:
    explicit IniFile(std::string path) : path_(std::move(path)) {}

    const std::string& path() const { return path_; }

    std::int32_t ReadInteger(std::string_view section, std::string_view key,
                             std::int32_t fallback) const;

    // Writes the keys in one replacement of the whole file: afterwards the file holds either
    // all of them or, after a failure, exactly what it held before. Throws SettingsFileError
    // when the file cannot be written (a read-only file, a missing folder, a full disk,
    // something that is not a regular file).
    void WriteIntegers(std::string_view section,
                       std::initializer_list<std::pair<std::string_view, std::int32_t>> values);
    void WriteInteger(std::string_view section, std::string_view key, std::int32_t value) {
        WriteIntegers(section, {{key, value}});
    }

    // A key's text as it stands, blanks trimmed; nullopt where the key is missing.
    std::optional<std::string> ReadString(std::string_view section, std::string_view key) const;
    // As WriteIntegers, for keys' texts.
    void WriteStrings(std::string_view section,
                      std::initializer_list<std::pair<std::string_view, std::string_view>> values);

private:
    const IniText& Text() const;
    // Reads the file afresh, applies `edit` and replaces the file; see WriteIntegers.
    void Edit(const std::function<void(IniText&)>& edit);

    std::string path_;
    mutable std::optional<IniText> text_;
};

// What the main window keeps between runs, and its defaults.
struct WindowSettings {
    std::int32_t left = 10;
    std::int32_t top = 10;
    std::int32_t flg = 0;
};

inline constexpr std::string_view kSettingsSection = "Main";

// "Left", "Top" and "Flg" of section "Main"; each missing or unreadable value its default.
WindowSettings ReadWindowSettings(const IniFile& ini);
// Writes "Top", "Left" and "Flg", in that order, in one replacement of the file. (Every write
// creates the user's settings folder first where the file lies there.)
void WriteWindowSettings(IniFile& ini, const WindowSettings& settings);

} // namespace quillan
