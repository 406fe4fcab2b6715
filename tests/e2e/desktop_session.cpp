/*
 * Runs the program and the X tools as child processes on one X display and hands their output to
 * the tests as text, window ids and positions. ManagedDisplay starts a server, then a window
 * manager on it, and its name goes to a DesktopSession; a session made without a name takes the
 * test process's own DISPLAY. Each tool and each started copy gets that display through
 * Environment(). InstallCopy must come before Start, which needs the path it returns. The waits
 * for windows and clipboard poll with short sleeps until a limit.
 */
#include "desktop_session.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace quillan::test_support {

ManagedDisplay::ManagedDisplay() {
    // The server picks a free display itself and writes its number to fd 3 (-displayfd), so no
    // fixed range of numbers can run out. -noreset keeps it from resetting whenever its last
    // client leaves, which would drop a client that is just connecting.
    const std::string numberFile = dir_.path() + "/display";
    // exec puts the server in the shell's place, so the destructor's signals reach Xvfb itself.
    // The path travels as $0, so the script needs no quoting of its own for it.
    server_ = std::make_unique<BackgroundChild>(std::vector<std::string>{
        "/bin/sh", "-c",
        "exec /usr/bin/Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp 3>\"$0\"",
        numberFile});
    std::string number;
    // The shell creates the file before the server writes to it, so an empty read means "not yet".
    // 200 tries of 50 ms give about 10 seconds.
    for (int i = 0; i < 200; ++i) {
        std::ifstream in(numberFile);
        if (std::getline(in, number) && !number.empty()) break;
        number.clear();
        usleep(50000);
    }
    // name_ stays empty, which is how callers learn of the failure; the destructor still stops
    // server_.
    if (number.empty()) return;
    const std::string name = ":" + number;
    windowManager_ = std::make_unique<BackgroundChild>(std::vector<std::string>{"/usr/bin/openbox"},
                                                       std::vector<std::string>{"DISPLAY=" + name});
    // The window manager is ready once it has claimed the screen.
    for (int i = 0; i < 100; ++i) {
        ChildIo io;
        io.extraEnvironment = {"DISPLAY=" + name};
        const ChildResult r = RunChild({"/usr/bin/xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}, io);
        if (r.out.find("window id") != std::string::npos) break;
        usleep(50000);
    }
    name_ = name;
}

ManagedDisplay::~ManagedDisplay() {
    // Stopped cleanly, the server removes its lock file and socket.
    for (auto* child : {windowManager_.get(), server_.get()}) {
        // The window manager is null when the constructor returned early.
        if (!child) continue;
        child->Kill(SIGTERM);
        if (child->WaitForExit(10) == -1) child->Kill(SIGKILL);
    }
}

DesktopSession::DesktopSession(std::string display) : display_(std::move(display)) {
    if (display_.empty()) {
        const char* own = std::getenv("DISPLAY");
        display_ = own ? own : "";
    }
    std::filesystem::create_directory(dir_ + "/runtime");
    // A runtime folder must be its owner's alone (mode 0700); create_directory by itself follows
    // the umask, which commonly gives 0755.
    std::filesystem::permissions(dir_ + "/runtime", std::filesystem::perms::owner_all);
    std::filesystem::create_directory(dir_ + "/home");
}

bool DesktopSession::HasDisplay() const {
    return !display_.empty();
}

std::vector<std::string> DesktopSession::Environment() const {
    return {"DISPLAY=" + display_};
}

// The name may hold a subfolder, which must exist already. Copying keeps the permission bits, so
// the copy can be run.
std::string DesktopSession::InstallCopy(const std::string& name) {
    const std::string path = dir_ + "/" + name;
    std::filesystem::copy_file(QUILLAN_PATH, path,
                               std::filesystem::copy_options::overwrite_existing);
    return path;
}

std::unique_ptr<BackgroundChild> DesktopSession::Start(const std::string& path) {
    // Each session has its own runtime folder and home, so tests never meet a real session's
    // copy of the program or its settings.
    std::vector<std::string> environment = Environment();
    // XDG_CONFIG_HOME is set as well because an inherited value would win over HOME. xcb keeps Qt
    // on X, where xdotool can find its windows.
    environment.insert(environment.end(),
                       {"XDG_RUNTIME_DIR=" + dir_ + "/runtime", "HOME=" + dir_ + "/home",
                        "XDG_CONFIG_HOME=" + dir_ + "/home/.config", "QT_QPA_PLATFORM=xcb"});
    return std::make_unique<BackgroundChild>(std::vector<std::string>{path}, environment);
}

// Only the output comes back, not the exit code: a failed search looks like one that found
// nothing.
std::string DesktopSession::Xdotool(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {"/usr/bin/xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    ChildIo io;
    io.extraEnvironment = Environment();
    return RunChild(argv, io).out;
}

std::vector<std::string> DesktopSession::WaitForWindows(int pid, int atLeast, double seconds,
                                                        const std::string& title) {
    std::vector<std::string> windows;
    for (double waited = 0;; waited += 0.1) {
        // --all makes a window match both pid and name; by default xdotool accepts either.
        std::vector<std::string> args = {"search", "--all", "--onlyvisible", "--name", title};
        if (pid > 0) args.insert(args.begin() + 1, {"--pid", std::to_string(pid)});
        std::istringstream found(Xdotool(args));
        windows.clear();
        for (std::string id; found >> id;)
            windows.push_back(id);
        // The search runs at least once, even for 0 seconds. When time is up the list may be
        // shorter than atLeast, so callers check its size.
        if (static_cast<int>(windows.size()) >= atLeast || waited >= seconds) return windows;
        usleep(100000);
    }
}

DesktopSession::Geometry DesktopSession::WindowGeometry(const std::string& window) {
    // "Window N\n  Position: X,Y (screen: 0)\n  Geometry: WxH\n"
    const std::string text = Xdotool({"getwindowgeometry", window});
    Geometry g;
    const std::size_t position = text.find("Position:");
    const std::size_t geometry = text.find("Geometry:");
    // A label that is not found leaves the defaults, -1,-1 and 0x0, and npos must not be added to
    // the pointer.
    if (position != std::string::npos)
        std::sscanf(text.c_str() + position, "Position: %d,%d", &g.x, &g.y);
    if (geometry != std::string::npos) {
        std::sscanf(text.c_str() + geometry, "Geometry: %dx%d", &g.width, &g.height);
    }
    return g;
}

void DesktopSession::ClickClient(const std::string& window, int x, int y) {
    // For example, a window 270 high has a menu bar of 23, so y 222 is clicked at 245.
    const int menuBar = WindowGeometry(window).height - 247; // the client area is 247 high
    Xdotool({"mousemove", "--window", window, std::to_string(x), std::to_string(y + menuBar)});
    Xdotool({"click", "1"});
}

std::string DesktopSession::ReadFile(const std::string& name) const {
    std::ifstream in(dir_ + "/" + name, std::ios::binary);
    std::stringstream content;
    // For a missing file this only sets the stream's fail state, and the text stays empty.
    content << in.rdbuf();
    return content.str();
}

std::string DesktopSession::WaitForClipboard(const std::string& expected, double seconds) {
    ChildIo io;
    io.extraEnvironment = Environment();
    std::string text;
    for (double waited = 0; waited <= seconds; waited += 0.1) {
        text = RunChild({"/usr/bin/xclip", "-o", "-selection", "clipboard"}, io).out;
        // The match is exact, trailing blanks included, as in "41 62 ".
        if (text == expected) break;
        usleep(100000);
    }
    return text;
}

void DesktopSession::Keys(const std::string& window, const std::vector<std::string>& keys) {
    // The keys go to whichever window has the focus, so --sync waits until this one has it.
    Xdotool({"windowfocus", "--sync", window});
    std::vector<std::string> args = {"key", "--delay", "50"};
    args.insert(args.end(), keys.begin(), keys.end());
    Xdotool(args);
}

} // namespace quillan::test_support
