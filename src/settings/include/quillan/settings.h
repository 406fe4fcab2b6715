// The settings file: an INI file named after the executable, holding the window position and
// the clipboard choice between runs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quillan {

// The executable's path with its extension replaced by ".INI": the last "." of the file name
// starts the extension (a leading "." of a hidden file's name does not); none, and ".INI" is
// appended. /opt/tools/conv.old.exe gives /opt/tools/conv.old.INI.
std::string SettingsPathBeside(const std::string& executablePath);

// Where the settings of `executablePath` live: beside it where its folder is writable for the
// user, else (a copy installed by root under /usr or /opt) in `configHome`/quillan under the
// same name.
std::string SettingsFilePath(const std::string& executablePath, const std::string& configHome);

// Creates the "quillan" folder in `configHome` when `settingsPath` lies there; a file beside the
// executable needs its folder to exist already.
void CreateSettingsFolder(const std::string& settingsPath, const std::string& configHome);

// The user's configuration folder: $XDG_CONFIG_HOME, or ~/.config.
std::string ConfigHome();

// A whole number as the settings file may hold it: decimal with an optional sign, or hex with
// "0x", "0X" or "$" after the sign; within the signed 32-bit range.
std::optional<std::int32_t> ParseIniInteger(std::string_view text);

// Integer keys of an INI file. Section and key names match regardless of letter case; lines
// that are not ours stay as they are. Each write replaces the file atomically.
class IniFile {
public:
    explicit IniFile(std::string path) : path_(std::move(path)) {}

    const std::string& path() const { return path_; }

    // The key's value, or `fallback` where the file, section or key is missing or the value is
    // no whole number in range.
    std::int32_t ReadInteger(std::string_view section, std::string_view key,
                             std::int32_t fallback) const;

    // Throws quillan::Error "<path> に書き込めません" when the file cannot be written, a
    // read-only file included.
    void WriteInteger(std::string_view section, std::string_view key, std::int32_t value);

private:
    std::string path_;
};

} // namespace quillan
