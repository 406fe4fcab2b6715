/*
 * Hands the exception in flight to a replaceable display, or to standard error when none is set or
 * it throws.
 */
#include "quillan/error.h"

#include <cstdio>

namespace quillan {

namespace {

ExceptionDisplay& Display() {
    static ExceptionDisplay display;
    return display;
}

void Show(const std::exception& error) noexcept {
    try {
        if (Display()) {
            Display()(error);
        } else {
            std::fprintf(stderr, "%s\n", error.what());
        }
    } catch (...) {
        std::fprintf(stderr, "%s\n", error.what()); // the display itself failed
    }
}

} // namespace

std::string MessageWithFullStop(std::string_view message) {
    std::string shown(message);
    // Compared as unsigned, since a signed char would make the last byte of "ん" (0x93) negative
    // and lose its full stop.
    if (!shown.empty() && static_cast<unsigned char>(shown.back()) > '.') shown += '.';
    return shown;
}

void SetExceptionDisplay(ExceptionDisplay display) {
    Display() = std::move(display);
}

void ShowCurrentException() noexcept {
    try {
        // Needs an exception in flight, or the program terminates; Abort is caught before its base
        // std::exception.
        throw;
    } catch (const Abort&) {
        // silent by design
    } catch (const std::exception& error) {
        Show(error);
    } catch (...) {
        Show(std::runtime_error("Unknown error"));
    }
}

} // namespace quillan
