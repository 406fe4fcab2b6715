// A second start asks the running copy to bring its window to the front before it leaves, so
// that a window hidden behind others or minimised does not look like a program that is dead.
// The request goes through a socket in the guard's folder, where only the guard's holder
// listens.
#pragma once

#include <functional>
#include <memory>
#include <string>

class QSocketNotifier;
class QWidget;

namespace quillan {

// "quillan-front-<hash of the guard name>.socket" in `directory`: short enough for a socket's
// address whatever the name.
std::string FrontRequestPath(const std::string& directory, const std::string& name);

// Asks whoever listens at `path`, waiting a moment for a copy that is still starting; false
// when nobody answers.
bool RequestFront(const std::string& path);

// Listens at `path` while it lives and runs `onRequest` in the event loop for each request.
// Only the guard's holder makes one: it replaces what a copy that ended left at `path`.
class FrontRequestListener {
public:
    FrontRequestListener(const std::string& path, std::function<void()> onRequest);
    ~FrontRequestListener();
    FrontRequestListener(const FrontRequestListener&) = delete;
    FrontRequestListener& operator=(const FrontRequestListener&) = delete;

    bool Listens() const { return fd_ >= 0; }

private:
    void Accept();

    std::string path_;
    std::function<void()> onRequest_;
    int fd_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
};

// Restores `window` when it is minimised, raises it and asks for the focus.
void BringToFront(QWidget& window);

} // namespace quillan
