// The laid-out part of a long line: the slice of text that covers the box's visible width, and
// no more than a few screens of it, so that a megabyte-long line costs what a short one does.
#pragma once

#include <QFont>
#include <QList>
#include <QString>
#include <QTextLayout>

class QPainter;
class QPalette;

namespace quillan {

// Text an input method is composing, shown at `position` but not yet part of the line.
struct Preedit {
    int position = 0;
    QString text;
    int cursor = 0; // the caret inside `text`
    QList<QTextLayout::FormatRange> formats;

    bool Active() const { return !text.isEmpty(); }
};

class VisibleTextRun {
public:
    // Lays out the slice of `text` around `anchor` that covers the visible width when the left
    // edge of the character at `anchor` is drawn at `anchorX`. x is measured from the left of
    // the text area. The view is then pulled in as a line edit's is: the text never starts
    // right of x 0, and a scrolled line never ends left of the right edge.
    void Build(const QString& text, int anchor, qreal anchorX, qreal width, const QFont& font,
               const Preedit& preedit);
    // Moves the view over the slice laid out already; false when the slice no longer covers the
    // visible width, and Build must run instead.
    bool Place(int anchor, qreal anchorX, qreal width);

    bool Contains(int pos) const { return built_ && start_ <= pos && pos <= end_; }
    int Start() const { return start_; }
    int End() const { return end_; }

    // The x of the caret at `pos`, after the preedit's caret when one is shown there.
    qreal XOf(int pos) const;
    qreal CaretX(int pos) const;
    // The text position nearest x.
    int PositionAt(qreal x) const;
    // The text's ascent as laid out, to put the base line where the font's is.
    qreal Ascent() const { return line_.isValid() ? line_.ascent() : 0; }

    void Draw(QPainter* painter, QPointF topLeft, int selectionStart, int selectionEnd,
              const QPalette& palette, const QRectF& clip) const;
    void DrawCaret(QPainter* painter, QPointF topLeft, int pos, int width) const;

    // What layouts cost so far, for tests and benchmarks: characters shaped and layouts made.
    qint64 LaidOutCharacters() const { return laidOutCharacters_; }
    int LayoutsBuilt() const { return layoutsBuilt_; }

private:
    struct Shortfall {
        bool left;
        bool right;
    };
    void LayOut(const QString& text, const QFont& font, const Preedit& preedit);
    Shortfall Fit(int anchor, qreal anchorX, qreal width);
    int LayoutIndex(int pos) const;
    int TextPosition(int index) const;

    QTextLayout layout_;
    QTextLine line_;
    bool built_ = false;
    int start_ = 0;
    int end_ = 0;
    int textSize_ = 0;
    qreal origin_ = 0; // x of the slice's left edge
    int preeditAt_ = 0;
    int preeditLength_ = 0;
    int preeditCursor_ = 0;
    qint64 laidOutCharacters_ = 0;
    int layoutsBuilt_ = 0;
};

} // namespace quillan
