// What the decode window does, written once: which kind it opens on, the row read again as the
// row or the kind changes, and the offer of a kind that reads the row cleanly. A front end
// implements DecodeView on its widgets and reports its events to DecodePresenter.
#pragma once

#include "quillan/code_texts.h"

#include <optional>
#include <string>
#include <string_view>

namespace quillan::ui {

// What the behaviour needs of the window. Texts are UTF-8 unless the type says otherwise.
class DecodeView {
public:
    virtual ~DecodeView() = default;

    // The kind's radio button ticked, the others not. A view that reports the tick back as a
    // choice may: the presenter takes the kind it already holds as no change.
    virtual void TickKind(CodeRow kind) = 0;
    // The decoded text, shown from its start.
    virtual void SetText(std::u16string_view text) = 0;
    // The problem lines, one text; empty when the row reads cleanly.
    virtual void SetProblems(std::string_view lines) = 0;
    // The offer of another kind: what it says and the caption of the button that takes it;
    // both empty hide the offer.
    virtual void SetCleanAs(std::string_view message, std::string_view button) = 0;
    // The window shown and in front, the focus in its row box.
    virtual void ShowWithFocusInRow() = 0;
};

class DecodePresenter {
public:
    // `lineBreak` joins the problem lines as the window's text box wants them.
    DecodePresenter(DecodeView& view, std::string lineBreak)
        : view_(view), lineBreak_(std::move(lineBreak)) {}
    DecodePresenter(const DecodePresenter&) = delete;
    DecodePresenter& operator=(const DecodePresenter&) = delete;

    // The menu's open: on `kind` (the row the main window copies), the row read again, the
    // window in front with the focus in the row box.
    void Open(CodeRow kind);
    // The row box's text changed (UTF-8).
    void RowEdited(std::string row);
    // The user ticked a kind.
    void KindChosen(CodeRow kind);
    // The offer's button: its kind ticked and the row read as it. Nothing while none is offered.
    void ReadAsClicked();

    CodeRow Kind() const { return kind_; }
    const std::optional<CodeRow>& Offered() const { return offered_; }

private:
    void Decode();

    DecodeView& view_;
    std::string lineBreak_;
    std::string row_;
    CodeRow kind_ = CodeRow::ShiftJis;
    std::optional<CodeRow> offered_;
};

} // namespace quillan::ui
