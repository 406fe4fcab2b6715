// A private copy of the quillan binary in a temporary folder, started on the X display the test
// runs under, and looked at through xdotool as a person's desktop would.
#pragma once

#include "child_process.h"
#include "temp_dir.h"

#include <memory>
#include <string>
#include <vector>

namespace quillan::test_support {

class DesktopSession {
public:
    DesktopSession();

    bool HasDisplay() const;
    const std::string& dir() const { return temp_.path(); }

    // Copies the built binary into the folder under `name`; returns its path.
    std::string InstallCopy(const std::string& name);
    std::unique_ptr<BackgroundChild> Start(const std::string& path);

    // The visible windows of `pid` named `title` (all processes for pid 0), after waiting up to
    // `seconds` for at least `atLeast` of them.
    std::vector<std::string> WaitForWindows(int pid, int atLeast, double seconds,
                                            const std::string& title = "^Quillan Ver1\\.06$");
    // Sends keys to a window as a person would type them.
    void Keys(const std::string& window, const std::vector<std::string>& keys);
    std::string Xdotool(const std::vector<std::string>& args);

private:
    TempDir temp_{"quillan-e2e"};
    const std::string dir_ = temp_.path();
};

} // namespace quillan::test_support
