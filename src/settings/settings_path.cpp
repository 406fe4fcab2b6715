#include "quillan/settings.h"

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace quillan {

std::string SettingsPathBeside(const std::string& executablePath) {
    const std::size_t nameStart = executablePath.rfind('/') + 1; // 0 when there is no folder
    const std::size_t dot = executablePath.rfind('.');
    const bool hasExtension = dot != std::string::npos && dot > nameStart;
    return (hasExtension ? executablePath.substr(0, dot) : executablePath) + ".INI";
}

std::string SettingsFilePath(const std::string& executablePath, const std::string& configHome) {
    const std::string beside = SettingsPathBeside(executablePath);
    const std::size_t slash = beside.rfind('/');
    const std::string folder = slash == std::string::npos ? "."
                               : slash == 0               ? "/"
                                                          : beside.substr(0, slash);
    if (access(folder.c_str(), W_OK) == 0 || configHome.empty()) return beside;
    return configHome + "/quillan/" + beside.substr(slash + 1);
}

void CreateSettingsFolder(const std::string& settingsPath, const std::string& configHome) {
    const std::string folder = configHome + "/quillan";
    if (configHome.empty() || !settingsPath.starts_with(folder + "/")) return;
    mkdir(configHome.c_str(), 0700); // failures show when the file is written
    mkdir(folder.c_str(), 0700);
}

std::string ConfigHome() {
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config == '/')
        return config;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.config";
    return {};
}

} // namespace quillan
