// A private copy of the quillan binary in a temporary folder, started on the X display the test
// runs under, and looked at through xdotool as a person's desktop would.
#pragma once

#include "child_process.h"
#include "temp_dir.h"

#include <memory>
#include <string>
#include <vector>

namespace quillan::test_support {

// A virtual X server of the test's own with a window manager that puts frames around windows,
// as a person's desktop does.
class ManagedDisplay {
public:
    ManagedDisplay();
    ~ManagedDisplay();
    ManagedDisplay(const ManagedDisplay&) = delete;
    ManagedDisplay& operator=(const ManagedDisplay&) = delete;
    const std::string& name() const { return name_; } // ":N"; empty if it could not start

private:
    TempDir dir_{"quillan-display"};
    std::string name_;
    std::unique_ptr<BackgroundChild> server_;
    std::unique_ptr<BackgroundChild> windowManager_;
};

class DesktopSession {
public:
    // On `display`, or on the test's own $DISPLAY when empty.
    explicit DesktopSession(std::string display = "");

    bool HasDisplay() const;
    const std::string& Display() const { return display_; }
    const std::string& dir() const { return temp_.path(); }

    // Copies the built binary into the folder under `name`; returns its path.
    std::string InstallCopy(const std::string& name);
    std::unique_ptr<BackgroundChild> Start(const std::string& path);

    // The visible windows of `pid` named `title` (all processes for pid 0), after waiting up to
    // `seconds` for at least `atLeast` of them.
    std::vector<std::string> WaitForWindows(int pid, int atLeast, double seconds,
                                            const std::string& title = "^Quillan Ver1\\.06$");
    struct Geometry {
        int x = -1, y = -1, width = 0, height = 0;
    };
    // Where the window's client area is on the screen, and its size.
    Geometry WindowGeometry(const std::string& window);
    // Clicks a point of the client area below the menu bar, as a person would.
    void ClickClient(const std::string& window, int x, int y);
    // A file of the session's folder, whole; empty if there is none.
    std::string ReadFile(const std::string& name) const;

    // The clipboard's text once it is `expected`, or what it holds after `seconds`: the program
    // takes the keys and clicks in its own time.
    std::string WaitForClipboard(const std::string& expected, double seconds);

    // Sends keys to a window as a person would type them.
    void Keys(const std::string& window, const std::vector<std::string>& keys);
    std::string Xdotool(const std::vector<std::string>& args);

private:
    std::vector<std::string> Environment() const;

    std::string display_;
    TempDir temp_{"quillan-e2e"};
    const std::string dir_ = temp_.path();
};

} // namespace quillan::test_support
