// The program's own exceptions, and where one that escapes an event handler goes.
#pragma once

#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quillan {

// Base of the program's exceptions. The message is UTF-8 text for the user.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Ends an operation without a message: dropped silently wherever it lands.
class Abort : public Error {
public:
    Abort() : Error("") {}
};

// Shows an exception that escaped an event handler; the program then goes on.
using ExceptionDisplay = std::function<void(const std::exception&)>;

// Sets the display; the application installs its error box here. Without one, messages go to
// standard error.
void SetExceptionDisplay(ExceptionDisplay display);

// Call from a catch block: hands the exception in flight to the display, except an Abort.
void ShowCurrentException() noexcept;

// The message as the error box shows it: a full stop is added when the UTF-8 text is not empty
// and its last character sorts after "." ("書き込めません" gets one, "Done." and "Stop!" do
// not). Every byte of a character beyond ASCII sorts after ".", so the last byte decides.
std::string MessageWithFullStop(std::string_view message);

// Runs an event handler so that nothing escapes it into the toolkit.
template <typename Handler> void RunGuarded(Handler&& handler) noexcept {
    try {
        handler();
    } catch (...) {
        ShowCurrentException();
    }
}

} // namespace quillan
