/*
 * Keeps the row, its kind and the current offer, and sends every change through Decode, which
 * refreshes the text, problems and offer together.
 */
#include "quillan/ui/decode_presenter.h"

#include "quillan/ui/decode_form.h"

namespace quillan::ui {

void DecodePresenter::Open(CodeRow kind) {
    // Set before the tick, so that a view reporting the tick back meets the equality test in
    // KindChosen and causes no second decode.
    kind_ = kind;
    view_.TickKind(kind);
    Decode();
    view_.ShowWithFocusInRow();
}

void DecodePresenter::RowEdited(std::string row) {
    row_ = std::move(row);
    Decode();
}

void DecodePresenter::KindChosen(CodeRow kind) {
    if (kind == kind_) return;
    kind_ = kind;
    Decode();
}

void DecodePresenter::ReadAsClicked() {
    if (!offered_) return;
    kind_ = *offered_;
    view_.TickKind(kind_);
    Decode();
}

void DecodePresenter::Decode() {
    const DecodeShown shown = DecodeForWindow(kind_, row_);
    view_.SetText(shown.text);
    view_.SetProblems(JoinLines(shown.problems, lineBreak_));
    // Replaced on each decode, so an offer made for an earlier row cannot be taken.
    offered_ = shown.cleanAs;
    if (offered_) {
        view_.SetCleanAs(CleanAsMessage(*offered_), CleanAsButton(*offered_));
    } else {
        view_.SetCleanAs({}, {});
    }
}

} // namespace quillan::ui
