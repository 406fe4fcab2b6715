/*
 * Wraps the call and its untyped handler in one lambda for RunGuarded.
 */
#include "guarded_event.h"

#include "quillan/error.h"

namespace quillan::web {

[[gnu::noinline]] void RunGuardedCall(void (*call)(void* handler), void* handler) noexcept {
    RunGuarded([call, handler] { call(handler); });
}

} // namespace quillan::web
