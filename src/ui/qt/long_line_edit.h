// A one-line text box for text of any length: it lays out and paints only the part in view, so a
// megabyte pasted into it costs what a screenful does, where QLineEdit shapes all of it on every
// change and every repaint. It takes QLineEdit's place with the same names and meanings for what
// this program uses of it.
#pragma once

#include "edit_history.h"
#include "visible_text_run.h"

#include <QBasicTimer>
#include <QPoint>
#include <QString>
#include <QWidget>

#include <algorithm>

class QMenu;
class QStyleOptionFrame;

namespace quillan {

class LongLineEdit : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged USER true)
    Q_PROPERTY(int cursorPosition READ cursorPosition WRITE setCursorPosition)
    Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly)
    Q_PROPERTY(QString selectedText READ selectedText)
    Q_PROPERTY(bool undoAvailable READ isUndoAvailable)
    Q_PROPERTY(bool redoAvailable READ isRedoAvailable)

public:
    explicit LongLineEdit(QWidget* parent = nullptr);
    // The text goes in unfiltered: a subclass's FilterIncoming does not run during construction.
    explicit LongLineEdit(const QString& text, QWidget* parent = nullptr);
    ~LongLineEdit() override;

    QString text() const { return text_; }

    int cursorPosition() const { return cursor_; }
    void setCursorPosition(int position);
    void home(bool mark);
    void end(bool mark);
    void cursorForward(bool mark, int steps = 1);
    void cursorBackward(bool mark, int steps = 1);
    void cursorWordForward(bool mark);
    void cursorWordBackward(bool mark);

    // Selects `length` characters from `start`; a negative length selects backwards and leaves
    // the caret at the selection's start, as QLineEdit does.
    void setSelection(int start, int length);
    bool hasSelectedText() const { return cursor_ != anchor_; }
    QString selectedText() const;
    int selectionStart() const; // -1 without a selection
    int selectionEnd() const;
    int selectionLength() const;
    void deselect();

    // Editing as the user does it: through the input filter, undoable, emitting textEdited.
    void insert(const QString& text);
    void backspace();
    void del();

    bool isUndoAvailable() const { return history_.CanUndo(); }
    bool isRedoAvailable() const { return history_.CanRedo(); }

    bool isReadOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

    // The box's menu of Undo, Redo, Cut, Copy, Paste, Delete and Select All, owned by the caller.
    QMenu* createStandardContextMenu();
    // Where the caret is drawn, in the box's coordinates.
    QRect cursorRect() const;

    // What layouts cost so far (characters shaped, layouts made), for tests and benchmarks.
    qint64 laidOutCharacters() const { return run_.LaidOutCharacters(); }
    int layoutsBuilt() const { return run_.LayoutsBuilt(); }

public slots:
    // Replaces the text (through the input filter), leaves the caret at its end, clears the
    // undo history and emits textChanged but not textEdited, as QLineEdit::setText does.
    void setText(const QString& text);
    void clear();
    void selectAll();
    void undo();
    void redo();
    void cut();
    void copy() const;
    void paste();

signals:
    void textChanged(const QString& text);
    void textEdited(const QString& text);
    void cursorPositionChanged(int oldPosition, int newPosition);
    void selectionChanged();
    void returnPressed();
    void editingFinished();

protected:
    // Every text that enters the box passes here first: typed, pasted, dropped, committed by an
    // input method or set. A subclass returns what may stay of it.
    virtual QString FilterIncoming(const QString& text) { return text; }

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

    void InitStyleOption(QStyleOptionFrame* option) const;

private:
    int SelectionLow() const { return std::min(cursor_, anchor_); }
    int SelectionHigh() const { return std::max(cursor_, anchor_); }

    // Replaces text_[start, end) by `inserted` as one undoable step, with the caret after it.
    void Replace(int start, int end, const QString& inserted, EditKind kind, bool edited = true);
    void InsertFiltered(const QString& text, EditKind kind);
    void DeleteSelection();
    // Puts `inserted` in place of text_[start, start + removedLength) and emits the signals.
    void ApplyStep(int start, int removedLength, const QString& inserted, int cursor, int anchor,
                   bool edited);
    void MoveCaret(int position, bool mark);
    void SetCaretAndAnchor(int cursor, int anchor);
    void EmitCaretSignals(int oldCursor, int oldLow, int oldHigh);
    void CopyToSelectionClipboard() const;
    // Runs the standard key sequence that `event` matches, or with `dryRun` only says whether
    // there is one.
    bool HandleStandardKey(QKeyEvent* event, bool dryRun);
    bool IsTypedText(const QKeyEvent* event) const;
    void StartDrag();

    // The view: which slice is laid out and where it is drawn. Kept up to date lazily, when
    // painting or measuring needs it, so a hidden box lays out nothing.
    void EnsureLayout() const;
    void InvalidateLayout();
    void RequestCaretVisible();
    QRect TextArea() const;
    QPointF TextTopLeft() const;
    int PositionAt(QPoint point) const;

    // The caret blinks only while the box has focus; a blink repaints the caret alone.
    bool CaretShown() const;
    int CaretWidth() const;
    void RestartBlink();
    void StopBlink();

    QString text_;
    int cursor_ = 0;
    int anchor_ = 0; // the selection's other end; equal to cursor_ without a selection
    bool readOnly_ = false;
    EditHistory history_;
    Preedit preedit_;
    bool preeditCaretShown_ = true;

    mutable VisibleTextRun run_;
    mutable int viewAnchor_ = 0;    // a text position whose left edge is drawn at viewAnchorX_
    mutable qreal viewAnchorX_ = 0; // in the text area, from its left edge
    mutable bool layoutDirty_ = true;
    mutable bool viewDirty_ = true;
    mutable bool caretMustShow_ = false;

    QBasicTimer blinkTimer_;
    bool caretPhase_ = true;

    // Mouse state: a drag selecting text, a possible drag of the selection, a triple click.
    bool selecting_ = false;
    bool mayDragSelection_ = false;
    QPoint pressPoint_;
    QBasicTimer tripleClickTimer_;
    QPoint tripleClickPoint_;
    int dropCursor_ = -1; // where dropped text would go while a drag hovers
};

} // namespace quillan
