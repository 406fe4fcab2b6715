// The undo and redo steps of one line of text. A run of typed characters, of Backspaces or of
// Deletes is one step, as in a line edit, until something else happens in between.
#pragma once

#include <QString>

#include <cstddef>
#include <vector>

namespace quillan {

enum class EditKind { Other, Typing, Backspace, Delete };

struct EditStep {
    int position;     // where `removed` stood and `inserted` now stands
    QString removed;  // the text the step took out
    QString inserted; // the text the step put in
    int cursorBefore; // the caret and the selection's other end before the step
    int anchorBefore;
};

class EditHistory {
public:
    // Drops every step that could be redone, then adds `step` or merges it into the last one.
    void Record(EditStep step, EditKind kind);
    // The next step stands alone even if it is of the same kind (the caret moved, say).
    void Separate() { lastKind_ = EditKind::Other; }
    void Clear();

    bool CanUndo() const { return done_ > 0; }
    bool CanRedo() const { return done_ < steps_.size(); }
    // The step to take back or to do again; call only when it exists.
    const EditStep& Undo();
    const EditStep& Redo();

private:
    bool Merge(const EditStep& step, EditKind kind);

    std::vector<EditStep> steps_;
    std::size_t done_ = 0;
    EditKind lastKind_ = EditKind::Other;
};

} // namespace quillan
