// The long-line text box, on the offscreen platform: editing, selection, the clipboard, undo,
// scrolling, input methods, the input filter, signals, read-only, looks, and that a megabyte of
// text is laid out only where it is seen.
#include "cp932_line_edit.h"
#include "fonts.h"
#include "long_line_edit.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleHints>
#include <QTest>
#include <QTextCharFormat>

#include <functional>
#include <memory>

using quillan::LongLineEdit;

namespace {

// Counted in UTF-16 units, 1 << 20 = 1,048,576, so a QString of this length takes two mebibytes of
// memory.
constexpr int kMebibyteChars = 1 << 20;

// Japanese mixed with ASCII, `size` UTF-16 units: a long paste as a user makes it.
QString LongJapaneseText(int size) {
    // Full-width and ASCII characters have different widths in a proportional font, so positions
    // in this text cannot be turned into pixels by a plain multiplication.
    const QString line = QString::fromUtf8("O1234 (ＮＣプログラム 主軸回転数 S1200 工具交換) ");
    QString text;
    // The loop may overshoot by less than one line before the cut, so room for one extra line
    // keeps the appends from reallocating.
    text.reserve(size + line.size());
    while (text.size() < size)
        text += line;
    // The cut may fall anywhere in the line. All of its characters are single UTF-16 units, so no
    // surrogate pair can be split.
    text.truncate(size);
    return text;
}

// A box whose filter makes everything that enters upper case and drops digits.
class ShoutingLineEdit : public LongLineEdit {
public:
    using LongLineEdit::LongLineEdit;

protected:
    // The result can be shorter than what came in: "ab12c" has five units and becomes "ABC" with
    // three. The box therefore has to move its caret by the filtered length, which
    // inputFilterSeesEveryWayIn checks.
    QString FilterIncoming(const QString& text) override {
        QString kept = text.toUpper();
        kept.remove(QRegularExpression("[0-9]"));
        return kept;
    }
};

// Counts the box's paint events and the region each one asked for.
class PaintRecorder : public QObject {
public:
    // Rectangles pile up in order of arrival until a test clears the list, so a test must drop the
    // repaints its own setup caused before it counts.
    QList<QRect> painted;

protected:
    // Returning false passes every event on, so the watched box still paints and behaves as it
    // would without the recorder.
    bool eventFilter(QObject*, QEvent* event) override {
        // The cast is valid only because the type was checked first. The rectangle is the bounding
        // one of the region to repaint.
        if (event->type() == QEvent::Paint) painted << static_cast<QPaintEvent*>(event)->rect();
        return false;
    }
};

// Asks `wanted` about each pixel through pixelColor(), which works for any image format. It is
// slow per pixel, which is fine for images of a small box.
int CountPixels(const QImage& image, const std::function<bool(QColor)>& wanted) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (wanted(image.pixelColor(x, y))) ++count;
        }
    }
    return count;
}

// The limits leave some room for smoothed glyph edges: pure red (255, 0, 0) counts, while red half
// mixed with white (255, 128, 128) does not, nor does black or grey.
bool IsRed(QColor c) {
    return c.red() > 200 && c.green() < 80 && c.blue() < 80;
}

} // namespace

// Qt Test calls each private slot as a test, with init() before and cleanup() after it. A slot
// ending in _data fills a table for the slot of the same name, which then runs once per row. Most
// tests first set the text, then place the caret or selection, then act, because setText() itself
// moves the caret to the end. Where the box should behave as QLineEdit does, a real QLineEdit
// often supplies the expected result instead of a written value.
class LongLineEditTest : public QObject {
    Q_OBJECT

    std::unique_ptr<LongLineEdit> edit_;

    // A shown, focused box, as wide as the input box of the main window.
    void ShowFocused(LongLineEdit& edit) {
        // Font and width are fixed because several tests compare pixel positions or assume that a
        // long text overflows 200 pixels.
        edit.setFont(quillan::ProportionalJapaneseFont(12));
        edit.resize(200, 20);
        edit.show();
        edit.activateWindow();
        // A widget has keyboard focus only while its window is active, so the wait has to come
        // before the focus is asked for.
        QVERIFY(QTest::qWaitForWindowActive(&edit));
        edit.setFocus();
        // The macro keeps the event loop running while it waits, so the focus change can arrive.
        QTRY_VERIFY(edit.hasFocus());
    }

    // The point in the box where the caret stands at `position`.
    // Types `text` one character at a time, as a keyboard does.
    static void Type(QWidget* target, const QString& text) {
        // The text travels in the event itself, so Japanese characters work, which
        // QTest::keyClicks cannot map to keys. The loop goes by UTF-16 unit, so a character
        // outside the basic plane would arrive as two events.
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), {});
    }

    // Finds the point by really moving the caret there, so the call changes the caret position and
    // may scroll. Collect the points before making a selection, and use them only while the view
    // stays where it was.
    static QPoint PointOf(LongLineEdit& edit, int position) {
        edit.setCursorPosition(position);
        return QPoint(edit.cursorRect().center().x(), edit.height() / 2);
    }

    // An input method composing `text`, with its caret at `caret` and the text underlined.
    static void SendPreedit(QWidget* target, const QString& text, int caret) {
        // Input methods usually mark composed text with an underline; the format is sent along so
        // the box receives attributes of both kinds.
        QTextCharFormat underline;
        underline.setFontUnderline(true);
        // For the Cursor attribute the second number is the caret's place inside the composed text
        // and the third its visibility, where 0 would hide it. The TextFormat attribute covers the
        // composed text from 0 to its full size.
        QInputMethodEvent event(
            text, {{QInputMethodEvent::Cursor, caret, 1, QVariant()},
                   {QInputMethodEvent::TextFormat, 0, static_cast<int>(text.size()), underline}});
        // sendEvent() delivers at once, so the event can live on the stack and the box has already
        // reacted when the helper returns.
        QApplication::sendEvent(target, &event);
    }

    // `replaceFrom` is relative to the caret: -2 with length 2 means the two units just before it.
    // The defaults replace nothing and insert at the caret. The event carries no preedit text, so
    // it also ends a running composition.
    static void SendCommit(QWidget* target, const QString& text, int replaceFrom = 0,
                           int replaceLength = 0) {
        QInputMethodEvent event;
        event.setCommitString(text, replaceFrom, replaceLength);
        QApplication::sendEvent(target, &event);
    }

private slots:
    // Runs before each data row too, so every row starts with an empty text, no undo history and a
    // focused box.
    void init() {
        edit_ = std::make_unique<LongLineEdit>();
        ShowFocused(*edit_);
    }
    // Destroys the box before the next one is made, so no focus or blink timer of the old box
    // reaches the following test.
    void cleanup() { edit_.reset(); }

    // The values of a row must follow the order of the columns, and the column names must match
    // those fetched in editingKeys(). Caret positions count UTF-16 units, not visible characters.
    void editingKeys_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QTestEventList>("keys");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("expectedCursor");
        // Each pair becomes one key click; an empty {} as the second member means no modifier.
        const auto keys =
            [](std::initializer_list<std::pair<Qt::Key, Qt::KeyboardModifiers>> list) {
                QTestEventList events;
                for (const auto& [key, modifiers] : list)
                    events.addKeyClick(key, modifiers);
                return events;
            };
        QTestEventList typed;
        typed.addKeyClicks("xy");
        // Two characters go in at position 1, so the caret ends at 1 + 2 = 3.
        QTest::newRow("typing at the caret") << "ab" << 1 << typed << "axyb" << 3;
        QTest::newRow("Backspace") << "abc" << 3 << keys({{Qt::Key_Backspace, {}}}) << "ab" << 2;
        // The emoji fills units 1 and 2, so one Backspace takes the caret from 3 to 1. Removing a
        // single unit would leave half a pair in the text.
        QTest::newRow("Backspace takes a surrogate pair whole")
            << "a😀" << 3 << keys({{Qt::Key_Backspace, {}}}) << "a" << 1;
        QTest::newRow("Backspace at the start")
            << "ab" << 0 << keys({{Qt::Key_Backspace, {}}}) << "ab" << 0;
        QTest::newRow("Delete") << "abc" << 1 << keys({{Qt::Key_Delete, {}}}) << "ac" << 1;
        // The letter and the combining accent U+0301 are two units but one visible character, so
        // Delete at 0 removes both and leaves only "x".
        QTest::newRow("Delete takes a base with its mark")
            << "e\u0301x" << 0 << keys({{Qt::Key_Delete, {}}}) << "x" << 0;
        QTest::newRow("Delete at the end")
            << "ab" << 2 << keys({{Qt::Key_Delete, {}}}) << "ab" << 2;
        // The pair takes two units, so one step goes from 0 to 2; position 1 would be inside it.
        QTest::newRow("Right steps over a surrogate pair")
            << "😀a" << 0 << keys({{Qt::Key_Right, {}}}) << "😀a" << 2;
        // From 3 the caret passes the accent and its letter together and lands at 1, behind the
        // "a".
        QTest::newRow("Left steps over a base with its mark")
            << "ae\u0301" << 3 << keys({{Qt::Key_Left, {}}}) << "ae\u0301" << 1;
        QTest::newRow("Left at the start stays")
            << "ab" << 0 << keys({{Qt::Key_Left, {}}}) << "ab" << 0;
        QTest::newRow("Home") << "日本語" << 2 << keys({{Qt::Key_Home, {}}}) << "日本語" << 0;
        QTest::newRow("End") << "日本語" << 1 << keys({{Qt::Key_End, {}}}) << "日本語" << 3;
        // Position 1 is inside "one", and the next word starts at 4, after the space.
        QTest::newRow("Ctrl+Right to the next word")
            << "one two three" << 1 << keys({{Qt::Key_Right, Qt::ControlModifier}})
            << "one two three" << 4;
        // Position 6 is inside "two", which covers 4 to 7, so the move stops at that word's start
        // and does not go on to 0.
        QTest::newRow("Ctrl+Left to the word's start")
            << "one two three" << 6 << keys({{Qt::Key_Left, Qt::ControlModifier}})
            << "one two three" << 4;
        // Two Shift+Right steps select "ab"; the typed z takes its place and the caret stands
        // behind it, at 1.
        QTest::newRow("typing replaces the selection") << "abc" << 0
                                                       << keys({{Qt::Key_Right, Qt::ShiftModifier},
                                                                {Qt::Key_Right, Qt::ShiftModifier},
                                                                {Qt::Key_Z, {}}})
                                                       << "zc" << 1;
        QTest::newRow("Ctrl+letter types nothing")
            << "ab" << 1 << keys({{Qt::Key_B, Qt::ControlModifier}}) << "ab" << 1;
    }
    void editingKeys() {
        QFETCH(QString, text);
        QFETCH(int, cursor);
        QFETCH(QTestEventList, keys);
        QFETCH(QString, expected);
        QFETCH(int, expectedCursor);
        // The text must be set first, because setting it would move the caret away from the row's
        // position.
        edit_->setText(text);
        edit_->setCursorPosition(cursor);
        keys.simulate(edit_.get());
        QCOMPARE(edit_->text(), expected);
        QCOMPARE(edit_->cursorPosition(), expectedCursor);
    }

    // The rows work on "日本語です", five units long. The expected caret is the moving end of the
    // selection, so it shows the direction in which the selection was made.
    void selectionByKeys_data() {
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QTestEventList>("keys");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<int>("expectedCursor");
        const auto keys =
            [](std::initializer_list<std::pair<Qt::Key, Qt::KeyboardModifiers>> list) {
                QTestEventList events;
                for (const auto& [key, modifiers] : list)
                    events.addKeyClick(key, modifiers);
                return events;
            };
        const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
        // From 4 two steps back reach 2, and units 2 and 3 are selected.
        QTest::newRow("Shift+Left twice")
            << 4 << keys({{Qt::Key_Left, shift}, {Qt::Key_Left, shift}}) << "語で" << 2;
        QTest::newRow("Shift+Home") << 3 << keys({{Qt::Key_Home, shift}}) << "日本語" << 0;
        QTest::newRow("Shift+End") << 3 << keys({{Qt::Key_End, shift}}) << "です" << 5;
        QTest::newRow("Ctrl+A") << 2 << keys({{Qt::Key_A, Qt::ControlModifier}}) << "日本語です"
                                << 5;
        // The selection runs from 1 to 3. Right without Shift only drops it and leaves the caret
        // at 3; it does not step on to 4.
        QTest::newRow("Right ends the selection at its end")
            << 1 << keys({{Qt::Key_Right, shift}, {Qt::Key_Right, shift}, {Qt::Key_Right, {}}})
            << "" << 3;
        // The same selection from 1 to 3, but Left puts the caret at its start, 1, although the
        // caret stood at 3 before the key.
        QTest::newRow("Left ends the selection at its start")
            << 1 << keys({{Qt::Key_Right, shift}, {Qt::Key_Right, shift}, {Qt::Key_Left, {}}}) << ""
            << 1;
    }
    void selectionByKeys() {
        QFETCH(int, cursor);
        QFETCH(QTestEventList, keys);
        QFETCH(QString, selected);
        QFETCH(int, expectedCursor);
        edit_->setText("日本語です");
        edit_->setCursorPosition(cursor);
        keys.simulate(edit_.get());
        QCOMPARE(edit_->selectedText(), selected);
        // Both ways of asking about a selection must agree, also in the rows that end with none.
        QCOMPARE(edit_->hasSelectedText(), !selected.isEmpty());
        QCOMPARE(edit_->cursorPosition(), expectedCursor);
    }

    // A negative length selects backwards with the caret at the front: 3 and -2 select 1 to 3 with
    // the caret at 1. Lengths that run over an end are cut there: 4 and 10 select only "ef", 2 and
    // -10 only "ab".
    void setSelectionAsQLineEdit_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("text");
        QTest::newRow("forwards") << 1 << 2 << "";
        QTest::newRow("backwards") << 3 << -2 << "";
        QTest::newRow("past the end") << 4 << 10 << "";
        QTest::newRow("before the start") << 2 << -10 << "";
        QTest::newRow("empty") << 2 << 0 << "";
    }
    void setSelectionAsQLineEdit() {
        QFETCH(int, start);
        QFETCH(int, length);
        // The same call on a real QLineEdit gives the expected values, including the selection
        // start of -1 when nothing is selected.
        QLineEdit reference("abcdef");
        reference.setSelection(start, length);
        edit_->setText("abcdef");
        edit_->setSelection(start, length);
        QCOMPARE(edit_->selectedText(), reference.selectedText());
        QCOMPARE(edit_->selectionStart(), reference.selectionStart());
        QCOMPARE(edit_->cursorPosition(), reference.cursorPosition());
    }

    void selectionByMouse() {
        edit_->setText("alpha beta gamma");
        QList<QPoint> at;
        // All points are taken before the first press, because PointOf() moves the caret and would
        // disturb a selection in progress.
        for (int i = 0; i <= 8; ++i)
            at << PointOf(*edit_, i);
        // Press, drag, release.
        QTest::mousePress(edit_.get(), Qt::LeftButton, {}, at[1]);
        QTest::mouseMove(edit_.get(), at[4]);
        QTest::mouseRelease(edit_.get(), Qt::LeftButton, {}, at[4]);
        // Press at 1 and release at 4 cover units 1 to 3 of "alpha". The press point is the fixed
        // end, the release point the caret.
        QCOMPARE(edit_->selectedText(), QString("lph"));
        QCOMPARE(edit_->cursorPosition(), 4);

        // Shift+click extends from the same end.
        QTest::mouseClick(edit_.get(), Qt::LeftButton, Qt::ShiftModifier, at[8]);
        // The fixed end is still 1, so the selection now covers 1 to 8 and runs across the space
        // into "beta".
        QCOMPARE(edit_->selectedText(), QString("lpha be"));

        // A double click takes the word under the pointer; a third click takes everything.
        const QPoint inBeta = (at[7] + at[8]) / 2;
        // The point lies halfway between positions 7 and 8, on the letter e of "beta", well away
        // from the word's edges.
        edit_->deselect();
        QTest::mouseDClick(edit_.get(), Qt::LeftButton, {}, inBeta);
        QCOMPARE(edit_->selectedText(), QString("beta"));
        // This press follows the double click at once and at the same place, so it counts as the
        // third of a series.
        QTest::mousePress(edit_.get(), Qt::LeftButton, {}, inBeta);
        QTest::mouseRelease(edit_.get(), Qt::LeftButton, {}, inBeta);
        QCOMPARE(edit_->selectedText(), edit_->text());

        // A click drops the selection and puts the caret there.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        // The wait before this click lets the double-click interval run out; otherwise the click
        // could still be taken as part of the earlier series.
        QTest::mouseClick(edit_.get(), Qt::LeftButton, {}, at[2]);
        QVERIFY(!edit_->hasSelectedText());
        QCOMPARE(edit_->cursorPosition(), 2);
    }

    void wordMovesMatchQLineEdits_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("words and spaces") << "one two  three";
        QTest::newRow("punctuation") << "G00 X100.0 (a,b) M30";
        QTest::newRow("Japanese") << "日本語 です。テスト";
    }
    // Tries Ctrl+Left and Ctrl+Right from each position, including the one behind the last
    // character, and compares the caret with that of a QLineEdit.
    void wordMovesMatchQLineEdits() {
        QFETCH(QString, text);
        QLineEdit reference(text);
        edit_->setText(text);
        for (int from = 0; from <= text.size(); ++from) {
            for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Right}) {
                // Both carets are set again before each key, so a difference in one move cannot
                // carry over into the next.
                reference.setCursorPosition(from);
                edit_->setCursorPosition(from);
                QTest::keyClick(&reference, key, Qt::ControlModifier);
                QTest::keyClick(edit_.get(), key, Qt::ControlModifier);
                // Checked by hand instead of with QCOMPARE so the message can name the starting
                // position, without which a failure inside the loops would be hard to place.
                QVERIFY2(edit_->cursorPosition() == reference.cursorPosition(),
                         qPrintable(QString("from %1: %2, QLineEdit %3")
                                        .arg(from)
                                        .arg(edit_->cursorPosition())
                                        .arg(reference.cursorPosition())));
            }
        }
    }

    void dragBeyondTheEdgeScrolls() {
        const QString text = LongJapaneseText(2000);
        edit_->setText(text);
        // Setting the text leaves the view at its end, so it must go back to the start for a drag
        // to the right to have text to scroll through.
        edit_->home(false);
        QTest::mousePress(edit_.get(), Qt::LeftButton, {}, PointOf(*edit_, 0));
        // 20 pixels right of the box at mid height, so only the horizontal distance can cause the
        // scrolling.
        const QPoint pastRight(edit_->width() + 20, edit_->height() / 2);
        int last = 0;
        for (int i = 0; i < 20; ++i) {
            QTest::mouseMove(edit_.get(), pastRight);
            // The pointer stays at the same place, so the caret can only advance because the view
            // scrolls with each move. The comparison is strict: one move without progress fails.
            QVERIFY2(edit_->cursorPosition() > last, "each move past the edge goes further");
            last = edit_->cursorPosition();
        }
        QTest::mouseRelease(edit_.get(), Qt::LeftButton, {}, pastRight);
        // The drag began at 0, so the selection must be all text up to the last caret position,
        // including the part that has scrolled out of view.
        QCOMPARE(edit_->selectedText(), text.left(last));
        QVERIFY(edit_->rect().contains(edit_->cursorRect().center()));
    }

    void copyTakesTheWholeSelectionOfAMebibyte() {
        const QString text = LongJapaneseText(kMebibyteChars);
        edit_->setText(text);
        QTest::keyClick(edit_.get(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit_.get(), Qt::Key_C, Qt::ControlModifier);
        // Compares the full text, so a copy limited to the visible or laid-out part would fail
        // here.
        QCOMPARE(QApplication::clipboard()->text(), text);

        // A selection made from the far end by keys, much wider than the box.
        edit_->end(false);
        // Starts at 100 and ends at size - 100, which leaves 100 units unselected at each end and
        // shows that both borders are respected.
        edit_->setSelection(100, kMebibyteChars - 200);
        edit_->copy();
        QCOMPARE(QApplication::clipboard()->text(), text.mid(100, kMebibyteChars - 200));
    }

    // Both key pairs must do the same work, so each row gives only the keys and the test body
    // stays the same.
    void cutAndPaste_data() {
        QTest::addColumn<QKeyCombination>("cutKey");
        QTest::addColumn<QKeyCombination>("pasteKey");
        QTest::newRow("Ctrl+X, Ctrl+V") << QKeyCombination(Qt::ControlModifier, Qt::Key_X)
                                        << QKeyCombination(Qt::ControlModifier, Qt::Key_V);
        QTest::newRow("Shift+Delete, Shift+Insert")
            << QKeyCombination(Qt::ShiftModifier, Qt::Key_Delete)
            << QKeyCombination(Qt::ShiftModifier, Qt::Key_Insert);
    }
    void cutAndPaste() {
        QFETCH(QKeyCombination, cutKey);
        QFETCH(QKeyCombination, pasteKey);
        edit_->setText("日本語です");
        // Selects units 1 and 2. After the cut the caret stands at 1, where the removed text
        // began.
        edit_->setSelection(1, 2);
        QTest::keyClick(edit_.get(), cutKey.key(), cutKey.keyboardModifiers());
        QCOMPARE(QApplication::clipboard()->text(), QString("本語"));
        QCOMPARE(edit_->text(), QString("日です"));
        QCOMPARE(edit_->cursorPosition(), 1);
        // false means move without selecting; true would extend a selection, and the paste would
        // then replace it.
        edit_->end(false);
        QTest::keyClick(edit_.get(), pasteKey.key(), pasteKey.keyboardModifiers());
        QCOMPARE(edit_->text(), QString("日です本語"));
        // Three units were left after the cut and two were pasted behind them, so the caret is at
        // 3 + 2 = 5.
        QCOMPARE(edit_->cursorPosition(), 5);
    }

    void pasteReplacesTheSelection() {
        QApplication::clipboard()->setText("XY");
        edit_->setText("abcd");
        edit_->setSelection(1, 2);
        edit_->paste();
        QCOMPARE(edit_->text(), QString("aXYd"));
        // The two selected units from 1 to 3 are replaced by two new ones, and the caret stands
        // behind them at 1 + 2 = 3.
        QCOMPARE(edit_->cursorPosition(), 3);
    }

    void undoAndRedo() {
        edit_->setText("start ");
        QVERIFY(!edit_->isUndoAvailable()); // setting the text leaves nothing to undo
        QTest::keyClicks(edit_.get(), "abc");
        // Moves the caret from 9 to 8 and so ends the typed run: the X becomes a step of its own
        // even though typing goes on right after.
        QTest::keyClick(edit_.get(), Qt::Key_Left);
        QTest::keyClicks(edit_.get(), "X");
        QCOMPARE(edit_->text(), QString("start abXc"));

        // Typed runs undo as one step each, a caret move between them splits them.
        QTest::keyClick(edit_.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(edit_->text(), QString("start abc"));
        QTest::keyClick(edit_.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(edit_->text(), QString("start "));
        QVERIFY(!edit_->isUndoAvailable());
        QTest::keyClick(edit_.get(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(edit_->text(), QString("start abc"));
        // Ctrl+Shift+Z redoes like Ctrl+Y above. With both steps redone, nothing is left to redo.
        QTest::keyClick(edit_.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(edit_->text(), QString("start abXc"));
        QVERIFY(!edit_->isRedoAvailable());

        // Undoing a deletion brings back the text and its selection.
        edit_->setSelection(0, 5);
        QTest::keyClick(edit_.get(), Qt::Key_Delete);
        QCOMPARE(edit_->text(), QString(" abXc"));
        // Five units were deleted through a selection, so the undo must restore the selection as
        // well as the text.
        edit_->undo();
        QCOMPARE(edit_->text(), QString("start abXc"));
        QCOMPARE(edit_->selectedText(), QString("start"));

        // Backspaces in a row are one step; a new edit drops what could be redone.
        edit_->end(false);
        QTest::keyClick(edit_.get(), Qt::Key_Backspace);
        QTest::keyClick(edit_.get(), Qt::Key_Backspace);
        // The c and the X are gone after two keys; the single undo() that follows brings back
        // both.
        QCOMPARE(edit_->text(), QString("start ab"));
        edit_->undo();
        QCOMPARE(edit_->text(), QString("start abXc"));
        QVERIFY(edit_->isRedoAvailable());
        // There was a step to redo just before. Typing starts a new branch of the history, so that
        // step is dropped.
        QTest::keyClicks(edit_.get(), "!");
        QVERIFY(!edit_->isRedoAvailable());

        // The history holds steps at this point, so this shows that setText() clears it, not
        // merely that it adds nothing.
        edit_->setText("fresh");
        QVERIFY(!edit_->isUndoAvailable());
    }

    void homeAndEndScrollTheView() {
        const QString text = LongJapaneseText(5000);
        edit_->setText(text);
        // Set, the caret stands at the end and is in view.
        QVERIFY(edit_->rect().contains(edit_->cursorRect().center()));
        // Kept for the end of the test: after Home and End the caret must return to exactly this
        // pixel, so the scroll position at the end is reproducible.
        const int right = edit_->cursorRect().center().x();
        QVERIFY2(right > edit_->width() / 2, "the end is drawn at the right");
        // A click at the left edge hits text near the end: the view is at the end.
        QTest::mouseClick(edit_.get(), Qt::LeftButton, {}, QPoint(4, edit_->height() / 2));
        // The box shows fewer than 100 characters, so a hit this close to 5000 proves that the
        // view itself was scrolled and not just the caret moved.
        QVERIFY(edit_->cursorPosition() > 5000 - 100);

        QTest::keyClick(edit_.get(), Qt::Key_Home);
        QCOMPARE(edit_->cursorPosition(), 0);
        QVERIFY(edit_->cursorRect().center().x() < edit_->width() / 4);
        QTest::mouseClick(edit_.get(), Qt::LeftButton, {},
                          QPoint(edit_->width() - 6, edit_->height() / 2));
        // The mirror case: a click near the right edge after Home must still hit one of the first
        // 100 characters.
        QVERIFY(edit_->cursorPosition() < 100);

        QTest::keyClick(edit_.get(), Qt::Key_End);
        QCOMPARE(edit_->cursorPosition(), 5000);
        QCOMPARE(edit_->cursorRect().center().x(), right);
    }

    // Moves through the text in both directions and types in the middle, and checks the view after
    // each key, so that one step out of sight is enough to fail.
    void caretStaysInViewWhileMovingAndTyping() {
        edit_->setText(LongJapaneseText(3000));
        edit_->home(false);
        for (int i = 0; i < 200; ++i) {
            QTest::keyClick(edit_.get(), Qt::Key_Right);
            QVERIFY(edit_->rect().contains(edit_->cursorRect().center()));
        }
        for (int i = 0; i < 100; ++i) {
            // Typed in the middle of the line, so the text behind the caret moves right while the
            // caret must stay visible.
            Type(edit_.get(), "あ");
            QVERIFY(edit_->rect().contains(edit_->cursorRect().center()));
        }
        for (int i = 0; i < 300; ++i) {
            QTest::keyClick(edit_.get(), Qt::Key_Left);
            QVERIFY(edit_->rect().contains(edit_->cursorRect().center()));
        }
        // 200 steps right and 100 typed characters are undone by 300 steps left, so the caret is
        // back at 0.
        QCOMPARE(edit_->cursorPosition(), 0);
    }

    void deletingAtTheEndPullsTheTextBack() {
        // A scrolled line never ends left of the box's right edge, as in QLineEdit.
        edit_->setText(QString(300, QChar('m')));
        const int right = edit_->cursorRect().center().x();
        for (int i = 0; i < 10; ++i)
            QTest::keyClick(edit_.get(), Qt::Key_Backspace);
        // The remaining 290 letters still overflow the box, so each deletion has to pull the line
        // to the right and the caret keeps its pixel position.
        QCOMPARE(edit_->cursorRect().center().x(), right);
    }

    void inputMethodPreeditAndCommit() {
        edit_->setText("前後");
        edit_->setCursorPosition(1);
        // Measured before composing, so the shift caused by the composed text can be seen
        // afterwards.
        const int caretBefore = edit_->cursorRect().center().x();

        SendPreedit(edit_.get(), "にほん", 3);
        // Composed text is shown at the caret but is not yet the box's text.
        QCOMPARE(edit_->text(), QString("前後"));
        // The caret stands behind three composed characters, so cursorRect() must include their
        // width although the caret's position in the text is unchanged.
        QVERIFY(edit_->cursorRect().center().x() > caretBefore + 20);
        QCOMPARE(edit_->inputMethodQuery(Qt::ImSurroundingText).toString(), QString("前後"));

        SendCommit(edit_.get(), "日本");
        // The commit goes in at position 1, where the composition stood, and the two new units
        // take the caret to 3.
        QCOMPARE(edit_->text(), QString("前日本後"));
        QCOMPARE(edit_->cursorPosition(), 3);
        QCOMPARE(edit_->inputMethodQuery(Qt::ImCursorPosition).toInt(), 3);

        // A commit may replace text around the caret, counted from it.
        SendCommit(edit_.get(), "二ホン", -2, 2);
        // From the caret at 3, going back 2 and taking 2 covers units 1 and 2. Three units replace
        // them, so the caret ends at 1 + 3 = 4.
        QCOMPARE(edit_->text(), QString("前二ホン後"));
        QCOMPARE(edit_->cursorPosition(), 4);

        // A preedit replaces the selection, as typing does.
        edit_->setSelection(0, 1);
        SendPreedit(edit_.get(), "か", 1);
        // The selected first character is already gone when composing begins, before anything is
        // committed.
        QCOMPARE(edit_->text(), QString("二ホン後"));
        SendCommit(edit_.get(), "化");
        QCOMPARE(edit_->text(), QString("化二ホン後"));
        // Takes back only the commit. Removing the selection was a separate step, so the first
        // character does not return here.
        edit_->undo();
        QCOMPARE(edit_->text(), QString("二ホン後"));
    }

    void inputMethodSeesAWindowAroundTheCaret() {
        const QString text = LongJapaneseText(kMebibyteChars);
        edit_->setText(text);
        // In the middle, so there is more text on both sides than the window can hold.
        const int caret = kMebibyteChars / 2;
        edit_->setCursorPosition(caret);
        const QString around = edit_->inputMethodQuery(Qt::ImSurroundingText).toString();
        // This position is relative to the returned window, not to the whole text;
        // ImAbsolutePosition below gives the latter.
        const int at = edit_->inputMethodQuery(Qt::ImCursorPosition).toInt();
        // An input method may ask often, so the answer is limited to 1024 units and not the whole
        // mebibyte.
        QVERIFY2(around.size() <= 1024, qPrintable(QString::number(around.size())));
        QVERIFY(at > 0 && at < around.size());
        // The window begins `at` units before the caret. Both answers must describe the same
        // window, or an input method would replace the wrong text.
        QCOMPARE(around, text.mid(caret - at, around.size()));
        QCOMPARE(edit_->inputMethodQuery(Qt::ImTextBeforeCursor).toString(), around.left(at));
        QCOMPARE(edit_->inputMethodQuery(Qt::ImAbsolutePosition).toInt(), caret);
        QVERIFY(edit_->inputMethodQuery(Qt::ImEnabled).toBool());
        QVERIFY(edit_->rect().contains(
            edit_->inputMethodQuery(Qt::ImCursorRectangle).toRect().center()));
    }

    void inputFilterSeesEveryWayIn_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("setText") << "setText";
        QTest::newRow("insert") << "insert";
        QTest::newRow("paste") << "paste";
        QTest::newRow("typing") << "typing";
        QTest::newRow("input method") << "input method";
        QTest::newRow("drop") << "drop";
    }
    // Sends the same five units into the box by each route and expects the same filtered result,
    // so a route that went past FilterIncoming() would show up.
    void inputFilterSeesEveryWayIn() {
        QFETCH(QString, way);
        ShoutingLineEdit edit;
        ShowFocused(edit);
        // The filter leaves these two signs alone. With the caret between them, they show where
        // the incoming text was placed.
        edit.setText("<>");
        edit.setCursorPosition(1);
        const QString incoming = "ab12c";
        if (way == "setText") {
            edit.setText(incoming);
        } else if (way == "insert") {
            edit.insert(incoming);
        } else if (way == "paste") {
            QApplication::clipboard()->setText(incoming);
            edit.paste();
        } else if (way == "typing") {
            // Each key passes the filter separately. The digits come back empty and must neither
            // add text nor move the caret.
            QTest::keyClicks(&edit, incoming);
        } else if (way == "input method") {
            SendCommit(&edit, incoming);
        } else if (way == "drop") {
            // Lives on the stack of this branch, which outlasts both events that point to it.
            QMimeData data;
            data.setText(incoming);
            const QPoint at = PointOf(edit, 1);
            // A drop follows an enter event, as in a real drag, so the box can accept the data
            // first.
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(&edit, &enter);
            QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(&edit, &drop);
        }
        // setText() replaces the brackets too and leaves the caret at 3. The other routes insert
        // at 1, and three units survive the filter, so the caret is at 1 + 3 = 4.
        QCOMPARE(edit.text(), way == "setText" ? QString("ABC") : QString("<ABC>"));
        QCOMPARE(edit.cursorPosition(), way == "setText" ? 3 : 4);
    }

    void cp932BoxReplacesWhatItCannotHoldAndKeepsUndo() {
        quillan::Cp932LineEdit edit;
        ShowFocused(edit);
        Type(&edit, "AB");
        QApplication::clipboard()->setText("x😀y");
        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
        // The emoji takes two UTF-16 units but is replaced by one question mark, not two.
        QCOMPARE(edit.text(), QString("ABx?y"));
        QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);
        // The replacement must not become an undo step of its own, or this first undo would show
        // the emoji or a half-changed text.
        QCOMPARE(edit.text(), QString("AB")); // the paste is one step, the typing another
        QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(edit.text(), QString());
    }

    // The numbers say how often each signal is expected. All rows start from "abc" with the caret
    // at 3, which emitsSignals() sets up.
    void emitsSignals_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("textChanged");
        QTest::addColumn<int>("textEdited");
        QTest::addColumn<int>("selectionChanged");
        QTest::addColumn<QList<int>>("cursorMove"); // old and new position, or none
        QTest::newRow("setText") << "setText" << 1 << 0 << 0 << QList<int>{3, 4};
        // The text and the caret at its end are both already as requested, so nothing may be
        // reported.
        QTest::newRow("setText, same text") << "setText same" << 0 << 0 << 0 << QList<int>{};
        QTest::newRow("typing") << "typing" << 1 << 1 << 0 << QList<int>{3, 4};
        // Undo counts as an edit by the user and so emits textEdited too, unlike setText() and
        // clear().
        QTest::newRow("undo") << "undo" << 1 << 1 << 0 << QList<int>{3, 2};
        QTest::newRow("clear") << "clear" << 1 << 0 << 0 << QList<int>{3, 0};
        QTest::newRow("caret move") << "home" << 0 << 0 << 0 << QList<int>{3, 0};
        // The caret already stands at the end, where selecting everything leaves it, so only the
        // selection is reported.
        QTest::newRow("select all") << "selectAll" << 0 << 0 << 1 << QList<int>{};
        QTest::newRow("select by key") << "shift+left" << 0 << 0 << 1 << QList<int>{3, 2};
    }
    void emitsSignals() {
        QFETCH(QString, action);
        QFETCH(int, textChanged);
        QFETCH(int, textEdited);
        QFETCH(int, selectionChanged);
        QFETCH(QList<int>, cursorMove);
        edit_->setText("ab");
        // Typed and not set, so there is exactly one step for the undo row to take back.
        QTest::keyClicks(edit_.get(), "c");
        // The spies are created after the setup, so its signals are not counted.
        QSignalSpy changed(edit_.get(), &LongLineEdit::textChanged);
        QSignalSpy edited(edit_.get(), &LongLineEdit::textEdited);
        QSignalSpy selection(edit_.get(), &LongLineEdit::selectionChanged);
        QSignalSpy cursor(edit_.get(), &LongLineEdit::cursorPositionChanged);
        if (action == "setText") edit_->setText("wxyz");
        if (action == "setText same") edit_->setText("abc");
        if (action == "typing") QTest::keyClicks(edit_.get(), "d");
        if (action == "undo") edit_->undo();
        if (action == "clear") edit_->clear();
        if (action == "home") edit_->home(false);
        if (action == "selectAll") edit_->selectAll();
        if (action == "shift+left") QTest::keyClick(edit_.get(), Qt::Key_Left, Qt::ShiftModifier);
        QCOMPARE(changed.size(), textChanged);
        // The signal must carry the text as it is after the change.
        if (textChanged > 0) QCOMPARE(changed.first().first().toString(), edit_->text());
        QCOMPARE(edited.size(), textEdited);
        QCOMPARE(selection.size(), selectionChanged);
        // One action may report at most one caret move, from the old position straight to the new
        // one, without steps between.
        QCOMPARE(cursor.size(), cursorMove.isEmpty() ? 0 : 1);
        if (!cursorMove.isEmpty()) {
            QCOMPARE(cursor.first().at(0).toInt(), cursorMove[0]);
            QCOMPARE(cursor.first().at(1).toInt(), cursorMove[1]);
        }
    }

    void returnIsReportedAndPassedOn() {
        QSignalSpy pressed(edit_.get(), &LongLineEdit::returnPressed);
        // Built by hand instead of using keyClick(), because the test has to look at the event's
        // accepted flag after delivery.
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
        QApplication::sendEvent(edit_.get(), &key);
        QCOMPARE(pressed.size(), 1);
        QVERIFY(!key.isAccepted()); // a dialog's default button still gets it
        QCOMPARE(edit_->text(), QString());
    }

    void readOnlyAllowsSelectingAndCopyingOnly() {
        edit_->setText("読むだけ");
        edit_->setReadOnly(true);
        QVERIFY(edit_->isReadOnly());
        // The clipboard must hold something, or the paste below would change nothing even in an
        // editable box.
        QApplication::clipboard()->setText("pasted");
        QTest::keyClicks(edit_.get(), "x");
        QTest::keyClick(edit_.get(), Qt::Key_Backspace);
        QTest::keyClick(edit_.get(), Qt::Key_V, Qt::ControlModifier);
        SendCommit(edit_.get(), "字");
        // One check after typing, Backspace, paste and an input method's commit: none of them may
        // have changed the text.
        QCOMPARE(edit_->text(), QString("読むだけ"));
        QVERIFY(!edit_->inputMethodQuery(Qt::ImEnabled).toBool());

        // The caret stands at the end after setText(), so this selects the whole text for the cut
        // and the copy.
        QTest::keyClick(edit_.get(), Qt::Key_Home, Qt::ShiftModifier);
        QTest::keyClick(edit_.get(), Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(edit_->text(), QString("読むだけ"));
        QTest::keyClick(edit_.get(), Qt::Key_C, Qt::ControlModifier);
        // The clipboard held "pasted" before, so finding the box's text here proves that copying
        // still works.
        QCOMPARE(QApplication::clipboard()->text(), QString("読むだけ"));

        // The caller owns the menu, so it is held in a unique_ptr.
        std::unique_ptr<QMenu> menu(edit_->createStandardContextMenu());
        QStringList names;
        for (QAction* action : menu->actions()) {
            if (!action->isSeparator()) names << action->objectName();
        }
        // Entries that would change the text are left out of a read-only box's menu, not just
        // disabled.
        QCOMPARE(names, (QStringList{"edit-copy", "select-all"}));
    }

    void contextMenuMatchesQLineEdits() {
        // The same entries, in QLineEdit's words (and so in its translation), enabled alike.
        QApplication::clipboard()->setText("clip");
        QLineEdit reference;
        reference.setText("abc");
        reference.setSelection(0, 1);
        // Replacing the selected "a" gives both boxes "zbc" and one step to undo. With the
        // selection made next, the entries for undo, cut, copy and delete have something to act
        // on.
        reference.insert("z");
        reference.setSelection(0, 2);
        edit_->setText("abc");
        edit_->setSelection(0, 1);
        edit_->insert("z");
        edit_->setSelection(0, 2);
        std::unique_ptr<QMenu> expected(reference.createStandardContextMenu());
        std::unique_ptr<QMenu> menu(edit_->createStandardContextMenu());
        // Turns a menu into a list of texts with their enabled state and separators, so one
        // comparison covers words, order and state.
        const auto describe = [](QMenu& m) {
            QStringList entries;
            for (QAction* action : m.actions()) {
                entries << (action->isSeparator()
                                ? QString("-")
                                : action->text() + (action->isEnabled() ? " on" : " off"));
            }
            return entries;
        };
        QCOMPARE(describe(*menu), describe(*expected));

        for (QAction* action : menu->actions()) {
            // Found by object name, since the visible text depends on the translation. Deleting
            // the selected "zb" leaves "c".
            if (action->objectName() == "edit-delete") action->trigger();
        }
        QCOMPARE(edit_->text(), QString("c"));
    }

    void assistiveToolsSeeAnEditableText() {
        edit_->setText("読み上げ");
        // Qt keeps and owns the interface, so it must not be deleted here.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(edit_.get());
        QVERIFY(accessible);
        QCOMPARE(accessible->role(), QAccessible::EditableText);
        QCOMPARE(accessible->text(QAccessible::Value), QString("読み上げ"));
        QVERIFY(accessible->state().editable);
        edit_->setReadOnly(true);
        // The same interface is asked again, so its state has to be read from the box at each call
        // and not stored when it was made.
        QVERIFY(accessible->state().readOnly);
    }

    void sizeHintsMatchQLineEdits() {
        QLineEdit reference;
        // The hints depend on the font's metrics, so both boxes need the same font to be
        // comparable.
        reference.setFont(edit_->font());
        QCOMPARE(edit_->sizeHint(), reference.sizeHint());
        QCOMPARE(edit_->minimumSizeHint(), reference.minimumSizeHint());
        QCOMPARE(edit_->sizePolicy(), reference.sizePolicy());
        QCOMPARE(edit_->focusPolicy(), Qt::StrongFocus);
    }

    void drawsLikeQLineEdit() {
        // The same frame, text and caret, pixel for pixel, for a short text.
        QWidget window;
        QLineEdit reference(&window);
        LongLineEdit edit(&window);
        for (QWidget* box : {static_cast<QWidget*>(&reference), static_cast<QWidget*>(&edit)})
            box->setFont(quillan::ProportionalJapaneseFont(12));
        // Neither box may take the focus when the window is shown: focus changes the frame and the
        // selection colours, and a blinking caret would make the images differ by chance.
        reference.setFocusPolicy(Qt::NoFocus);
        edit.setFocusPolicy(Qt::NoFocus);
        reference.setGeometry(0, 0, 200, 20);
        edit.setGeometry(0, 30, 200, 20);
        reference.setText("ＮＣプログラム G00 X100.0");
        edit.setText("ＮＣプログラム G00 X100.0");
        reference.setSelection(2, 5);
        edit.setSelection(2, 5);
        window.show();
        // Both boxes must have been shown with their final style and palette before the images are
        // taken.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(edit.grab().toImage(), reference.grab().toImage());
    }

    void textColourComesFromThePalette() {
        edit_->setText("赤い文字 red text");
        edit_->deselect();
        edit_->clearFocus();
        // Counted before the colour is changed, to show that nothing else in the box is red. The
        // selection and the focus were removed so their drawing cannot interfere.
        QCOMPARE(CountPixels(edit_->grab().toImage(), IsRed), 0);
        QPalette red = edit_->palette();
        red.setColor(QPalette::Text, Qt::red);
        edit_->setPalette(red);
        QVERIFY(CountPixels(edit_->grab().toImage(), IsRed) > 50);

        // Or by a style sheet keyed on a property.
        LongLineEdit styled;
        // Style sheets write the :: of a namespace as --, since a colon has its own meaning there.
        styled.setStyleSheet("quillan--LongLineEdit[red=\"true\"] { color: red; }");
        styled.setText("赤い文字 red text");
        styled.resize(200, 20);
        QCOMPARE(CountPixels(styled.grab().toImage(), IsRed), 0);
        styled.setProperty("red", true);
        // A style sheet rule on a property is not evaluated again when the property changes, so
        // the style has to be removed and applied anew.
        styled.style()->unpolish(&styled);
        styled.style()->polish(&styled);
        QVERIFY(CountPixels(styled.grab().toImage(), IsRed) > 50);
    }

    void aMebibyteIsLaidOutOnlyWhereItIsSeen() {
        const QString text = LongJapaneseText(kMebibyteChars);
        LongLineEdit hidden;
        hidden.setText(text);
        // This box has never been shown, so storing the text alone must not cause any layout.
        QCOMPARE(hidden.laidOutCharacters(), 0); // nothing until it is painted or measured

        edit_->setText(text);
        // grab() forces a paint, so the characters laid out for the visible part are counted
        // before the check.
        edit_->grab();
        // The limit is far below the 1,048,576 units of the text, yet leaves room for more than
        // one screenful.
        const auto small = [](qint64 characters) { return characters < 4000; };
        QVERIFY2(small(edit_->laidOutCharacters()),
                 qPrintable(QString::number(edit_->laidOutCharacters())));
        QCOMPARE(edit_->text(), text);

        // Home, End, typing, a click, select all and copy each look at a screenful.
        const auto costOf = [&](const std::function<void()>& action) {
            // The counter only matters as a difference here: the value before is subtracted, so
            // each action is charged with its own work and the repaint that follows.
            const qint64 before = edit_->laidOutCharacters();
            action();
            edit_->grab();
            return edit_->laidOutCharacters() - before;
        };
        QVERIFY(small(costOf([&] { QTest::keyClick(edit_.get(), Qt::Key_Home); })));
        QVERIFY(small(costOf([&] { QTest::keyClick(edit_.get(), Qt::Key_End); })));
        QVERIFY(small(costOf([&] { Type(edit_.get(), "あ"); })));
        QVERIFY(small(costOf([&] {
            QTest::mouseClick(edit_.get(), Qt::LeftButton, {}, QPoint(20, edit_->height() / 2));
        })));
        // The selection covers the whole text, but copying needs only the string, so no more than
        // the visible part may be laid out.
        QVERIFY(small(costOf([&] {
            QTest::keyClick(edit_.get(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(edit_.get(), Qt::Key_C, Qt::ControlModifier);
        })));
    }

    void idleBlinkRepaintsOnlyTheCaret() {
        // With a flash time of 0 the caret does not blink, and the wait below would run into its
        // time limit.
        QVERIFY(QGuiApplication::styleHints()->cursorFlashTime() > 0);
        edit_->setText(LongJapaneseText(kMebibyteChars));
        QCoreApplication::processEvents(); // the repaint that setting the text asked for
        PaintRecorder recorder;
        edit_->installEventFilter(&recorder);
        const int layouts = edit_->layoutsBuilt();
        // Two paints are one change of the caret from shown to hidden or back, and the next one.
        // The long limit only matters when no blinking happens.
        QTRY_VERIFY_WITH_TIMEOUT(recorder.painted.size() >= 2, 10000);
        // The blinking must reuse the existing layout; building it anew each time would cost work
        // while the box is idle.
        QCOMPARE(edit_->layoutsBuilt(), layouts);
        for (const QRect& rect : recorder.painted)
            QVERIFY(edit_->cursorRect().contains(rect));
    }

    void caretBlinksOnlyWithFocus() {
        PaintRecorder recorder;
        edit_->installEventFilter(&recorder);
        edit_->clearFocus();
        // Losing the focus asks for a repaint of its own. It is handled here and then cleared, so
        // that only blinking could add to the list.
        QCoreApplication::processEvents();
        recorder.painted.clear();
        // One flash time covers the caret both shown and hidden, so a timer still running would
        // have caused a paint within it.
        QTest::qWait(QGuiApplication::styleHints()->cursorFlashTime());
        QCOMPARE(recorder.painted.size(), 0);
    }
};

// Makes the main() that creates the QApplication and runs the slots. The moc file is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(LongLineEditTest)
#include "long_line_edit_test.moc"
