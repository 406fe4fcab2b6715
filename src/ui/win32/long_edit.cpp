/*
 * Implements a one-line edit box that answers EDIT's messages itself and draws just the part of
 * its text that is in view. HandleMessage passes window messages to the handlers. Typing,
 * deletion, pasting, undo and EM_REPLACESEL all end in ReplaceSelection, while a whole new text
 * ends in TextSet. Positions are UTF-16 indexes into one string, shared by the selection, the
 * painting, the input method and UI Automation. Pixel positions come from a view that has to be
 * measured again after the text, font or width changes. The functions at the end reach a box
 * through its window handle.
 */
#include "long_edit.h"

#include "caret_stops.h"
#include "clipboard_text.h"
#include "edit_automation.h"
#include "edit_context_menu.h"
#include "edit_undo.h"
#include "first_line.h"
#include "ime_requests.h"
#include "text_view.h"
#include "utf16_units.h"
#include "window_base.h"

#include "quillan/error.h"
#include "quillan/ui/texts.h"

#include <imm.h>
#include <windowsx.h>

#include <algorithm>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace quillan::win32 {

namespace {

constexpr std::size_t kDefaultLimit = 30000; // EDIT's until EM_SETLIMITTEXT
constexpr std::size_t kLargestLimit = 0x7FFFFFFE;
constexpr UINT_PTR kDragScrollTimer = 1;
constexpr UINT kDragScrollInterval = 50; // milliseconds

// GetKeyState sets the top bit of its SHORT while the key is down, which makes the value negative.
// It reports the state as of the message being handled, so a key released since then still counts.
bool Pressed(int key) {
    return GetKeyState(key) < 0;
}

// Returns nullopt when the clipboard holds no Unicode text or cannot be opened or read, which
// Paste takes as nothing to do.
std::optional<std::wstring> ClipboardText(HWND owner) {
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(owner)) return std::nullopt;
    std::optional<std::wstring> text;
    // The handle stays the clipboard's property: it is not freed here, and the characters are
    // copied out before CloseClipboard, after which the handle may no longer be used.
    if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = std::wstring(chars);
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

// The state behind one window. The base class supplies the message entry points, and
// EditAutomationSource lets the automation object read and change the box through the same
// SetSelection and SetText that messages use, so both routes repaint and notify alike.
class LongEdit final : public WindowBase, public EditAutomationSource {
public:
    explicit LongEdit(HWND window) : measureDc_(CreateCompatibleDC(nullptr)) {
        window_ = window;
        // The DC's first font is kept because a font must be selected out of a DC before that DC
        // is deleted; the destructor puts it back.
        originalFont_ = SelectObject(measureDc_, GetStockObject(SYSTEM_FONT));
        ApplyFont(nullptr);
    }
    ~LongEdit() override {
        SelectObject(measureDc_, originalFont_);
        DeleteDC(measureDc_);
    }

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // A text too large for memory is refused as EDIT refuses it.
    LRESULT OnEscapedException(UINT message, WPARAM wParam, LPARAM lParam) noexcept override;
    // Sums the characters measured by the view and those handed to ExtTextOutW, a running total of
    // the work done on the text. It grows with what is processed, not with the length of the text.
    std::uint64_t Touched() const { return view_.MeasuredCharacters() + drawn_; }
    std::wstring_view Text() const { return text_; }
    // WM_SETTEXT for text of ASCII characters only, such as a code row.
    void SetAsciiText(std::string_view ascii);
    void SetFilter(IncomingTextFilter filter) { filter_ = std::move(filter); }
    EditAutomation& Automation() { return automation_; }

    // What UI Automation's clients see and do.
    HWND AutomationWindow() const override { return window_; }
    std::wstring_view AutomationText() const override { return text_; }
    TextSpan AutomationSelection() const override { return {Low(), High()}; }
    // Measures first, because the first and last visible positions are out of date once the text,
    // font or width has changed.
    TextSpan AutomationVisibleSpan() override {
        Measure();
        return {view_.First(), view_.Last()};
    }
    bool AutomationReadOnly() const override { return ReadOnly(); }
    void AutomationSelect(std::size_t start, std::size_t end) override { SetSelection(start, end); }
    void AutomationSetText(std::wstring_view text) override { SetText(std::wstring(text).c_str()); }
    void AutomationShow(std::size_t pos) override;
    std::optional<RECT> AutomationSpanBounds(std::size_t start, std::size_t end) override;
    std::size_t AutomationPositionAt(int clientX) override { return PositionAtX(clientX); }

private:
    // Read from the window on every call, with no copy kept here, so a style changed from outside
    // by SetWindowLongPtrW takes effect at once.
    LONG_PTR Style() const { return GetWindowLongPtrW(window_, GWL_STYLE); }
    bool ReadOnly() const { return (Style() & ES_READONLY) != 0; }
    std::size_t Low() const { return std::min(anchor_, caret_); }
    std::size_t High() const { return std::max(anchor_, caret_); }
    bool SelectionShown() const { return focused_ || (Style() & ES_NOHIDESEL); }
    HFONT CurrentFont() const {
        return font_ ? font_ : static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    }

    // The text area: margins left and right, one line high, centred in the box.
    int TextWidth() const;
    int TextTop() const;
    // Brings the view up to date for the present text and width. Call it before reading XOf or the
    // view's span after anything that may have changed them.
    void Measure() { view_.Ensure(measureDc_, text_, TextWidth()); }
    // Turns a text position into a client x. PositionAtX is the way back and takes the same margin
    // off again.
    int XOf(std::size_t pos) { return margin_ + view_.XOf(pos); }
    std::size_t PositionAtX(int x);

    void Notify(WORD code) const;
    void ApplyFont(HFONT font);

    // Selection and caret; every move keeps the caret in view.
    void SetSelection(std::size_t anchor, std::size_t caret, int slack);
    void SetSelection(std::size_t anchor, std::size_t caret) {
        SetSelection(anchor, caret, TextWidth() / 4);
    }
    // Without `extend` both ends go to `pos` and the selection collapses; with it the anchor stays
    // and only the caret moves.
    void MoveCaret(std::size_t pos, bool extend) { SetSelection(extend ? anchor_ : pos, pos); }
    void ScrollCaret(int slack);
    void PlaceCaret();
    void InvalidateSpan(std::size_t from, std::size_t to);
    void InvalidateFrom(std::size_t pos, bool shown, int x);

    // Editing. ReplaceSelection says whether the text changed; `notify` sends EN_UPDATE and
    // EN_CHANGE once it has.
    void SetText(const wchar_t* text);
    void TextSet(); // what follows a new text: the caret home, no undo, the notifications
    bool ReplaceSelection(std::wstring_view inserted, bool canUndo, bool notify = true);
    // A replacement coming from outside, through the filter.
    void Insert(std::wstring_view incoming, bool canUndo);
    bool Undo();
    bool Copy() const;
    void Clear();
    void Paste();
    void Type(std::wstring_view typed);
    void DeleteTo(std::size_t pos); // from the caret to `pos`, when nothing is selected

    void OnKeyDown(WPARAM key);
    void OnChar(wchar_t c);
    void OnButtonDown(int x, bool extend);
    void OnMouseMove(int x);
    void OnDragTimer();
    void StopDrag();
    void ShowContextMenu(LPARAM lParam);
    void PlaceComposition();
    LRESULT OnImeRequest(WPARAM request, LPARAM data);
    int CompositionPrefixWidth(DWORD characters);

    void OnPaint();
    void Paint(HDC dc, const RECT& area);

    // Holds the box's current font at all times, set by ApplyFont, so that widths can be measured
    // outside WM_PAINT.
    HDC measureDc_;
    HGDIOBJ originalFont_ = nullptr;
    // Null means the system font, and WM_GETFONT then answers null too. The font belongs to
    // whoever sent WM_SETFONT; the box does not delete it.
    HFONT font_ = nullptr;
    int lineHeight_ = 16;
    int margin_ = 1;

    std::wstring text_;
    std::size_t anchor_ = 0; // the selection's fixed end
    std::size_t caret_ = 0;  // its moving end, where the caret stands
    // Bounds what ReplaceSelection may insert. SetText and SetAsciiText do not look at it, so a
    // text set from outside can be longer than the limit.
    std::size_t limit_ = kDefaultLimit;
    EditUndo undo_;
    wchar_t pendingHigh_ = 0; // the first half of a typed surrogate pair
    IncomingTextFilter filter_;

    TextView view_;
    bool focused_ = false;
    bool dragging_ = false;
    bool dragTimer_ = false;
    // Set by IMR_RECONVERTSTRING and read by IMR_CONFIRMRECONVERTSTRING, whose offsets count from
    // the start of the text handed over and not from the start of the box's text.
    std::size_t reconvertStart_ = 0; // where the text last handed for re-conversion starts
    // The mouse's last client x during a drag. The timer's message carries no mouse position, so
    // OnDragTimer works from this one.
    int dragX_ = 0;
    std::uint64_t drawn_ = 0;
    EditAutomation automation_{*this}; // last: it goes first, while the box is whole
};

// At least 1 even in a box narrower than its margins. A client width of 200 with margins of 4
// gives 192.
int LongEdit::TextWidth() const {
    RECT client{};
    GetClientRect(window_, &client);
    return std::max(1, static_cast<int>(client.right) - 2 * margin_);
}

// A client height of 23 and a line of 16 give (23 - 16) / 2 = 3. In a box lower than its line the
// text starts at 0 and is cut at the bottom.
int LongEdit::TextTop() const {
    RECT client{};
    GetClientRect(window_, &client);
    return std::max(0, (static_cast<int>(client.bottom) - lineHeight_) / 2);
}

std::size_t LongEdit::PositionAtX(int x) {
    Measure();
    return view_.PositionAt(text_, x - margin_);
}

// Sends WM_COMMAND as EDIT does, with the control's id in the low word and the code in the high
// word. The parent's handler runs before this returns and may read or change the box, so the box's
// own state should be complete by then.
void LongEdit::Notify(WORD code) const {
    if (const HWND parent = GetParent(window_)) {
        SendMessageW(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(window_)), code),
                     reinterpret_cast<LPARAM>(window_));
    }
}

// Everything derived from the font is recomputed together: the measuring DC, the line height, the
// margin and, by invalidating it, the view. An average character width of 7 gives a margin of (7 +
// 1) / 2 = 4. Callers repaint and replace the caret themselves.
void LongEdit::ApplyFont(HFONT font) {
    font_ = font;
    SelectObject(measureDc_, CurrentFont());
    TEXTMETRICW metrics{};
    GetTextMetricsW(measureDc_, &metrics);
    lineHeight_ = std::max(1, static_cast<int>(metrics.tmHeight));
    // A small gap at either end, growing with the font as EDIT's does.
    margin_ = std::max(1, static_cast<int>(metrics.tmAveCharWidth + 1) / 2);
    view_.Invalidate();
}

// The system caret belongs to the window with the focus, so nothing is moved without it.
void LongEdit::PlaceCaret() {
    if (!focused_) return;
    Measure();
    // A caret out of view is parked left of the client area instead of being hidden, which keeps
    // ShowCaret and HideCaret calls balanced.
    const int x = view_.Shows(caret_, TextWidth()) ? XOf(caret_) : -lineHeight_;
    SetCaretPos(x, TextTop());
}

// `slack` is passed on to the view's scrolling. Callers give a quarter of the text width for keys
// and edits and 0 for the mouse, so the text does not jump under the pointer.
void LongEdit::ScrollCaret(int slack) {
    if (view_.ScrollToShow(measureDc_, text_, caret_, TextWidth(), slack))
        InvalidateRect(window_, nullptr, FALSE);
    PlaceCaret();
}

// Scrolls to `pos` without touching the selection, so the caret may end up out of view; PlaceCaret
// then parks it.
void LongEdit::AutomationShow(std::size_t pos) {
    if (view_.ScrollToShow(measureDc_, text_, CaretStopAtOrBefore(text_, pos), TextWidth(),
                           TextWidth() / 4))
        InvalidateRect(window_, nullptr, FALSE);
    PlaceCaret();
}

// Cuts the span to the visible characters first. A span that lies wholly before or after them
// leaves `from` beyond `to` and has no bounds. The rectangle is in client coordinates.
std::optional<RECT> LongEdit::AutomationSpanBounds(std::size_t start, std::size_t end) {
    Measure();
    const std::size_t from = std::max(start, view_.First());
    const std::size_t to = std::min(end, view_.Last());
    if (from > to) return std::nullopt;
    const int left = XOf(from);
    const int right = std::max(left + 1, XOf(to)); // an empty span as wide as the caret
    return RECT{left, TextTop(), right, TextTop() + lineHeight_};
}

// Repaints the characters between two positions, as far as they are in view.
void LongEdit::InvalidateSpan(std::size_t from, std::size_t to) {
    if (from >= to) return;
    Measure();
    if (to < view_.First() || from > view_.Last()) return;
    RECT area{};
    GetClientRect(window_, &area);
    // The left edge moves in only when the span starts inside the view; otherwise the area keeps
    // the client's edge and takes in the margin.
    if (from > view_.First()) area.left = XOf(from);
    if (to <= view_.Last()) area.right = std::min(area.right, static_cast<LONG>(XOf(to) + 1));
    InvalidateRect(window_, &area, FALSE);
}

// Repaints from x to the right edge when the change at `pos` was in view.
void LongEdit::InvalidateFrom(std::size_t pos, bool shown, int x) {
    if (!shown) return;
    RECT area{};
    GetClientRect(window_, &area);
    if (pos > view_.First()) area.left = x;
    InvalidateRect(window_, &area, FALSE);
}

// Both ends are first moved back to a caret stop, so a position inside a surrogate pair cannot
// become an end of the selection. The old ends are saved before the change, because the repaint
// compares old and new.
void LongEdit::SetSelection(std::size_t anchor, std::size_t caret, int slack) {
    anchor = CaretStopAtOrBefore(text_, anchor);
    caret = CaretStopAtOrBefore(text_, caret);
    const std::size_t oldLow = Low();
    const std::size_t oldHigh = High();
    const bool moved = anchor != anchor_ || caret != caret_;
    anchor_ = anchor;
    caret_ = caret;
    if (moved) automation_.SelectionChanged();
    if (SelectionShown()) {
        // Only what changed hands between selected and not.
        if (oldLow == oldHigh || Low() == High()) {
            InvalidateSpan(oldLow, oldHigh);
            InvalidateSpan(Low(), High());
        } else {
            // With old 2..5 and new 2..8 the low ends match and only 5..8 is repainted. With old
            // 2..4 and new 6..9 the spans 2..6 and 4..9 together cover both selections.
            InvalidateSpan(std::min(oldLow, Low()), std::max(oldLow, Low()));
            InvalidateSpan(std::min(oldHigh, High()), std::max(oldHigh, High()));
        }
    }
    ScrollCaret(slack);
}

// Null counts as an empty text. The filter sees the text before it is stored, and everything that
// follows from a new text is left to TextSet.
void LongEdit::SetText(const wchar_t* text) {
    if (filter_) {
        text_ = filter_(text ? text : L"");
    } else {
        text_.assign(text ? text : L"");
    }
    TextSet();
}

void LongEdit::SetAsciiText(std::string_view ascii) {
    if (filter_) {
        // The filter takes wide text, so here the row is widened into a string of its own and goes
        // the way of WM_SETTEXT.
        const std::wstring wide(ascii.begin(), ascii.end());
        SetText(wide.c_str());
        return;
    }
    // Widened straight into the box's own buffer, which a row of the same length reuses.
    text_.resize(ascii.size());
    // Each byte becomes one wchar_t with no decoding, which is right for ASCII and would garble
    // any other encoding.
    std::copy(ascii.begin(), ascii.end(), text_.begin());
    TextSet();
}

void LongEdit::TextSet() {
    // Gives back the memory of a much longer earlier text but leaves small differences alone: a
    // text of 100 characters keeps a buffer of up to 4296.
    if (text_.capacity() > 2 * text_.size() + 4096) text_.shrink_to_fit();
    anchor_ = caret_ = 0;
    // Recorded steps hold positions in the old text and would be meaningless in the new one.
    undo_.Clear();
    view_.SetFirst(0);
    InvalidateRect(window_, nullptr, FALSE);
    PlaceCaret();
    automation_.TextChanged();
    automation_.SelectionChanged();
    Notify(EN_UPDATE);
    Notify(EN_CHANGE);
}

// The one place where part of the text is exchanged. It trims `inserted` to the limit, records the
// undo step, changes the text, puts the caret behind the insertion, repaints and notifies, in that
// order. It does not check ES_READONLY; callers acting for the user do that first.
bool LongEdit::ReplaceSelection(std::wstring_view inserted, bool canUndo, bool notify) {
    const std::size_t low = Low();
    const std::size_t high = High();
    const std::size_t kept = text_.size() - (high - low);
    // With a limit of 10, 8 characters of text and 3 of them selected, 5 are kept and 5 more fit.
    // A text already past the limit leaves no room, and testing first keeps the unsigned
    // subtraction from wrapping around.
    const std::size_t room = limit_ > kept ? limit_ - kept : 0;
    const bool truncated = inserted.size() > room;
    // The cut falls on a caret stop, so it may keep fewer than `room` characters rather than split
    // one that takes several units.
    if (truncated) inserted = inserted.substr(0, CaretStopAtOrBefore(inserted, room));
    // Nothing selected and nothing to insert: no change, no undo step and no EN_CHANGE. When a
    // selection exists, it is deleted even if the limit let nothing in.
    if (low == high && inserted.empty()) {
        if (truncated) Notify(EN_MAXTEXT);
        return false;
    }
    // Visibility and x are taken from the old text, while the view still matches it. Text before
    // `low` does not change, so x remains the left edge of what must be repainted.
    Measure();
    const bool shown = low <= view_.Last();
    const int x = XOf(low);
    if (canUndo) {
        // Has to come before text_.replace, since the removed characters are read from the text
        // itself.
        undo_.Record(low, std::wstring_view(text_).substr(low, high - low), inserted.size());
    } else {
        // A change that cannot be undone shifts the positions an older step relies on, so that
        // step goes too.
        undo_.Clear();
    }
    text_.replace(low, high - low, inserted);
    anchor_ = caret_ = low + inserted.size();
    view_.Invalidate();
    InvalidateFrom(low, shown, x);
    ScrollCaret(TextWidth() / 4);
    automation_.TextChanged();
    automation_.SelectionChanged();
    if (notify) {
        Notify(EN_UPDATE);
        Notify(EN_CHANGE);
    }
    if (truncated) Notify(EN_MAXTEXT);
    return true;
}

// Used by Paste and EM_REPLACESEL. The filter's result lives until the end of the full expression,
// long enough for ReplaceSelection to copy it.
void LongEdit::Insert(std::wstring_view incoming, bool canUndo) {
    if (filter_) {
        ReplaceSelection(filter_(incoming), canUndo);
    } else {
        ReplaceSelection(incoming, canUndo);
    }
}

// The one step back, which becomes the step forward: a second undo redoes. The restored text
// is left selected, as EDIT leaves it.
bool LongEdit::Undo() {
    if (!undo_.CanUndo()) return false;
    UndoStep step = undo_.Take();
    // Selects what the step had inserted, so that ReplaceSelection can put the removed text in its
    // place. After typing X into abc at 1, the step has position 1, length 1 and nothing removed:
    // 1..2 is selected and replaced by nothing, giving abc again.
    const std::size_t start = std::min(step.position, text_.size());
    anchor_ = start;
    caret_ = std::min(start + step.insertedLength, text_.size());
    // Recording this replacement creates the step that redoes it. Notifications are held back
    // until the restored text is selected, so that the parent's handler finds the final selection.
    ReplaceSelection(step.removed, true, false);
    SetSelection(start, start + step.removed.size());
    Notify(EN_UPDATE);
    Notify(EN_CHANGE);
    return true;
}

// An empty selection copies nothing, which is no failure.
bool LongEdit::Copy() const {
    if (Low() == High()) return true;
    return PutClipboardText(window_, std::wstring_view(text_).substr(Low(), High() - Low()));
}

void LongEdit::Clear() {
    if (ReadOnly() || Low() == High()) return;
    ReplaceSelection({}, true);
}

// A one-line box takes the clipboard's text up to its first line break.
void LongEdit::Paste() {
    if (ReadOnly()) return;
    if (const std::optional<std::wstring> text = ClipboardText(window_))
        Insert(FirstLine(*text), true);
}

void LongEdit::Type(std::wstring_view typed) {
    if (ReadOnly()) return;
    // Declared outside the `if` because `typed` is a view and points into it until
    // ReplaceSelection is done.
    std::wstring filtered;
    if (filter_) {
        filtered = filter_(typed);
        typed = filtered;
    }
    // Half a pair has no place in the text.
    if (typed.size() == 1 && (IsHighSurrogate(typed[0]) || IsLowSurrogate(typed[0]))) return;
    ReplaceSelection(typed, true);
}

// With a selection `pos` is ignored and the selection goes, which is what Backspace and Delete do.
// Otherwise the anchor moves to `pos` to form one. At the start of the text Backspace gets `pos`
// equal to the caret, and ReplaceSelection finds nothing to do.
void LongEdit::DeleteTo(std::size_t pos) {
    if (ReadOnly()) return;
    if (Low() == High()) anchor_ = CaretStopAtOrBefore(text_, pos);
    ReplaceSelection({}, true);
}

// Takes keys that produce no character, and Ctrl+A. Editing keys go out as WM_CUT, WM_CLEAR,
// WM_PASTE and WM_COPY through the window procedure, so code that subclasses the box sees them as
// it would with EDIT.
void LongEdit::OnKeyDown(WPARAM key) {
    const bool shift = Pressed(VK_SHIFT);
    const bool control = Pressed(VK_CONTROL);
    const bool selection = Low() != High();
    switch (key) {
    case VK_LEFT:
    case VK_UP: // one line: Up goes back as Left does
        // Ctrl moves by words. A plain arrow with a selection only collapses it to the side of the
        // arrow, and Shift extends from the anchor.
        MoveCaret(control               ? PreviousWordStart(text_, caret_)
                  : selection && !shift ? Low()
                                        : PreviousCaretStop(text_, caret_),
                  shift);
        return;
    case VK_RIGHT:
    case VK_DOWN:
        MoveCaret(control               ? NextWordStart(text_, caret_)
                  : selection && !shift ? High()
                                        : NextCaretStop(text_, caret_),
                  shift);
        return;
    case VK_HOME:
        MoveCaret(0, shift);
        return;
    case VK_END:
        MoveCaret(text_.size(), shift);
        return;
    case VK_DELETE:
        // Shift+Delete cuts a selection; without one it deletes back, and Ctrl+Delete deletes
        // to the end of the line, as EDIT does.
        if (ReadOnly() || (shift && control)) return;
        if (selection) {
            SendMessageW(window_, shift ? WM_CUT : WM_CLEAR, 0, 0);
        } else {
            DeleteTo(shift     ? PreviousCaretStop(text_, caret_)
                     : control ? text_.size()
                               : NextCaretStop(text_, caret_));
        }
        return;
    case VK_INSERT:
        if (shift && !control) SendMessageW(window_, WM_PASTE, 0, 0);
        if (control && !shift && !SendMessageW(window_, WM_COPY, 0, 0)) MessageBeep(MB_ICONWARNING);
        return;
    case 'A':
        if (control && !shift) SetSelection(0, text_.size());
        return;
    default:
        return;
    }
}

// Characters beyond the basic plane arrive as two messages. The high half waits in pendingHigh_
// and is joined to the low half that follows, so the text, the filter and the undo step get the
// pair as one. Emptying pendingHigh_ by exchange means a half is used once.
void LongEdit::OnChar(wchar_t c) {
    if (const wchar_t high = std::exchange(pendingHigh_, 0)) {
        if (IsLowSurrogate(c)) {
            const wchar_t pair[] = {high, c};
            Type({pair, 2});
            return;
        }
        Type({&high, 1}); // a half without the other
    }
    switch (c) {
    case 0x03: // Ctrl+C
        if (!SendMessageW(window_, WM_COPY, 0, 0)) MessageBeep(MB_ICONWARNING);
        return;
    case 0x16: // Ctrl+V
        if (!ReadOnly()) SendMessageW(window_, WM_PASTE, 0, 0);
        return;
    case 0x18: // Ctrl+X
        if (!ReadOnly() && !SendMessageW(window_, WM_CUT, 0, 0)) MessageBeep(MB_ICONWARNING);
        return;
    case 0x1A: // Ctrl+Z
        if (!ReadOnly()) SendMessageW(window_, WM_UNDO, 0, 0);
        return;
    case 0x08: // Backspace; with Ctrl, some systems send it in place of 0x7F
        DeleteTo(Pressed(VK_CONTROL) ? PreviousWordStart(text_, caret_)
                                     : PreviousCaretStop(text_, caret_));
        return;
    case 0x7F: // Ctrl+Backspace
        DeleteTo(PreviousWordStart(text_, caret_));
        return;
    default:
        break;
    }
    // Ctrl+A also ends here as 0x01, after OnKeyDown has handled it.
    if (c < 0x20) return; // Enter, Tab, Escape and other controls belong to the window
    if (IsHighSurrogate(c)) {
        pendingHigh_ = c;
        return;
    }
    Type({&c, 1});
}

// Focus is taken first, so WM_SETFOCUS has run and the caret exists before the selection is set.
// Capture keeps the moves and the button's release coming when the mouse leaves the box.
void LongEdit::OnButtonDown(int x, bool extend) {
    if (GetFocus() != window_) SetFocus(window_);
    const std::size_t pos = PositionAtX(x);
    SetSelection(extend ? anchor_ : pos, pos, 0);
    dragging_ = true;
    dragX_ = x;
    SetCapture(window_);
}

void LongEdit::OnMouseMove(int x) {
    if (!dragging_) return;
    dragX_ = x;
    const int left = margin_;
    const int right = margin_ + TextWidth();
    // Past an edge the view scrolls on a timer while the button stays down.
    const bool outside = x < left || x > right;
    if (outside && !dragTimer_) {
        // While the timer runs, further moves outside only update dragX_. If no timer could be
        // had, dragTimer_ stays false and each move outside scrolls one step instead.
        dragTimer_ = SetTimer(window_, kDragScrollTimer, kDragScrollInterval, nullptr) != 0;
        OnDragTimer();
    } else if (!outside && dragTimer_) {
        KillTimer(window_, kDragScrollTimer);
        dragTimer_ = false;
    }
    if (!outside) SetSelection(anchor_, PositionAtX(x), 0);
}

// One step of scrolling while a drag is past an edge: faster the farther the mouse is.
void LongEdit::OnDragTimer() {
    const int left = margin_;
    const int right = margin_ + TextWidth();
    const int distance = dragX_ < left ? left - dragX_ : dragX_ - right;
    // One caret stop per tick, and one more for every 8 pixels beyond the edge: 20 pixels give 1 +
    // 20 / 8 = 3.
    const int steps = 1 + std::max(0, distance) / 8;
    // From the edge the mouse went past, however far the caret was from it.
    std::size_t pos =
        dragX_ < left ? std::min(caret_, view_.First()) : std::max(caret_, PositionAtX(right));
    for (int i = 0; i < steps; ++i)
        pos = dragX_ < left ? PreviousCaretStop(text_, pos) : NextCaretStop(text_, pos);
    SetSelection(anchor_, pos, 0);
}

// May run twice for one drag: ReleaseCapture after the button's release sends WM_CAPTURECHANGED,
// which calls it again. The second call finds no timer and changes nothing.
void LongEdit::StopDrag() {
    dragging_ = false;
    if (dragTimer_) KillTimer(window_, kDragScrollTimer);
    dragTimer_ = false;
}

void LongEdit::ShowContextMenu(LPARAM lParam) {
    if (GetFocus() != window_) SetFocus(window_);
    POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (lParam == -1) { // from the keyboard: under the caret
        Measure();
        // WM_CONTEXTMENU brings screen coordinates, so a point worked out from the caret has to be
        // converted to match.
        at = {XOf(caret_), TextTop() + lineHeight_};
        ClientToScreen(window_, &at);
    }
    const bool selection = Low() != High();
    const bool writable = !ReadOnly();
    EditMenuItems enabled;
    enabled.undo = writable && undo_.CanUndo();
    enabled.cut = writable && selection;
    enabled.copy = selection;
    enabled.paste = writable && IsClipboardFormatAvailable(CF_UNICODETEXT);
    enabled.clear = writable && selection;
    // Offered unless the text is empty or already selected from end to end.
    enabled.selectAll = !text_.empty() && (Low() != 0 || High() != text_.size());
    ShowEditContextMenu(window_, at, enabled); // the box may be gone when it returns
}

// The input method composes at the caret, in the box's font.
void LongEdit::PlaceComposition() {
    // The context is null when the window has no input method, and must be released after use
    // otherwise.
    const HIMC context = ImmGetContext(window_);
    if (!context) return;
    Measure();
    COMPOSITIONFORM form{};
    form.dwStyle = CFS_POINT;
    form.ptCurrentPos = {XOf(caret_), TextTop()};
    ImmSetCompositionWindow(context, &form);
    LOGFONTW font{};
    if (GetObjectW(CurrentFont(), sizeof font, &font)) ImmSetCompositionFontW(context, &font);
    ImmReleaseContext(window_, context);
}

// The width of the first `characters` of the input method's composition string in the box's
// font: where its candidates for that character belong.
int LongEdit::CompositionPrefixWidth(DWORD characters) {
    const HIMC context = ImmGetContext(window_);
    if (!context) return 0;
    std::wstring composition;
    // The first call asks for the size, in bytes: 6 bytes make 3 wchar_t. An error comes back
    // negative and leaves the string empty, which gives a width of 0.
    const LONG bytes = ImmGetCompositionStringW(context, GCS_COMPSTR, nullptr, 0);
    if (bytes > 0) {
        composition.resize(static_cast<std::size_t>(bytes) / sizeof(wchar_t));
        ImmGetCompositionStringW(context, GCS_COMPSTR, composition.data(),
                                 static_cast<DWORD>(bytes));
    }
    ImmReleaseContext(window_, context);
    SIZE extent{};
    const int length = static_cast<int>(std::min<std::size_t>(characters, composition.size()));
    if (length > 0) GetTextExtentPoint32W(measureDc_, composition.c_str(), length, &extent);
    return extent.cx;
}

// Input methods that place their windows by character (Microsoft IME, ATOK, Google IME), offer
// re-conversion of the selection and read the text around the caret ask through these.
LRESULT LongEdit::OnImeRequest(WPARAM request, LPARAM data) {
    switch (request) {
    case IMR_COMPOSITIONWINDOW: {
        auto& form = *reinterpret_cast<COMPOSITIONFORM*>(data);
        Measure();
        form.dwStyle = CFS_POINT;
        form.ptCurrentPos = {XOf(caret_), TextTop()};
        GetClientRect(window_, &form.rcArea);
        return TRUE;
    }
    case IMR_CANDIDATEWINDOW: {
        // Below the line, never over it.
        auto& form = *reinterpret_cast<CANDIDATEFORM*>(data);
        if (form.dwIndex != 0) return FALSE;
        Measure();
        RECT client{};
        GetClientRect(window_, &client);
        // Asks for the candidate window to stay off the rectangle given in rcArea, here the text
        // line over the full client width.
        form.dwStyle = CFS_EXCLUDE;
        form.ptCurrentPos = {XOf(caret_), TextTop() + lineHeight_};
        form.rcArea = {client.left, TextTop(), client.right, TextTop() + lineHeight_};
        return TRUE;
    }
    case IMR_COMPOSITIONFONT:
        return GetObjectW(CurrentFont(), sizeof(LOGFONTW), reinterpret_cast<LOGFONTW*>(data)) != 0;
    case IMR_QUERYCHARPOSITION: {
        auto& position = *reinterpret_cast<IMECHARPOSITION*>(data);
        if (position.dwSize < sizeof position) return FALSE;
        Measure();
        POINT at{XOf(caret_) + CompositionPrefixWidth(position.dwCharPos), TextTop()};
        // This request is answered in screen coordinates, both for the character and for the
        // document rectangle below.
        ClientToScreen(window_, &at);
        position.pt = at;
        position.cLineHeight = static_cast<UINT>(lineHeight_);
        RECT document{};
        GetClientRect(window_, &document);
        MapWindowPoints(window_, nullptr, reinterpret_cast<POINT*>(&document), 2);
        position.rcDocument = document;
        return TRUE;
    }
    case IMR_RECONVERTSTRING: {
        // The selection, within the text around it, goes back to the input method.
        if (ReadOnly()) return 0;
        const TextWindow around = ImeContextWindow(text_, Low(), High());
        reconvertStart_ = around.start;
        return static_cast<LRESULT>(WriteReconvertString(
            reinterpret_cast<RECONVERTSTRING*>(data),
            std::wstring_view(text_).substr(around.start, around.end - around.start),
            Low() - around.start, High() - Low()));
    }
    case IMR_CONFIRMRECONVERTSTRING: {
        // The input method may widen what it re-converts: the selection follows, so that its
        // result replaces exactly that.
        const auto& confirmed = *reinterpret_cast<const RECONVERTSTRING*>(data);
        // The structure gives the offset in bytes but the length in characters. With the text
        // handed over starting at 100, an offset of 10 and a length of 3 select 105..108.
        const std::size_t start = reconvertStart_ + confirmed.dwCompStrOffset / sizeof(wchar_t);
        const std::size_t end = start + confirmed.dwCompStrLen;
        if (ReadOnly() || end > text_.size()) return FALSE;
        SetSelection(start, end);
        return TRUE;
    }
    case IMR_DOCUMENTFEED: {
        // The text around the caret as it will be once the composition replaces the selection.
        if (ReadOnly()) return 0;
        const TextWindow around = ImeContextWindow(text_, Low(), High());
        // For abcDEFghi with DEF selected this builds abcghi and reports an empty target at 3,
        // where the composition will stand.
        std::wstring document = text_.substr(around.start, Low() - around.start);
        document.append(text_, High(), around.end - High());
        return static_cast<LRESULT>(WriteReconvertString(reinterpret_cast<RECONVERTSTRING*>(data),
                                                         document, Low() - around.start, 0));
    }
    default:
        return 0;
    }
}

// Painted off screen and copied in one go, so nothing flickers.
void LongEdit::OnPaint() {
    PAINTSTRUCT paint{};
    const HDC dc = BeginPaint(window_, &paint);
    const RECT area = paint.rcPaint;
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    if (dc && width > 0 && height > 0) {
        const HDC memory = CreateCompatibleDC(dc);
        const HBITMAP bitmap = memory ? CreateCompatibleBitmap(dc, width, height) : nullptr;
        if (bitmap) {
            const HGDIOBJ old = SelectObject(memory, bitmap);
            // The bitmap is only as large as the area to repaint. Shifting the origin lets Paint
            // use client coordinates: with area.left at 40, x = 40 lands in column 0. BitBlt below
            // names its source in the same shifted coordinates.
            SetViewportOrgEx(memory, -area.left, -area.top, nullptr);
            Paint(memory, area);
            BitBlt(dc, area.left, area.top, width, height, memory, area.left, area.top, SRCCOPY);
            // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back
            // first.
            SelectObject(memory, old);
            DeleteObject(bitmap);
        } else {
            // Without memory for the bitmap the box still paints, straight to the window.
            Paint(dc, area);
        }
        if (memory) DeleteDC(memory);
    }
    EndPaint(window_, &paint);
}

// Draws the characters that meet `area`: the parent picks the colours as it does for EDIT, and
// the selection takes the system's highlight.
void LongEdit::Paint(HDC dc, const RECT& area) {
    const bool disabled = !IsWindowEnabled(window_);
    const UINT colours = ReadOnly() || disabled ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT;
    HBRUSH brush = nullptr;
    if (const HWND parent = GetParent(window_)) {
        // The parent's handler sets text and background colours on this very DC and returns the
        // brush, so it has to run before anything is drawn.
        brush = reinterpret_cast<HBRUSH>(SendMessageW(parent, colours, reinterpret_cast<WPARAM>(dc),
                                                      reinterpret_cast<LPARAM>(window_)));
    }
    if (!brush) {
        brush = reinterpret_cast<HBRUSH>(DefWindowProcW(
            window_, colours, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(window_)));
    }
    // Comes after the parent's answer, so a disabled box is grey whatever text colour the parent
    // chose.
    if (disabled) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    FillRect(dc, &area, brush);

    Measure();
    const HGDIOBJ oldFont = SelectObject(dc, CurrentFont());
    RECT client{};
    GetClientRect(window_, &client);
    const int top = TextTop();
    const int clipLeft = std::max(area.left, static_cast<LONG>(margin_));
    const int clipRight = std::min(area.right, client.right - margin_);
    const std::size_t first = view_.First();
    const std::size_t last = view_.Last();
    // The characters whose cells meet the area.
    std::size_t from = first;
    while (from < last && XOf(NextCaretStop(text_, from)) <= clipLeft)
        from = NextCaretStop(text_, from);
    std::size_t to = from;
    while (to < last && XOf(to) < clipRight)
        to = NextCaretStop(text_, to);
    const bool selected = SelectionShown() && Low() != High();
    // Clamping splits the visible run in three: before, inside and after the selection. With
    // 10..50 to draw and 0..20 selected, low is 10 and high is 20, so the first part is empty.
    // Without a selection shown both are `to`, and the first part is everything.
    const std::size_t low = selected ? std::clamp(Low(), from, to) : to;
    const std::size_t high = selected ? std::clamp(High(), from, to) : to;

    const auto draw = [&](std::size_t start, std::size_t end, bool highlight) {
        if (start >= end) return;
        // Text is drawn from the true x of `start`, which may lie left of the clip, while the cell
        // limits what is filled and shown. Partly visible characters therefore keep their place.
        RECT cell{std::max(XOf(start), clipLeft), top, std::min(XOf(end), clipRight),
                  top + lineHeight_};
        if (cell.left >= cell.right) return;
        const COLORREF text = GetTextColor(dc);
        const COLORREF back = GetBkColor(dc);
        if (highlight) {
            SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
            SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
        }
        ExtTextOutW(dc, XOf(start), top, ETO_OPAQUE | ETO_CLIPPED, &cell, text_.data() + start,
                    static_cast<UINT>(end - start), nullptr);
        drawn_ += end - start;
        SetTextColor(dc, text);
        SetBkColor(dc, back);
    };
    draw(from, low, false);
    draw(low, high, true);
    draw(high, to, false);
    SelectObject(dc, oldFont);
}

LRESULT LongEdit::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        // A caption passed as a resource id is not a string pointer and is left out. The first
        // text is stored without EN_UPDATE or EN_CHANGE.
        if (create->lpszName && !IS_INTRESOURCE(create->lpszName)) text_ = create->lpszName;
        return 0;
    }
    case WM_SETTEXT:
        SetText(reinterpret_cast<const wchar_t*>(lParam));
        return TRUE;
    case WM_GETTEXT: {
        if (wParam == 0) return 0;
        // wParam counts the terminator: a buffer of 5 gets at most 4 characters and the zero.
        const std::size_t count = std::min(text_.size(), static_cast<std::size_t>(wParam) - 1);
        auto* buffer = reinterpret_cast<wchar_t*>(lParam);
        std::copy_n(text_.data(), count, buffer);
        buffer[count] = L'\0';
        return static_cast<LRESULT>(count);
    }
    case WM_GETOBJECT:
        if (const std::optional<LRESULT> element = automation_.OnGetObject(wParam, lParam))
            return *element;
        break;
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(text_.size());
    case WM_SETFONT:
        ApplyFont(reinterpret_cast<HFONT>(wParam));
        if (focused_) {
            // The caret's height follows the line, so it is created anew. A new caret starts
            // hidden, hence ShowCaret; ScrollCaret below puts it in place.
            CreateCaret(window_, nullptr, 1, lineHeight_);
            ShowCaret(window_);
        }
        ScrollCaret(TextWidth() / 4);
        InvalidateRect(window_, nullptr, FALSE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(font_);
    case WM_SIZE:
        // What fits in view depends on the text width, so a new size calls for measuring again.
        view_.Invalidate();
        ScrollCaret(TextWidth() / 4);
        InvalidateRect(window_, nullptr, FALSE);
        return 0;
    case WM_ERASEBKGND:
        return 1; // WM_PAINT covers everything
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_PRINTCLIENT: {
        RECT client{};
        GetClientRect(window_, &client);
        Paint(reinterpret_cast<HDC>(wParam), client);
        return 0;
    }
    case WM_ENABLE:
    case WM_STYLECHANGED:
    case WM_SYSCOLORCHANGE:
        InvalidateRect(window_, nullptr, FALSE);
        return 0;
    case WM_GETDLGCODE:
        // As a one-line EDIT: the dialog keys Tab and Enter stay with the window.
        return DLGC_HASSETSEL | DLGC_WANTCHARS | DLGC_WANTARROWS;
    case WM_SETFOCUS: {
        // Set before PlaceCaret, which does nothing without the focus. The caret is placed before
        // it is shown, so it does not flash somewhere else.
        focused_ = true;
        DWORD caretWidth = 1;
        SystemParametersInfoW(SPI_GETCARETWIDTH, 0, &caretWidth, 0);
        CreateCaret(window_, nullptr, std::max<int>(1, static_cast<int>(caretWidth)), lineHeight_);
        PlaceCaret();
        ShowCaret(window_);
        // Without ES_NOHIDESEL the selection is highlighted only while the box has the focus, so
        // gaining or losing it repaints the selected span.
        if (!(Style() & ES_NOHIDESEL)) InvalidateSpan(Low(), High());
        Notify(EN_SETFOCUS);
        return 0;
    }
    case WM_KILLFOCUS:
        focused_ = false;
        // A half pair must not wait for a character typed after the focus has been elsewhere.
        pendingHigh_ = 0;
        DestroyCaret();
        if (!(Style() & ES_NOHIDESEL)) InvalidateSpan(Low(), High());
        Notify(EN_KILLFOCUS);
        return 0;
    case WM_KEYDOWN:
        OnKeyDown(wParam);
        return 0;
    case WM_CHAR:
    // Handled like WM_CHAR and not passed on, since DefWindowProcW would turn it into a WM_CHAR
    // and the character would be entered twice.
    case WM_IME_CHAR:
        OnChar(static_cast<wchar_t>(wParam));
        return 0;
    case WM_IME_STARTCOMPOSITION:
    case WM_IME_COMPOSITION:
        PlaceComposition();
        // DefWindowProcW still has to see these messages: it runs the composition window and
        // delivers the result as characters.
        break;
    case WM_IME_REQUEST:
        return OnImeRequest(wParam, lParam);
    case WM_LBUTTONDOWN:
        OnButtonDown(GET_X_LPARAM(lParam), (wParam & MK_SHIFT) != 0);
        return 0;
    case WM_LBUTTONDBLCLK: {
        if (GetFocus() != window_) SetFocus(window_);
        const int x = GET_X_LPARAM(lParam);
        std::size_t pos = PositionAtX(x);
        // The position found may be the boundary right of the pointer. Stepping back gives the
        // character under it, so a click on the last letter of a word selects that word and not
        // what follows.
        if (pos > view_.First() && XOf(pos) > x) pos = PreviousCaretStop(text_, pos);
        const TextSpan word = WordAt(text_, pos);
        SetSelection(word.start, word.end, 0);
        return 0;
    }
    case WM_MOUSEMOVE:
        OnMouseMove(GET_X_LPARAM(lParam));
        return 0;
    case WM_LBUTTONUP:
        if (dragging_) {
            // Done before ReleaseCapture, whose WM_CAPTURECHANGED then finds the drag already
            // over.
            StopDrag();
            ReleaseCapture();
        }
        return 0;
    case WM_CAPTURECHANGED:
        StopDrag();
        return 0;
    case WM_TIMER:
        if (wParam == kDragScrollTimer) {
            if (dragging_) OnDragTimer();
            return 0;
        }
        break;
    case WM_CONTEXTMENU:
        ShowContextMenu(lParam);
        return 0;
    // Unlike EDIT's, the answer says whether the clipboard took the text. A cut whose copy
    // failed keeps the text, so that nothing is lost.
    case WM_COPY:
        return Copy();
    case WM_CUT:
        if (!Copy()) return FALSE;
        Clear();
        return TRUE;
    case WM_PASTE:
        Paste();
        return 0;
    case WM_CLEAR:
        Clear();
        return 0;
    case WM_UNDO:
    case EM_UNDO:
        return ReadOnly() ? FALSE : Undo();
    case EM_CANUNDO:
        return undo_.CanUndo();
    case EM_EMPTYUNDOBUFFER:
        undo_.Clear();
        return 0;
    case EM_GETSEL: {
        // The pointers receive full 32-bit positions. The return value has 16 bits for each end,
        // so with an end at 70000 it is -1 and the caller has to use the pointers.
        if (wParam) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(Low());
        if (lParam) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(High());
        if (High() > 0xFFFF) return -1;
        return MAKELRESULT(Low(), High());
    }
    case EM_SETSEL: {
        // wParam is the anchor and lParam the caret; -1 as the anchor drops the selection, and
        // any other negative value means the end.
        const auto start = static_cast<int>(wParam);
        const auto end = static_cast<int>(lParam);
        const auto position = [this](int value) {
            return value < 0 ? text_.size() : std::min<std::size_t>(value, text_.size());
        };
        if (start == -1) {
            SetSelection(caret_, caret_);
        } else {
            // The usual 0 and -1 become 0 and text_.size(): everything is selected, with the caret
            // at the end.
            SetSelection(position(start), position(end));
        }
        return 1;
    }
    case EM_SCROLLCARET:
        ScrollCaret(TextWidth() / 4);
        return TRUE;
    case EM_REPLACESEL: {
        const auto* text = reinterpret_cast<const wchar_t*>(lParam);
        // Works in a read-only box too, as in EDIT, and is not cut at the first line break as a
        // paste is. Null deletes the selection.
        Insert(text ? std::wstring_view(text) : std::wstring_view(), wParam != 0);
        return 0;
    }
    case EM_SETLIMITTEXT: // also EM_LIMITTEXT
        // Zero asks for the largest limit, not for an empty box. A text already longer stays as it
        // is; the new limit counts from the next insertion.
        limit_ = wParam == 0 ? kLargestLimit : std::min<std::size_t>(wParam, kLargestLimit);
        return 0;
    case EM_GETLIMITTEXT:
        return static_cast<LRESULT>(limit_);
    case EM_SETREADONLY: {
        LONG_PTR style = Style();
        style = wParam ? (style | ES_READONLY) : (style & ~LONG_PTR{ES_READONLY});
        SetWindowLongPtrW(window_, GWL_STYLE, style);
        InvalidateRect(window_, nullptr, FALSE);
        return TRUE;
    }
    case EM_GETFIRSTVISIBLELINE: // a one-line box answers with its first visible character
        return static_cast<LRESULT>(view_.First());
    case EM_POSFROMCHAR: {
        // Only characters in view have a place; any other answers -1.
        const std::size_t pos = static_cast<std::size_t>(wParam);
        Measure();
        if (pos > text_.size() || pos < view_.First() || pos > view_.Last()) return -1;
        return MAKELRESULT(XOf(pos), TextTop());
    }
    default:
        break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

// Runs while the exception is being handled, so a bare `throw` raises it again and sorts it by
// type. Nothing may leave this function, which would end the process. The message is then answered
// with 0.
LRESULT LongEdit::OnEscapedException(UINT, WPARAM, LPARAM) noexcept {
    try {
        throw;
    } catch (const std::bad_alloc&) {
        Notify(EN_ERRSPACE);
    } catch (...) {
        ShowCurrentException();
    }
    return 0;
}

// The cast is valid only for windows of this class, so the class name is compared first. Null and
// windows of other classes give null, which the functions below turn into a neutral answer.
LongEdit* LongEditOf(HWND window) {
    wchar_t name[64] = {};
    const bool ours =
        window && GetClassNameW(window, name, 64) && std::wstring_view(name) == kLongEditClassName;
    return ours ? static_cast<LongEdit*>(WindowBase::FromHandle(window)) : nullptr;
}

} // namespace

void RegisterLongEditClass(HINSTANCE instance) {
    WNDCLASSEXW windowClass{};
    if (GetClassInfoExW(instance, kLongEditClassName, &windowClass)) return;
    windowClass.cbSize = sizeof windowClass;
    // Without this style the window gets no WM_LBUTTONDBLCLK, and a double click would not select
    // a word.
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = &WindowBase::OwnedProcedure<LongEdit>;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32513)); // IDC_IBEAM
    windowClass.lpszClassName = kLongEditClassName;
    if (!RegisterClassExW(&windowClass))
        throw Error(std::string(ui::text::kCannotRegisterEditClass));
}

void SetLongEditAsciiText(HWND box, std::string_view ascii) {
    LongEdit* edit = LongEditOf(box);
    if (edit) {
        edit->SetAsciiText(ascii);
    } else {
        // Any other window, such as a plain EDIT, gets the same text the ordinary way, so callers
        // need not know which kind they hold.
        SetWindowTextW(box, std::wstring(ascii.begin(), ascii.end()).c_str());
    }
}

// The filter applies to text that arrives from now on; what the box already holds is not filtered
// again. False means the window is not one of these boxes.
bool SetLongEditIncomingFilter(HWND box, IncomingTextFilter filter) {
    LongEdit* edit = LongEditOf(box);
    if (!edit) return false;
    edit->SetFilter(std::move(filter));
    return true;
}

IRawElementProviderSimple* LongEditAutomationElement(HWND box) {
    LongEdit* edit = LongEditOf(box);
    return edit ? edit->Automation().Element() : nullptr;
}

bool LongEditServesAutomation(HWND box) {
    LongEdit* edit = LongEditOf(box);
    return edit && edit->Automation().Serving();
}

// The view points into the box's own string, so it is good only until the text changes or the box
// is destroyed. Copy it to keep it longer.
std::wstring_view LongEditText(HWND box) {
    const LongEdit* edit = LongEditOf(box);
    return edit ? edit->Text() : std::wstring_view();
}

std::uint64_t LongEditCharactersTouched(HWND box) {
    const LongEdit* edit = LongEditOf(box);
    return edit ? edit->Touched() : 0;
}

} // namespace quillan::win32
