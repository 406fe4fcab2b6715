// Shift and Ctrl as GetKeyState reports them while a window handles a key, for a test's
// lifetime of this object.
#pragma once

#include <windows.h>

#include <algorithm>
#include <iterator>

namespace quillan::win32 {

class HeldKeys {
public:
    HeldKeys(bool shift, bool control) {
        GetKeyboardState(saved_);
        BYTE state[256];
        std::copy(std::begin(saved_), std::end(saved_), state);
        state[VK_SHIFT] = state[VK_LSHIFT] = shift ? 0x80 : 0;
        state[VK_CONTROL] = state[VK_LCONTROL] = control ? 0x80 : 0;
        SetKeyboardState(state);
    }
    ~HeldKeys() { SetKeyboardState(saved_); }
    HeldKeys(const HeldKeys&) = delete;
    HeldKeys& operator=(const HeldKeys&) = delete;

private:
    BYTE saved_[256] = {};
};

} // namespace quillan::win32
