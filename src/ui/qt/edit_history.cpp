/*
 * Keeps the edits as a list in which the first done_ steps are applied and the rest can be redone.
 * Undo and Redo only move done_ and return the step, leaving the caller to change the text. Both
 * reset lastKind_, so the next edit starts a new step.
 */
#include "edit_history.h"

#include <utility>

namespace quillan {

void EditHistory::Record(EditStep step, EditKind kind) {
    // A new edit drops the undone steps, which also makes back() in Merge the last applied one.
    steps_.resize(done_);
    if (!Merge(step, kind)) {
        steps_.push_back(std::move(step));
        done_ = steps_.size();
    }
    lastKind_ = kind;
}

bool EditHistory::Merge(const EditStep& step, EditKind kind) {
    if (kind == EditKind::Other || kind != lastKind_ || steps_.empty()) return false;
    EditStep& last = steps_.back();
    switch (kind) {
    case EditKind::Typing:
        if (!step.removed.isEmpty() || last.position + last.inserted.size() != step.position)
            return false;
        last.inserted += step.inserted;
        return true;
    // Removing "c" at 5 and then "b" at 4 joins, as 4 + 1 = 5, into "bc" removed at 4.
    case EditKind::Backspace:
        if (!step.inserted.isEmpty() || !last.inserted.isEmpty() ||
            step.position + step.removed.size() != last.position)
            return false;
        last.position = step.position;
        last.removed.prepend(step.removed);
        return true;
    case EditKind::Delete:
        if (!step.inserted.isEmpty() || !last.inserted.isEmpty() || step.position != last.position)
            return false;
        last.removed += step.removed;
        return true;
    case EditKind::Other:
        break;
    }
    return false;
}

void EditHistory::Clear() {
    steps_.clear();
    done_ = 0;
    lastKind_ = EditKind::Other;
}

// Needs done_ above 0.
const EditStep& EditHistory::Undo() {
    lastKind_ = EditKind::Other;
    return steps_[--done_];
}

const EditStep& EditHistory::Redo() {
    lastKind_ = EditKind::Other;
    return steps_[done_++];
}

} // namespace quillan
