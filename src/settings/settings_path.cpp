/*
 * Works out which INI file holds the settings: the one beside the program, or one in the user's
 * folder where the installation is shared or its folder takes no new files. SettingsFilePath makes
 * that choice; SettingsReadPath starts from it and turns to the file beside the program when the
 * chosen one does not exist yet.
 */
#include "quillan/platform.h"
#include "quillan/settings.h"

namespace quillan {

namespace {

// The colon covers a drive without a backslash, as in "C:quillan.exe".
constexpr std::string_view kSeparators = platform::kWindows ? "\\/:" : "/";

} // namespace

std::string SettingsPathBeside(const std::string& executablePath) {
    const std::size_t separator = executablePath.find_last_of(kSeparators);
    const std::size_t nameStart = separator == std::string::npos ? 0 : separator + 1;
    const std::size_t dot = executablePath.rfind('.');
    // The dot must lie inside the file name and not start it: "/opt/v1.2/quillan" has no extension
    // and becomes "/opt/v1.2/quillan.INI".
    const bool hasExtension = dot != std::string::npos && dot > nameStart;
    return (hasExtension ? executablePath.substr(0, dot) : executablePath) + ".INI";
}

std::string SettingsFilePath(const std::string& executablePath, const std::string& userFolder) {
    const std::string beside = SettingsPathBeside(executablePath);
    const std::size_t separator = beside.find_last_of(kSeparators);
    const std::string name = separator == std::string::npos ? beside : beside.substr(separator + 1);
    if (userFolder.empty()) return beside;
    // Without a program path the derived name would be a bare ".INI", so a fixed name is used.
    if (executablePath.empty())
        return userFolder + (platform::kWindows ? "\\" : "/") + "quillan.INI";
    // For a program directly under the root, "/" itself is the folder; cutting before the
    // separator would leave nothing.
    const std::string folder = separator == std::string::npos ? ""
                               : separator == 0               ? beside.substr(0, 1)
                                                              : beside.substr(0, separator);
    if (!platform::IsSharedInstallation(executablePath) && platform::CanCreateFilesIn(folder))
        return beside;
    return userFolder + (platform::kWindows ? "\\" : "/") + name;
}

std::string CurrentSettingsPath() {
    return SettingsFilePath(platform::ProgramPath(), platform::UserSettingsFolder());
}

std::string SettingsReadPath(const std::string& executablePath, const std::string& userFolder) {
    const std::string own = SettingsFilePath(executablePath, userFolder);
    if (executablePath.empty() || platform::Exists(own)) return own;
    const std::string beside = SettingsPathBeside(executablePath);
    return platform::Exists(beside) ? beside : own;
}

std::string CurrentSettingsReadPath() {
    return SettingsReadPath(platform::ProgramPath(), platform::UserSettingsFolder());
}

} // namespace quillan
