/*
 * Edits and draws one line of text of any length, with run_ holding the laid-out part around a
 * view anchor: a text position and the x it is drawn at. Replace records a step in the history and
 * hands it to ApplyStep; undo and redo hand recorded steps to ApplyStep directly, and setText
 * starts afresh with no history. Caret moves go through SetCaretAndAnchor. These mark the layout
 * or the view stale, and EnsureLayout catches up when painting, hit testing or the caret rectangle
 * needs it. Text still being composed stays in preedit_, outside text_, until the input method
 * commits it.
 */
#include "long_line_edit.h"

#include "text_boundaries.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDrag>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTextCharFormat>

#include <climits>
#include <utility>

namespace quillan {

namespace {

// QLineEdit's own margins between its contents rectangle and the text.
constexpr int kHorizontalMargin = 2;
constexpr int kVerticalMargin = 1;

// Characters each side of the caret that an input method sees: enough to reconvert a phrase,
// and never the whole megabyte.
constexpr int kSurroundingReach = 256;

// Looks the words up in QLineEdit's translation context, so a loaded Qt translation covers the
// menu and no entries of the program's own are needed.
QString LineEditText(const char* text) {
    return QCoreApplication::translate("QLineEdit", text);
}

// A menu draws what follows a tab as the shortcut, so the key is shown without being set on the
// action. A standard key without a binding on this platform leaves the text as it is.
QString WithShortcut(QString text, QKeySequence::StandardKey key) {
    const QKeySequence sequence(key);
    if (!sequence.isEmpty()) text += u'\t' + sequence.toString(QKeySequence::NativeText);
    return text;
}

// A half-open range of UTF-16 positions in the whole text.
struct TextWindow {
    int start;
    int end;
};

// Both ends move outwards to grapheme boundaries, so no character is cut in two. With the caret at
// 1000 the window starts at or before 744 and ends at or after 1256. Near the text's ends the
// reach goes below 0 or past the size, so the boundary helpers must accept such positions.
TextWindow SurroundingWindow(const QString& text, int cursor) {
    return {GraphemeStartAtOrBefore(text, cursor - kSurroundingReach),
            GraphemeEndAtOrAfter(text, cursor + kSurroundingReach)};
}

// What assistive tools see: an editable text whose value is the box's text.
class LongLineEditAccessible : public QAccessibleWidget {
public:
    explicit LongLineEditAccessible(LongLineEdit* edit)
        : QAccessibleWidget(edit, QAccessible::EditableText) {}

    // Only the value comes from the box; the name, description and other kinds are the widget's
    // usual ones.
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) return Edit()->text();
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = !Edit()->isReadOnly();
        state.readOnly = Edit()->isReadOnly();
        state.selectableText = true;
        return state;
    }

private:
    // The cast holds because AccessibleFor makes this object only for a LongLineEdit.
    LongLineEdit* Edit() const { return static_cast<LongLineEdit*>(widget()); }
};

// Qt asks for the object's own class and then for its base classes, so a subclass of the box is
// served too. Null leaves the question to another factory.
QAccessibleInterface* AccessibleFor(const QString& className, QObject* object) {
    if (className == QLatin1String(LongLineEdit::staticMetaObject.className()) &&
        object->isWidgetType())
        return new LongLineEditAccessible(static_cast<LongLineEdit*>(object));
    return nullptr;
}

} // namespace

LongLineEdit::LongLineEdit(QWidget* parent) : QWidget(parent) {
    // The static's initialiser runs once, so the first box installs the factory and later ones do
    // not add it again.
    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(AccessibleFor);
        return true;
    }();
    Q_UNUSED(accessibleInstalled);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    // Fast repeated keys may arrive as one event with several characters, so a key's text can be
    // longer than one.
    setAttribute(Qt::WA_KeyCompression);
    setAttribute(Qt::WA_MacShowFocusRect);
    setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed, QSizePolicy::LineEdit));
    setBackgroundRole(QPalette::Base);
    setCursor(Qt::IBeamCursor);
    setAcceptDrops(true);
}

LongLineEdit::LongLineEdit(const QString& text, QWidget* parent) : LongLineEdit(parent) {
    setText(text);
}

LongLineEdit::~LongLineEdit() = default;

// ---- Text and editing ----

void LongLineEdit::setText(const QString& text) {
    // Replaces everything without an undo step and without textEdited, unlike clear, which can be
    // undone.
    QString incoming = FilterIncoming(text);
    // The input method gives up its composition before preedit_ is emptied; otherwise it would go
    // on composing text that the box has dropped.
    if (hasFocus() && preedit_.Active()) QGuiApplication::inputMethod()->reset();
    preedit_ = {};
    // Recorded positions count in the old text, so no step may outlive it.
    history_.Clear();
    // Compared before the move below, which leaves `incoming` without its text.
    const bool changed = incoming != text_;
    const int oldCursor = cursor_;
    const bool hadSelection = hasSelectedText();
    text_ = std::move(incoming);
    cursor_ = anchor_ = static_cast<int>(text_.size());
    // The caret ends at the text's end, at the right edge; a short text is pulled back left.
    viewAnchor_ = cursor_;
    // In an area 200 pixels wide the text's end is put at x 199, the last pixel where a caret
    // counts as in view.
    viewAnchorX_ = TextArea().width() - 1;
    InvalidateLayout();
    RequestCaretVisible();
    // Signals go out once text, caret and view agree, because a slot may read the box.
    if (changed) emit textChanged(text_);
    if (hadSelection) emit selectionChanged();
    if (oldCursor != cursor_) emit cursorPositionChanged(oldCursor, cursor_);
    updateMicroFocus();
    update();
}

void LongLineEdit::clear() {
    // Clearing is one step of its own, not joined to typing before it. The false below leaves out
    // textEdited but not textChanged.
    history_.Separate();
    Replace(0, static_cast<int>(text_.size()), QString(), EditKind::Other, false);
}

void LongLineEdit::insert(const QString& text) {
    InsertFiltered(text, EditKind::Other);
}

void LongLineEdit::InsertFiltered(const QString& text, EditKind kind) {
    // The one way in for typed, pasted and dropped text: it is filtered here and then replaces the
    // selection. Text that filters down to nothing still deletes a selection, but without one it
    // leaves the history alone.
    const QString incoming = FilterIncoming(text);
    const int start = SelectionLow(), end = SelectionHigh();
    if (incoming.isEmpty() && start == end) return;
    Replace(start, end, incoming, kind);
}

void LongLineEdit::DeleteSelection() {
    // Returns before Separate, so a call without a selection does not break a run of typing.
    if (!hasSelectedText()) return;
    history_.Separate();
    Replace(SelectionLow(), SelectionHigh(), QString(), EditKind::Other);
}

void LongLineEdit::backspace() {
    if (hasSelectedText()) {
        DeleteSelection();
        return;
    }
    if (cursor_ == 0) return;
    // One code point back, as a line edit does: a base keeps its marks until they are gone.
    int start = cursor_ - 1;
    // A character beyond U+FFFF takes two UTF-16 units: with one such emoji before a caret at 2,
    // the step starts at 0. An unpaired surrogate is removed alone.
    if (start > 0 && text_.at(start).isLowSurrogate() && text_.at(start - 1).isHighSurrogate())
        --start;
    Replace(start, cursor_, QString(), EditKind::Backspace);
}

void LongLineEdit::del() {
    if (hasSelectedText()) {
        DeleteSelection();
        return;
    }
    if (cursor_ == text_.size()) return;
    // Forwards a whole grapheme goes, a base with its marks, where Backspace takes one code point.
    // For "e" and a combining acute, Delete in front removes both, while Backspace behind removes
    // the accent only.
    Replace(cursor_, NextGrapheme(text_, cursor_), QString(), EditKind::Delete);
}

void LongLineEdit::Replace(int start, int end, const QString& inserted, EditKind kind,
                           bool edited) {
    // Recording an empty step would drop the steps that can be redone and change nothing.
    if (start == end && inserted.isEmpty()) return;
    const int caret = start + static_cast<int>(inserted.size());
    // Recorded before the text changes, while text_ still holds the removed part and cursor_ and
    // anchor_ are the ones undo has to restore. Replacing positions 2 to 5 with "ab" stores three
    // removed characters and puts the caret at 4.
    history_.Record({start, text_.mid(start, end - start), inserted, cursor_, anchor_}, kind);
    ApplyStep(start, end - start, inserted, caret, caret, edited);
}

void LongLineEdit::ApplyStep(int start, int removedLength, const QString& inserted, int cursor,
                             int anchor, bool edited) {
    // Text before `start` stays where it is drawn: the view holds on to the edit's start.
    if (start < viewAnchor_) {
        // XOf is asked only while the run still matches the text and covers `start`, so this has
        // to come before the replacement below. Otherwise the edit's start goes to the left edge,
        // and the request to show the caret corrects the view from there. An anchor at or before
        // `start` needs no move, as the edit does not shift it.
        const bool known = !layoutDirty_ && !viewDirty_ && run_.Contains(start);
        viewAnchorX_ = known ? run_.XOf(start) : 0;
        viewAnchor_ = start;
    }
    text_.replace(start, removedLength, inserted);
    // Read before cursor_ and anchor_ are overwritten, so that EmitCaretSignals can compare old
    // with new.
    const int oldCursor = cursor_, oldLow = SelectionLow(), oldHigh = SelectionHigh();
    cursor_ = cursor;
    anchor_ = anchor;
    InvalidateLayout();
    RequestCaretVisible();
    RestartBlink();
    updateMicroFocus();
    update();
    // From here on a slot may change the history, and in undo and redo `inserted` refers to text
    // inside it, so it must not be used after this point.
    if (edited) emit textEdited(text_);
    emit textChanged(text_);
    EmitCaretSignals(oldCursor, oldLow, oldHigh);
}

void LongLineEdit::undo() {
    if (!history_.CanUndo()) return;
    // Runs the step backwards: as many characters as it inserted are taken out and the removed
    // text is put back. If "ab" replaced "xyz" at 2, two characters go at 2 and "xyz" returns,
    // with the caret and selection as they were before the step.
    const EditStep& step = history_.Undo();
    ApplyStep(step.position, static_cast<int>(step.inserted.size()), step.removed,
              step.cursorBefore, step.anchorBefore, true);
}

void LongLineEdit::redo() {
    if (!history_.CanRedo()) return;
    const EditStep& step = history_.Redo();
    // The caret ends behind the inserted text, where Replace left it the first time.
    const int caret = step.position + static_cast<int>(step.inserted.size());
    ApplyStep(step.position, static_cast<int>(step.removed.size()), step.inserted, caret, caret,
              true);
}

// ---- Caret and selection ----

void LongLineEdit::SetCaretAndAnchor(int cursor, int anchor) {
    // Positions outside the text are pulled to its nearest end, so callers need not check theirs.
    // The history is not touched here: MoveCaret, setSelection and selectAll separate the steps
    // before they call this.
    const int size = static_cast<int>(text_.size());
    cursor = std::clamp(cursor, 0, size);
    anchor = std::clamp(anchor, 0, size);
    const int oldCursor = cursor_, oldLow = SelectionLow(), oldHigh = SelectionHigh();
    cursor_ = cursor;
    anchor_ = anchor;
    RequestCaretVisible();
    RestartBlink();
    update();
    updateMicroFocus();
    EmitCaretSignals(oldCursor, oldLow, oldHigh);
}

void LongLineEdit::EmitCaretSignals(int oldCursor, int oldLow, int oldHigh) {
    // An empty selection that merely moves is no selection change: a plain caret going from 3 to 5
    // shifts both bounds but emits only cursorPositionChanged.
    const bool selectionMoved = oldLow != SelectionLow() || oldHigh != SelectionHigh();
    if (selectionMoved && (oldLow != oldHigh || hasSelectedText())) emit selectionChanged();
    if (oldCursor != cursor_) emit cursorPositionChanged(oldCursor, cursor_);
}

void LongLineEdit::MoveCaret(int position, bool mark) {
    // Ends the current run, so what is typed after the move is a new undo step. With `mark` the
    // anchor stays behind and the selection spans from it to the caret; without, both go to the
    // new position.
    history_.Separate();
    SetCaretAndAnchor(position, mark ? anchor_ : position);
}

void LongLineEdit::setCursorPosition(int position) {
    MoveCaret(position, false);
}

void LongLineEdit::home(bool mark) {
    MoveCaret(0, mark);
}

void LongLineEdit::end(bool mark) {
    MoveCaret(static_cast<int>(text_.size()), mark);
}

void LongLineEdit::cursorForward(bool mark, int steps) {
    // A step is one grapheme. The sign of `steps` picks the loop that runs, and cursorBackward
    // relies on this by passing the negated count.
    int position = cursor_;
    for (; steps > 0; --steps)
        position = NextGrapheme(text_, position);
    for (; steps < 0; ++steps)
        position = PreviousGrapheme(text_, position);
    MoveCaret(position, mark);
}

void LongLineEdit::cursorBackward(bool mark, int steps) {
    cursorForward(mark, -steps);
}

void LongLineEdit::cursorWordForward(bool mark) {
    MoveCaret(NextWordStart(text_, cursor_), mark);
}

void LongLineEdit::cursorWordBackward(bool mark) {
    MoveCaret(PreviousWordStart(text_, cursor_), mark);
}

void LongLineEdit::setSelection(int start, int length) {
    const int size = static_cast<int>(text_.size());
    // A start outside the text leaves the selection as it was, while a length that reaches too far
    // is cut at the text's end.
    if (start < 0 || start > size) return;
    history_.Separate();
    if (length > 0) {
        SetCaretAndAnchor(std::min(start + length, size), start);
    } else if (length < 0) {
        // The caret goes to the far end and the anchor stays at `start`: start 5 with length -3
        // gives caret 2 and anchor 5.
        SetCaretAndAnchor(std::max(start + length, 0), start);
    } else {
        SetCaretAndAnchor(start, start);
    }
}

QString LongLineEdit::selectedText() const {
    return text_.mid(SelectionLow(), SelectionHigh() - SelectionLow());
}

int LongLineEdit::selectionStart() const {
    return hasSelectedText() ? SelectionLow() : -1;
}

int LongLineEdit::selectionEnd() const {
    return hasSelectedText() ? SelectionHigh() : -1;
}

int LongLineEdit::selectionLength() const {
    return SelectionHigh() - SelectionLow();
}

void LongLineEdit::deselect() {
    SetCaretAndAnchor(cursor_, cursor_);
}

void LongLineEdit::selectAll() {
    history_.Separate();
    // The caret goes to the end, so in a long text the view scrolls there.
    SetCaretAndAnchor(static_cast<int>(text_.size()), 0);
}

void LongLineEdit::setReadOnly(bool readOnly) {
    if (readOnly_ == readOnly) return;
    readOnly_ = readOnly;
    setAttribute(Qt::WA_InputMethodEnabled, !readOnly);
    // Stops the blinking when the box becomes read-only, or starts it when a focused box becomes
    // writable.
    RestartBlink();
    QEvent change(QEvent::ReadOnlyChange);
    // Sent at once rather than posted, because the event lives on the stack.
    QCoreApplication::sendEvent(this, &change);
    update();
}

// ---- Clipboard ----

void LongLineEdit::copy() const {
    // Without a selection the clipboard keeps what it had.
    if (hasSelectedText()) QGuiApplication::clipboard()->setText(selectedText());
}

void LongLineEdit::cut() {
    if (!hasSelectedText()) return;
    copy();
    DeleteSelection();
}

void LongLineEdit::paste() {
    const QString pasted = QGuiApplication::clipboard()->text(QClipboard::Clipboard);
    // An empty clipboard still deletes a selection, since pasting replaces it with nothing.
    if (pasted.isEmpty() && !hasSelectedText()) return;
    history_.Separate();
    InsertFiltered(pasted, EditKind::Other);
}

void LongLineEdit::CopyToSelectionClipboard() const {
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Only platforms with a separate mouse selection, such as X11, have this second clipboard; the
    // middle button pastes from it.
    if (clipboard->supportsSelection() && hasSelectedText())
        clipboard->setText(selectedText(), QClipboard::Selection);
}

// ---- Layout and painting ----

QRect LongLineEdit::TextArea() const {
    // The style decides what its frame leaves over, and the side margins come off that. In a tiny
    // box the result may have no width, which EnsureLayout allows for.
    QStyleOptionFrame panel;
    InitStyleOption(&panel);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    return contents.adjusted(kHorizontalMargin, 0, -kHorizontalMargin, 0);
}

QPointF LongLineEdit::TextTopLeft() const {
    // Reads run_, so EnsureLayout has to come first, as it does in cursorRect and paintEvent.
    const QRect area = TextArea();
    const QFontMetrics metrics(font());
    // Centred as a line edit centres it, with the base line where the font's own is.
    const int top = area.y() + (area.height() - metrics.height() + 1) / 2;
    // A fallback face can make the run's ascent larger than the font's; moving up by the
    // difference keeps the base line still. In an area 20 high a font height of 15 gives an offset
    // of 3, and a run ascent of 14 against the font's 12 lifts the text by 2.
    return QPointF(area.left(), top - (qRound(run_.Ascent()) - metrics.ascent()));
}

void LongLineEdit::InvalidateLayout() {
    // For a change of text, font or composition, after which the run has to be built again. A
    // stale view alone can often be met by shifting the run that is there.
    layoutDirty_ = true;
    viewDirty_ = true;
}

void LongLineEdit::RequestCaretVisible() {
    caretMustShow_ = true;
    viewDirty_ = true;
}

void LongLineEdit::EnsureLayout() const {
    // Logically const: it only brings the cached run and view up to date, so queries such as
    // cursorRect may call it.
    if (!layoutDirty_ && !viewDirty_) return;
    const qreal width = std::max(1, TextArea().width());
    const auto place = [&] {
        // Place tries to reuse the run for the wanted view and reports whether it could; Build is
        // the costlier way, also taken whenever the layout is stale.
        if (layoutDirty_ || !run_.Place(viewAnchor_, viewAnchorX_, width))
            run_.Build(text_, viewAnchor_, viewAnchorX_, width, font(), preedit_);
        layoutDirty_ = false;
        // Read back because the run may not sit where it was asked to, as when a short text is
        // pulled left.
        viewAnchorX_ = run_.XOf(viewAnchor_);
    };
    // The old view is placed first, so that the caret can be measured against it.
    place();
    if (caretMustShow_) {
        caretMustShow_ = false;
        // The caret in view, scrolled no further than it takes, as a line edit scrolls.
        if (run_.Contains(cursor_)) {
            const qreal x = run_.CaretX(cursor_);
            // With a width of 200, a caret at 230 gives a shift of -31 and lands on 199, one at
            // -12 gives 12 and lands on 0, and anything from 0 to 199 stays.
            const qreal shift = x < 0 ? -x : (x > width - 1 ? width - 1 - x : 0);
            if (shift != 0) {
                viewAnchor_ = cursor_;
                // CaretX tells where the caret is drawn and XOf where its text position is. The
                // shift is measured on the first and applied to the second, which is what the
                // anchor holds.
                viewAnchorX_ = run_.XOf(cursor_) + shift;
                place();
            }
        } else {
            viewAnchor_ = cursor_;
            // The caret lies outside the run, so there is no distance to measure: the view jumps,
            // with the caret at the left edge if it is before the run and at the right edge if
            // after.
            viewAnchorX_ = cursor_ < run_.Start() ? 0 : width - 1;
            place();
        }
    }
    viewDirty_ = false;
}

int LongLineEdit::PositionAt(QPoint point) const {
    // Only x counts, so a drag that strays above or below the line still follows the mouse. The
    // point is in widget coordinates.
    EnsureLayout();
    return run_.PositionAt(point.x() - TextArea().left());
}

QRect LongLineEdit::cursorRect() const {
    EnsureLayout();
    const QPointF topLeft = TextTopLeft();
    const int x = qRound(topLeft.x() + run_.CaretX(cursor_));
    const int height = QFontMetrics(font()).height() + 1;
    // Wide enough for a caret drawn a few pixels off its position, as QLineEdit's is.
    return QRect(x - 5, qRound(topLeft.y()), CaretWidth() + 9, height);
}

int LongLineEdit::CaretWidth() const {
    return style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this);
}

void LongLineEdit::InitStyleOption(QStyleOptionFrame* option) const {
    // The rectangle and the palette state go in first, because the style is asked for its frame
    // width with this same option.
    option->initFrom(this);
    option->rect = contentsRect();
    option->lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, option, this);
    option->midLineWidth = 0;
    option->state |= QStyle::State_Sunken;
    if (readOnly_) option->state |= QStyle::State_ReadOnly;
    option->features = QStyleOptionFrame::None;
}

void LongLineEdit::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionFrame panel;
    InitStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);

    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    // Clipped to the contents and not to TextArea, so a caret at either edge can reach into the
    // side margins but not over the frame.
    painter.setClipRect(contents);
    EnsureLayout();
    const QPalette& colours = palette();
    painter.setPen(colours.color(QPalette::Text));
    const QPointF topLeft = TextTopLeft();
    run_.Draw(&painter, topLeft, SelectionLow(), SelectionHigh(), colours, contents);
    if (CaretShown()) run_.DrawCaret(&painter, topLeft, cursor_, CaretWidth());
    // Shown without regard to focus, as a box can be dragged over without having it. A value of -1
    // means no drag is over the box.
    if (dropCursor_ >= 0 && run_.Contains(dropCursor_))
        run_.DrawCaret(&painter, topLeft, dropCursor_, CaretWidth());
}

void LongLineEdit::resizeEvent(QResizeEvent* event) {
    // Text and font are unchanged, so only the view is stale and the run may serve again. A box
    // made narrower still shows its caret.
    RequestCaretVisible();
    QWidget::resizeEvent(event);
}

void LongLineEdit::changeEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
        InvalidateLayout();
        RequestCaretVisible();
        updateGeometry();
        break;
    case QEvent::ActivationChange:
        // Only a palette whose active and inactive colours differ needs a repaint when the window
        // gains or loses activation.
        if (!palette().isEqual(QPalette::Active, QPalette::Inactive)) update();
        break;
    default:
        break;
    }
    QWidget::changeEvent(event);
}

QSize LongLineEdit::sizeHint() const {
    // Applies the style first, as it may still change the font measured below.
    ensurePolished();
    const QFontMetrics metrics(font());
    const int height = std::max(metrics.height(), 14) + 2 * kVerticalMargin;
    // Room for 17 letters x: at 7 pixels each, 7 * 17 + 4 gives 123, before the style adds its
    // frame.
    const int width = metrics.horizontalAdvance(u'x') * 17 + 2 * kHorizontalMargin;
    QStyleOptionFrame option;
    InitStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, height), this);
}

QSize LongLineEdit::minimumSizeHint() const {
    ensurePolished();
    const QFontMetrics metrics(font());
    const int height = metrics.height() + std::max(2 * kVerticalMargin, metrics.leading());
    // At the least, the widest character of the font fits.
    const int width = metrics.maxWidth() + 2 * kHorizontalMargin;
    QStyleOptionFrame option;
    InitStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, height), this);
}

// ---- Caret blinking ----

bool LongLineEdit::CaretShown() const {
    // During a composition the input method decides whether the caret shows; over a selection the
    // style does.
    if (!hasFocus() || readOnly_ || !caretPhase_) return false;
    if (preedit_.Active()) return preeditCaretShown_;
    if (!hasSelectedText()) return true;
    QStyleOptionFrame option;
    InitStyleOption(&option);
    return style()->styleHint(QStyle::SH_BlinkCursorWhenTextSelected, &option, this) != 0;
}

void LongLineEdit::RestartBlink() {
    caretPhase_ = true;
    // The flash time is a full cycle of on and off, so the timer runs at half of it: 1000 ms gives
    // 500 ms each. Below 2 the half would be 0, and the caret stays lit instead. Setting the phase
    // first keeps the caret visible right after each edit or move.
    const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
    if (hasFocus() && !readOnly_ && flashTime >= 2) {
        blinkTimer_.start(flashTime / 2, this);
    } else {
        blinkTimer_.stop();
    }
}

void LongLineEdit::StopBlink() {
    blinkTimer_.stop();
    caretPhase_ = false;
}

void LongLineEdit::timerEvent(QTimerEvent* event) {
    if (event->timerId() == blinkTimer_.timerId()) {
        caretPhase_ = !caretPhase_;
        update(cursorRect());
    } else if (event->timerId() == tripleClickTimer_.timerId()) {
        tripleClickTimer_.stop();
    } else {
        QWidget::timerEvent(event);
    }
}

void LongLineEdit::focusInEvent(QFocusEvent* event) {
    const Qt::FocusReason reason = event->reason();
    // Arriving by keyboard selects everything, ready to be typed over. A mouse click does not,
    // since its press places the caret.
    if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
         reason == Qt::ShortcutFocusReason) &&
        !hasSelectedText())
        selectAll();
    RestartBlink();
    update();
    QWidget::focusInEvent(event);
}

void LongLineEdit::focusOutEvent(QFocusEvent* event) {
    const Qt::FocusReason reason = event->reason();
    // The selection survives a switch to another window and an open popup; the context menu's
    // commands need it.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) deselect();
    StopBlink();
    update();
    // A popup is only an interruption of the editing, but leaving the window does count as its
    // end.
    if (reason != Qt::PopupFocusReason) emit editingFinished();
    QWidget::focusOutEvent(event);
}

// ---- Keys ----

bool LongLineEdit::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        // Keys the box handles itself are not taken as the window's shortcuts.
        auto* key = static_cast<QKeyEvent*>(event);
        // Accepting makes Qt deliver the key as an ordinary press instead of firing a shortcut.
        // The dry run changes nothing here, because keyPressEvent then receives the same key and
        // acts on it.
        if (HandleStandardKey(key, true) || (!readOnly_ && IsTypedText(key))) {
            key->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

bool LongLineEdit::IsTypedText(const QKeyEvent* event) const {
    const QString text = event->text();
    if (text.isEmpty()) return false;
    const QChar first = text.at(0);
    // Formatting characters (ZWJ and the like) are typed with Ctrl+Shift on some systems.
    if (first.category() == QChar::Other_Format) return true;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // Only exactly Ctrl or Ctrl+Shift is refused. AltGr, which Windows reports as Ctrl+Alt, must
    // still type its characters.
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ShiftModifier | Qt::ControlModifier))
        return false;
    // isPrint is false for private-use characters and for single surrogates, so both need their
    // own test; without the pair check below, an emoji could not be typed.
    if (first.isPrint() || first.category() == QChar::Other_PrivateUse) return true;
    return first.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate();
}

// Returns whether the key belongs to the box, and unless `dryRun` is set also carries it out. Both
// callers use the one table, so the keys claimed from shortcuts are the same as those handled.
bool LongLineEdit::HandleStandardKey(QKeyEvent* event, bool dryRun) {
    using Key = QKeySequence;
    struct Binding {
        Key::StandardKey key;
        bool edits; // does nothing in a read-only box, but is still the box's key
        void (*run)(LongLineEdit&);
    };
    static const Binding kBindings[] = {
        {Key::Undo, true, [](LongLineEdit& e) { e.undo(); }},
        {Key::Redo, true, [](LongLineEdit& e) { e.redo(); }},
        {Key::SelectAll, false, [](LongLineEdit& e) { e.selectAll(); }},
        {Key::Copy, false, [](LongLineEdit& e) { e.copy(); }},
        {Key::Cut, true, [](LongLineEdit& e) { e.cut(); }},
        {Key::Paste, true, [](LongLineEdit& e) { e.paste(); }},
        {Key::MoveToNextChar, false,
         [](LongLineEdit& e) {
             // A plain arrow key collapses a selection to the side it points to and goes no
             // further: from 2 to 6, right ends at 6 and left at 2.
             if (e.hasSelectedText()) {
                 e.MoveCaret(e.SelectionHigh(), false);
             } else {
                 e.cursorForward(false);
             }
         }},
        {Key::MoveToPreviousChar, false,
         [](LongLineEdit& e) {
             if (e.hasSelectedText()) {
                 e.MoveCaret(e.SelectionLow(), false);
             } else {
                 e.cursorBackward(false);
             }
         }},
        {Key::SelectNextChar, false, [](LongLineEdit& e) { e.cursorForward(true); }},
        {Key::SelectPreviousChar, false, [](LongLineEdit& e) { e.cursorBackward(true); }},
        {Key::MoveToNextWord, false, [](LongLineEdit& e) { e.cursorWordForward(false); }},
        {Key::MoveToPreviousWord, false, [](LongLineEdit& e) { e.cursorWordBackward(false); }},
        {Key::SelectNextWord, false, [](LongLineEdit& e) { e.cursorWordForward(true); }},
        {Key::SelectPreviousWord, false, [](LongLineEdit& e) { e.cursorWordBackward(true); }},
        {Key::MoveToStartOfLine, false, [](LongLineEdit& e) { e.home(false); }},
        {Key::MoveToStartOfBlock, false, [](LongLineEdit& e) { e.home(false); }},
        {Key::MoveToStartOfDocument, false, [](LongLineEdit& e) { e.home(false); }},
        {Key::SelectStartOfLine, false, [](LongLineEdit& e) { e.home(true); }},
        {Key::SelectStartOfBlock, false, [](LongLineEdit& e) { e.home(true); }},
        {Key::SelectStartOfDocument, false, [](LongLineEdit& e) { e.home(true); }},
        {Key::MoveToEndOfLine, false, [](LongLineEdit& e) { e.end(false); }},
        {Key::MoveToEndOfBlock, false, [](LongLineEdit& e) { e.end(false); }},
        {Key::MoveToEndOfDocument, false, [](LongLineEdit& e) { e.end(false); }},
        {Key::SelectEndOfLine, false, [](LongLineEdit& e) { e.end(true); }},
        {Key::SelectEndOfBlock, false, [](LongLineEdit& e) { e.end(true); }},
        {Key::SelectEndOfDocument, false, [](LongLineEdit& e) { e.end(true); }},
        {Key::Delete, true, [](LongLineEdit& e) { e.del(); }},
        {Key::Backspace, true, [](LongLineEdit& e) { e.backspace(); }},
        {Key::DeleteEndOfWord, true,
         [](LongLineEdit& e) {
             // Selects up to the next word and deletes that. At the text's end the length is 0, so
             // nothing is selected and DeleteSelection does nothing.
             if (!e.hasSelectedText())
                 e.setSelection(e.cursor_, NextWordStart(e.text_, e.cursor_) - e.cursor_);
             e.DeleteSelection();
         }},
        {Key::DeleteStartOfWord, true,
         [](LongLineEdit& e) {
             // The length is negative here, so the selection runs backwards from the caret.
             if (!e.hasSelectedText())
                 e.setSelection(e.cursor_, PreviousWordStart(e.text_, e.cursor_) - e.cursor_);
             e.DeleteSelection();
         }},
        {Key::DeleteEndOfLine, true,
         [](LongLineEdit& e) {
             // An existing selection is given up, not deleted: what goes is the text from the
             // caret to the end.
             e.setSelection(e.cursor_, static_cast<int>(e.text_.size()) - e.cursor_);
             e.DeleteSelection();
         }},
    };
    const Binding* found = nullptr;
    for (const Binding& binding : kBindings) {
        if (event->matches(binding.key)) {
            found = &binding;
            break;
        }
    }
    // Both redo keys, whichever one the platform's scheme has.
    static const Binding kRedo = {Key::Redo, true, [](LongLineEdit& e) { e.redo(); }};
    const QKeyCombination combination = event->keyCombination();
    if (!found &&
        (combination == QKeyCombination(Qt::ControlModifier, Qt::Key_Y) ||
         combination == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z)))
        found = &kRedo;
    if (!found) return false;
    // In a read-only box an editing key is reported as handled but not run.
    if (!dryRun && !(found->edits && readOnly_)) found->run(*this);
    return true;
}

void LongLineEdit::keyPressEvent(QKeyEvent* event) {
    if (HandleStandardKey(event, false)) {
        // Text selected by keyboard goes to the mouse-selection clipboard, as text selected by
        // mouse does.
        if (event->matches(QKeySequence::SelectNextChar) ||
            event->matches(QKeySequence::SelectPreviousChar) ||
            event->matches(QKeySequence::SelectStartOfLine) ||
            event->matches(QKeySequence::SelectEndOfLine) ||
            event->matches(QKeySequence::SelectNextWord) ||
            event->matches(QKeySequence::SelectPreviousWord) ||
            event->matches(QKeySequence::SelectAll))
            CopyToSelectionClipboard();
        event->accept();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Enter:
    case Qt::Key_Return:
        emit returnPressed();
        emit editingFinished();
        event->ignore(); // the dialog's default button may want it too
        return;
    // Reached only when the key press matched none of the standard keys above.
    case Qt::Key_Backspace: // with Shift, say
        if (!readOnly_) backspace();
        event->accept();
        return;
    default:
        break;
    }
    if (!readOnly_ && IsTypedText(event)) {
        // The Typing kind lets characters typed in a row merge into one undo step.
        InsertFiltered(event->text(), EditKind::Typing);
        event->accept();
        return;
    }
    // Left to the parent, so Escape, for one, can still close a dialog.
    event->ignore();
}

// ---- Input methods ----

void LongLineEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (readOnly_) {
        event->ignore();
        return;
    }
    // An event that only moves the caret within the composition or restyles it brings no input, so
    // it leaves the selection alone. A new or changed composition replaces the selection.
    const bool gettingInput = !event->commitString().isEmpty() ||
                              event->preeditString() != preedit_.text ||
                              event->replacementLength() > 0;
    if (gettingInput) {
        // What the input method sends replaces the selection, or the range it names.
        int start = SelectionLow(), end = SelectionHigh();
        if (start == end && event->replacementLength() > 0) {
            const int size = static_cast<int>(text_.size());
            // The range counts from the caret: at 10, a start of -2 with length 2 means positions
            // 8 to 10. It is used only when there is no selection.
            start = std::clamp(cursor_ + event->replacementStart(), 0, size);
            end = std::clamp(start + event->replacementLength(), start, size);
        }
        const QString committed = FilterIncoming(event->commitString());
        if (start != end || !committed.isEmpty()) {
            // Separated on both sides, so each commit is an undo step of its own.
            history_.Separate();
            Replace(start, end, committed, EditKind::Other);
            history_.Separate();
        }
    }

    preedit_.text = event->preeditString();
    // Taken after the replacement, which moves the caret the composition hangs on.
    preedit_.position = cursor_;
    // The caret stands at the composition's end unless a Cursor attribute below says otherwise;
    // one of length 0 hides it.
    preedit_.cursor = static_cast<int>(preedit_.text.size());
    preedit_.formats.clear();
    preeditCaretShown_ = true;
    // Computed as in inputMethodQuery, so both count from the same start.
    const TextWindow window = SurroundingWindow(text_, cursor_);
    for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
        switch (attribute.type) {
        case QInputMethodEvent::Cursor:
            preedit_.cursor =
                std::clamp(attribute.start, 0, static_cast<int>(preedit_.text.size()));
            preeditCaretShown_ = attribute.length != 0;
            break;
        case QInputMethodEvent::TextFormat: {
            const QTextCharFormat format = attribute.value.value<QTextFormat>().toCharFormat();
            if (format.isValid())
                preedit_.formats.append({attribute.start, attribute.length, format});
            break;
        }
        case QInputMethodEvent::Selection:
            // Positions count from the start of the surrounding text the box reported.
            if (!preedit_.Active()) {
                // With a window starting at 744, start 250 and length 3 put the anchor at 994 and
                // the caret at 997. A negative length puts the caret before the anchor.
                SetCaretAndAnchor(window.start + attribute.start + attribute.length,
                                  window.start + attribute.start);
            }
            break;
        default:
            break;
        }
    }
    InvalidateLayout();
    RequestCaretVisible();
    RestartBlink();
    updateMicroFocus();
    update();
    event->accept();
}

QVariant LongLineEdit::inputMethodQuery(Qt::InputMethodQuery query) const {
    // Positions and text are reported within this window, except for ImAbsolutePosition, which
    // counts in the whole text. A caret at 1000 in a window from 744 is reported as 256.
    const TextWindow window = SurroundingWindow(text_, cursor_);
    switch (query) {
    case Qt::ImEnabled:
        return isEnabled() && !readOnly_;
    case Qt::ImCursorRectangle:
    case Qt::ImAnchorRectangle:
        return cursorRect();
    case Qt::ImFont:
        return font();
    case Qt::ImAbsolutePosition:
        return cursor_;
    case Qt::ImCursorPosition:
        return cursor_ - window.start;
    case Qt::ImAnchorPosition:
        // The anchor may lie far outside the window, as after Select All in a long text, and is
        // then reported at the nearer end.
        return std::clamp(anchor_, window.start, window.end) - window.start;
    case Qt::ImSurroundingText:
        return text_.mid(window.start, window.end - window.start);
    case Qt::ImTextBeforeCursor:
        return text_.mid(window.start, cursor_ - window.start);
    case Qt::ImTextAfterCursor:
        return text_.mid(cursor_, window.end - cursor_);
    case Qt::ImCurrentSelection: {
        // Cut to the window as well, so a huge selection is not handed over whole.
        const int low = std::max(SelectionLow(), window.start);
        const int high = std::min(SelectionHigh(), window.end);
        return low < high ? text_.mid(low, high - low) : QString();
    }
    case Qt::ImMaximumTextLength:
        return QVariant(); // no limit
    case Qt::ImReadOnly:
        return readOnly_;
    default:
        return QWidget::inputMethodQuery(query);
    }
}

// ---- Mouse ----

void LongLineEdit::mousePressEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    // Committing changes the text and the layout, so it has to come before the point is turned
    // into a position.
    if (preedit_.Active()) QGuiApplication::inputMethod()->commit();
    if (event->button() == Qt::LeftButton) {
        // A third press soon after a double click, and close to it, selects everything.
        if (tripleClickTimer_.isActive() &&
            (point - tripleClickPoint_).manhattanLength() < QApplication::startDragDistance()) {
            tripleClickTimer_.stop();
            selectAll();
            CopyToSelectionClipboard();
            return;
        }
        const int position = PositionAt(point);
        const bool extend = event->modifiers() & Qt::ShiftModifier;
        // Strictly inside: a press at either end of the selection is an ordinary click.
        if (!extend && hasSelectedText() && position > SelectionLow() &&
            position < SelectionHigh()) {
            // Pressed inside the selection: it may be dragged away, or the press is a click.
            mayDragSelection_ = true;
            pressPoint_ = point;
            return;
        }
        MoveCaret(position, extend);
        selecting_ = true;
    } else if (event->button() == Qt::MiddleButton && !readOnly_ &&
               QGuiApplication::clipboard()->supportsSelection()) {
        // Moving the caret first also drops any selection, so the text is inserted at the click
        // and replaces nothing.
        MoveCaret(PositionAt(point), false);
        history_.Separate();
        InsertFiltered(QGuiApplication::clipboard()->text(QClipboard::Selection), EditKind::Other);
    } else {
        QWidget::mousePressEvent(event);
    }
}

void LongLineEdit::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    if (!(event->buttons() & Qt::LeftButton)) return;
    if (mayDragSelection_) {
        if ((point - pressPoint_).manhattanLength() >= QApplication::startDragDistance()) {
            // Cleared before the drag, because StartDrag does not return until the drag is over.
            mayDragSelection_ = false;
            StartDrag();
        }
        return;
    }
    // Beyond either edge, the caret goes to the character just out of view and the view
    // follows it, a little more with each move.
    if (selecting_) MoveCaret(PositionAt(point), true);
}

void LongLineEdit::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    if (mayDragSelection_) {
        mayDragSelection_ = false;
        // No drag came of the press, so it was a click: the caret goes where the button went down
        // and the selection is dropped.
        MoveCaret(PositionAt(pressPoint_), false);
    }
    if (selecting_) {
        selecting_ = false;
        // Copied once on release, not with each move of the drag.
        CopyToSelectionClipboard();
    }
}

void LongLineEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    const QPoint point = event->position().toPoint();
    const TextSpan word = WordAt(text_, PositionAt(point));
    history_.Separate();
    SetCaretAndAnchor(word.end, word.start);
    CopyToSelectionClipboard();
    // Moves with the button still held do not alter the selected word.
    selecting_ = false;
    tripleClickPoint_ = point;
    tripleClickTimer_.start(QApplication::doubleClickInterval(), this);
}

// ---- Drag and drop ----

void LongLineEdit::StartDrag() {
    auto* data = new QMimeData;
    data->setText(selectedText());
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    const Qt::DropActions actions = readOnly_ ? Qt::CopyAction : Qt::CopyAction | Qt::MoveAction;
    // Runs until the drop is done or cancelled. A read-only box offers a copy only, since a move
    // would take text out of it.
    const Qt::DropAction done = drag->exec(actions, Qt::MoveAction);
    // A move into this box took the text out already; a move elsewhere takes it out here.
    if (done == Qt::MoveAction && !readOnly_ && drag->target() != this) DeleteSelection();
}

void LongLineEdit::dragEnterEvent(QDragEnterEvent* event) {
    if (!readOnly_ && event->mimeData()->hasText()) event->acceptProposedAction();
}

void LongLineEdit::dragMoveEvent(QDragMoveEvent* event) {
    if (readOnly_ || !event->mimeData()->hasText()) return;
    dropCursor_ = PositionAt(event->position().toPoint());
    event->acceptProposedAction();
    update();
}

void LongLineEdit::dragLeaveEvent(QDragLeaveEvent*) {
    dropCursor_ = -1;
    update();
}

void LongLineEdit::dropEvent(QDropEvent* event) {
    dropCursor_ = -1;
    update();
    if (readOnly_ || !event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    // Counts in the text as it is before a move takes the selection out.
    int position = PositionAt(event->position().toPoint());
    const bool fromHere = event->source() == this;
    if (fromHere && position >= SelectionLow() && position <= SelectionHigh()) {
        event->ignore(); // onto itself: nothing moves
        return;
    }
    if (fromHere && event->dropAction() == Qt::MoveAction) {
        const int low = SelectionLow(), high = SelectionHigh();
        // A move within the box is two steps, a deletion and an insertion, so undoing it takes two
        // undos.
        DeleteSelection();
        // The removed text stood before the drop point: with positions 2 to 5 selected, a drop at
        // 8 becomes 5. A drop before the selection needs no change.
        if (position > high) position -= high - low;
    }
    MoveCaret(position, false);
    history_.Separate();
    InsertFiltered(event->mimeData()->text(), EditKind::Other);
    // The length comes from the caret and not from the dropped text, which filtering may have
    // shortened.
    setSelection(position, cursor_ - position); // the dropped text stays selected
    event->acceptProposedAction();
}

// ---- Context menu ----

QMenu* LongLineEdit::createStandardContextMenu() {
    auto* menu = new QMenu(this);
    menu->setObjectName("qt_edit_menu");
    const auto add = [menu](const char* text, QKeySequence::StandardKey key, const char* name,
                            bool enabled, auto slot) {
        QAction* action = menu->addAction(WithShortcut(LineEditText(text), key));
        action->setObjectName(name);
        action->setEnabled(enabled);
        // The menu is the connection's context and a child of the box, so the captured `this` is
        // not called once either is gone.
        connect(action, &QAction::triggered, menu, slot);
        return action;
    };
    // The enabled states are those at the moment of building; a menu kept open does not follow
    // later changes.
    const bool selected = hasSelectedText();
    if (!readOnly_) {
        add("&Undo", QKeySequence::Undo, "edit-undo", isUndoAvailable(), [this] { undo(); });
        add("&Redo", QKeySequence::Redo, "edit-redo", isRedoAvailable(), [this] { redo(); });
        menu->addSeparator();
        add("Cu&t", QKeySequence::Cut, "edit-cut", selected, [this] { cut(); });
    }
    add("&Copy", QKeySequence::Copy, "edit-copy", selected, [this] { copy(); });
    if (!readOnly_) {
        const bool canPaste = !QGuiApplication::clipboard()->text().isEmpty();
        add("&Paste", QKeySequence::Paste, "edit-paste", canPaste, [this] { paste(); });
        QAction* remove = menu->addAction(LineEditText("Delete"));
        remove->setObjectName("edit-delete");
        remove->setEnabled(selected);
        connect(remove, &QAction::triggered, this, [this] { DeleteSelection(); });
    }
    menu->addSeparator();
    const bool allSelected = SelectionLow() == 0 && SelectionHigh() == text_.size();
    add("Select All", QKeySequence::SelectAll, "select-all", !text_.isEmpty() && !allSelected,
        [this] { selectAll(); });
    return menu;
}

void LongLineEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    // popup returns at once, so the menu has to outlive this function; it deletes itself on
    // closing, so menus do not pile up as children of the box.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

} // namespace quillan
