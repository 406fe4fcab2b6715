// The undo of a Windows edit box: one step, which an undo turns into its own reverse, so a
// second undo redoes. Typing on, or deleting on with Backspace or Delete, grows the step; any
// other edit starts a new one.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quillan::win32 {

// What an undo does: the `insertedLength` characters at `position` give way to `removed`.
struct UndoStep {
    std::size_t position = 0;
    std::size_t insertedLength = 0;
    std::wstring removed;
};

class EditUndo {
public:
    // Notes an edit that put `insertedLength` characters at `position` in place of `removed`.
    void Record(std::size_t position, std::wstring_view removed, std::size_t insertedLength);
    void Clear() { step_ = {}; }
    bool CanUndo() const { return step_.insertedLength != 0 || !step_.removed.empty(); }
    // The step to undo; the buffer is empty afterwards, until the undo itself is recorded.
    UndoStep Take();

private:
    UndoStep step_;
};

} // namespace quillan::win32
