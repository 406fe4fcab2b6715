#include "desktop_session.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace quillan::test_support {

DesktopSession::DesktopSession() {
    std::filesystem::create_directory(dir_ + "/runtime");
    std::filesystem::permissions(dir_ + "/runtime", std::filesystem::perms::owner_all);
    std::filesystem::create_directory(dir_ + "/home");
}

bool DesktopSession::HasDisplay() const {
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

std::string DesktopSession::InstallCopy(const std::string& name) {
    const std::string path = dir_ + "/" + name;
    std::filesystem::copy_file(QUILLAN_PATH, path,
                               std::filesystem::copy_options::overwrite_existing);
    return path;
}

std::unique_ptr<BackgroundChild> DesktopSession::Start(const std::string& path) {
    // Each session has its own runtime folder and home, so tests never meet a real session's
    // copy of the program or its settings.
    return std::make_unique<BackgroundChild>(
        std::vector<std::string>{path},
        std::vector<std::string>{"XDG_RUNTIME_DIR=" + dir_ + "/runtime", "HOME=" + dir_ + "/home",
                                 "XDG_CONFIG_HOME=" + dir_ + "/home/.config",
                                 "QT_QPA_PLATFORM=xcb"});
}

std::string DesktopSession::Xdotool(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {"/usr/bin/xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunChild(argv).out;
}

std::vector<std::string> DesktopSession::WaitForWindows(int pid, int atLeast, double seconds,
                                                        const std::string& title) {
    std::vector<std::string> windows;
    for (double waited = 0;; waited += 0.1) {
        std::vector<std::string> args = {"search", "--all", "--onlyvisible", "--name", title};
        if (pid > 0) args.insert(args.begin() + 1, {"--pid", std::to_string(pid)});
        std::istringstream found(Xdotool(args));
        windows.clear();
        for (std::string id; found >> id;)
            windows.push_back(id);
        if (static_cast<int>(windows.size()) >= atLeast || waited >= seconds) return windows;
        usleep(100000);
    }
}

void DesktopSession::Keys(const std::string& window, const std::vector<std::string>& keys) {
    Xdotool({"windowfocus", "--sync", window});
    std::vector<std::string> args = {"key", "--delay", "50"};
    args.insert(args.end(), keys.begin(), keys.end());
    Xdotool(args);
}

} // namespace quillan::test_support
