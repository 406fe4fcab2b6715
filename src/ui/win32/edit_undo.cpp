/*
 * Folds edits into the one step that an undo reverses. Record handles the removed text first and
 * the inserted length after it, so a replacement passes through both halves and ends as one step.
 * Take empties the step, and recording the undo's own edit then makes the reverse step.
 */
#include "edit_undo.h"

#include <utility>

namespace quillan::win32 {

void EditUndo::Record(std::size_t position, std::wstring_view removed, std::size_t insertedLength) {
    if (!removed.empty()) {
        // Only a step that is purely a deletion can grow here. In "abc", Backspace takes "c" at 2
        // and then "b" at 1; as 1 + 1 is 2, the step becomes "bc" at 1.
        const bool deleting = step_.insertedLength == 0 && !step_.removed.empty();
        if (deleting && position == step_.position) {
            step_.removed += removed; // Delete again
        } else if (deleting && position + removed.size() == step_.position) {
            step_.removed.insert(0, removed); // Backspace again
            step_.position = position;
        } else {
            step_.removed = removed;
            step_.position = position;
        }
        step_.insertedLength = 0; // the text a deletion took may hold what was inserted
    }
    if (insertedLength != 0) {
        // Typing "a" at 4 and "b" at 5 gives one step of length 2 at 4, since 5 is 4 + 1; typing
        // at 9 next would start a new step.
        if (!CanUndo()) {
            step_.position = position;
            step_.insertedLength = insertedLength;
        } else if (position == step_.position ||
                   (step_.insertedLength != 0 &&
                    position == step_.position + step_.insertedLength)) {
            step_.insertedLength += insertedLength; // at the deletion, or typing on
        } else {
            step_ = {position, insertedLength, {}};
        }
    }
}

UndoStep EditUndo::Take() {
    return std::exchange(step_, {});
}

} // namespace quillan::win32
