/*
 * Carries a "come to the front" request between two processes over a Unix socket whose name both
 * derive from the guard name. The asking side only connects and closes; the listening side's
 * notifier reports the waiting connection to the event loop, and Accept turns it into a call of
 * the callback. An empty or overlong path makes the request fail at once and leaves the listener
 * idle, with fd_ at -1.
 */
#include "front_request.h"

#include "instance_guard.h"

#include <QSocketNotifier>
#include <QWidget>

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace quillan {

namespace {

// The address of `path`, or false where it is too long for one.
bool AddressOf(const std::string& path, sockaddr_un& address) {
    address = {};
    address.sun_family = AF_UNIX;
    // ">=" keeps room for the terminating null: with a 108-byte sun_path, 107 characters still
    // fit.
    if (path.empty() || path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

} // namespace

std::string FrontRequestPath(const std::string& directory, const std::string& name) {
    if (directory.empty()) return {};
    char hash[17];
    // Sixteen hex digits and the null fill the 17 bytes.
    std::snprintf(hash, sizeof hash, "%016" PRIX64, GuardNameHash(name));
    return directory + "/quillan-front-" + hash + ".socket";
}

bool RequestFront(const std::string& path) {
    sockaddr_un address;
    if (!AddressOf(path, address)) return false;
    constexpr int kTries = 40; // 2 s for a copy that holds the guard but does not listen yet
    for (int i = 0; i < kTries; ++i) {
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return false;
        const bool connected =
            connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        // A connection waiting in the listener's queue outlives this close, so the request still
        // arrives.
        close(fd);
        if (connected) return true;
        usleep(50000);
    }
    return false;
}

FrontRequestListener::FrontRequestListener(const std::string& path, std::function<void()> onRequest)
    : path_(path), onRequest_(std::move(onRequest)) {
    sockaddr_un address;
    if (!AddressOf(path_, address)) return;
    fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd_ < 0) return;
    // bind fails while a file has this name, even one whose listener has ended.
    unlink(path_.c_str());
    if (bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(fd_, 4) != 0) {
        close(fd_);
        fd_ = -1;
        return;
    }
    notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { Accept(); });
}

FrontRequestListener::~FrontRequestListener() {
    // The notifier goes first, as it must not watch a closed descriptor.
    notifier_.reset();
    if (fd_ < 0) return;
    close(fd_);
    unlink(path_.c_str());
}

// The connection itself is the request: nothing is read from it.
void FrontRequestListener::Accept() {
    bool asked = false;
    // Empties the queue until the non-blocking accept fails, so requests that came together cause
    // one call.
    for (int connection; (connection = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
        close(connection);
        asked = true;
    }
    if (asked) onRequest_();
}

void BringToFront(QWidget& window) {
    // Clears only the minimised bit, so a maximised window returns maximised.
    if (window.isMinimized()) window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
}

} // namespace quillan
