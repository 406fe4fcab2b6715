// The page's events run guarded as the desktop's are (quillan::RunGuarded), through one try
// block for them all. This emscripten's exceptions are JavaScript's: a try block is an invoke_
// call out to the script and back, with its landing pad, some eighty bytes in each export of
// each of the page's two cores; behind one function kept out of line, each export is a plain
// call.
#pragma once

#include <type_traits>

namespace quillan::web {

// Runs call(handler) guarded; stays out of line.
void RunGuardedCall(void (*call)(void* handler), void* handler) noexcept;

template <typename Handler> void RunGuardedEvent(Handler&& handler) noexcept {
    using Stored = std::remove_reference_t<Handler>;
    RunGuardedCall([](void* stored) { (*static_cast<Stored*>(stored))(); }, &handler);
}

} // namespace quillan::web
