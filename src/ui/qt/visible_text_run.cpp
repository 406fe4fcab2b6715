/*
 * Keeps a slice of a line laid out and converts between text positions, layout indices and x.
 * Build chooses the slice's ends, LayOut shapes it with the preedit inserted, and Fit sets origin_
 * and tells which side falls short; Place runs Fit alone over the slice it has. The queries and
 * the drawing rely on the state those leave behind, so a Build has to come first.
 */
#include "visible_text_run.h"

#include "text_boundaries.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPalette>

#include <algorithm>

namespace quillan {

namespace {

// Characters laid out each side of the anchor at first: enough for the visible width at half
// the font's average advance. A slice that falls short is laid out again twice as wide.
int InitialReach(const QFont& font, qreal width) {
    // The floor of 1 keeps the division sound for a font with no average width. At width 400 and
    // an average of 8, narrow is 4 and the reach 108.
    const qreal narrow = std::max<qreal>(1, QFontMetricsF(font).averageCharWidth() / 2);
    return std::max(32, static_cast<int>(width / narrow) + 8);
}

// As a line edit shows them: separators and tabs as plain spaces, so that the slice is one line
// and a character's advance does not hang on where the slice starts.
void ReplaceSeparators(QString& shown) {
    for (QChar& c : shown) {
        if (c == QChar::LineSeparator || c == QChar::ParagraphSeparator ||
            c == QChar::ObjectReplacementCharacter || c == u'\t' || c == u'\n' || c == u'\r')
            c = QChar::Space;
    }
}

} // namespace

void VisibleTextRun::Build(const QString& text, int anchor, qreal anchorX, qreal width,
                           const QFont& font, const Preedit& preedit) {
    const int size = static_cast<int>(text.size());
    anchor = std::clamp(anchor, 0, size);
    const int reach = InitialReach(font, width);
    // 64 bits, so that neither the doubling nor anchor + after overflows.
    qint64 before = reach, after = reach;
    // Ends because a side that falls short doubles until it reaches the line's start or end, where
    // Fit no longer reports it.
    for (;;) {
        start_ =
            GraphemeStartAtOrBefore(text, static_cast<int>(std::max<qint64>(0, anchor - before)));
        end_ = GraphemeEndAtOrAfter(text, static_cast<int>(std::min<qint64>(size, anchor + after)));
        // LayOut inserts the preedit at an offset from start_, so its position must lie within the
        // slice.
        if (preedit.Active()) {
            start_ = std::min(start_, preedit.position);
            end_ = std::max(end_, preedit.position);
        }
        textSize_ = size;
        LayOut(text, font, preedit);
        const Shortfall shortfall = Fit(anchor, anchorX, width);
        if (shortfall.left) {
            before *= 2;
        } else if (shortfall.right) {
            after *= 2;
        } else {
            return;
        }
    }
}

void VisibleTextRun::LayOut(const QString& text, const QFont& font, const Preedit& preedit) {
    QString shown = text.mid(start_, end_ - start_);
    QList<QTextLayout::FormatRange> formats;
    preeditAt_ = preedit.position;
    preeditLength_ = 0;
    preeditCursor_ = 0;
    if (preedit.Active()) {
        const int at = preedit.position - start_;
        shown.insert(at, preedit.text);
        preeditLength_ = static_cast<int>(preedit.text.size());
        preeditCursor_ = preedit.cursor;
        for (QTextLayout::FormatRange range : preedit.formats) {
            // The preedit's formats count from its own first character; the layout's count from
            // the slice's.
            range.start += at;
            formats.append(range);
        }
    }
    // One character replaces one, so indices into the slice still match the text.
    ReplaceSeparators(shown);

    layout_.clearLayout();
    layout_.setText(shown);
    layout_.setFont(font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    option.setTextDirection(Qt::LeftToRight);
    layout_.setTextOption(option);
    layout_.setFormats(formats);
    layout_.beginLayout();
    line_ = layout_.createLine();
    layout_.endLayout();
    built_ = true;
    laidOutCharacters_ += shown.size();
    ++layoutsBuilt_;
}

bool VisibleTextRun::Place(int anchor, qreal anchorX, qreal width) {
    // The slice is used as last laid out: a changed text, font or preedit needs Build. A false
    // from Fit has already moved origin_.
    if (!Contains(anchor)) return false;
    const Shortfall shortfall = Fit(anchor, anchorX, width);
    return !shortfall.left && !shortfall.right;
}

VisibleTextRun::Shortfall VisibleTextRun::Fit(int anchor, qreal anchorX, qreal width) {
    origin_ = anchorX - line_.cursorToX(LayoutIndex(anchor));
    const qreal textWidth = line_.naturalTextWidth();
    const bool atStart = start_ == 0;
    const bool atEnd = end_ == textSize_;
    // The caret after the last character takes a pixel, as in a line edit.
    const qreal right = width - 1;
    if (atStart && origin_ > 0) origin_ = 0;
    if (atEnd && origin_ + textWidth < right && !(atStart && origin_ >= 0)) {
        const qreal gap = right - (origin_ + textWidth);
        // With right at 100, a slice ending at 50 moves 50 to the right. When it also holds the
        // line's start, it moves no further than x 0.
        origin_ += atStart ? std::min(gap, -origin_) : gap;
    }
    // Judged after the shifts, since moving right can uncover the left side.
    return {!atStart && origin_ > 0, !atEnd && origin_ + textWidth < width};
}

int VisibleTextRun::LayoutIndex(int pos) const {
    int index = std::clamp(pos, start_, end_) - start_;
    // The preedit's own position stays before it. With start_ 100 and three characters composed at
    // 110, 110 gives 10 and 111 gives 14.
    if (preeditLength_ > 0 && pos > preeditAt_) index += preeditLength_;
    return index;
}

int VisibleTextRun::TextPosition(int index) const {
    if (preeditLength_ > 0) {
        const int at = preeditAt_ - start_;
        // The reverse: indices 11 to 13 fall back to 110, and 14 gives 111.
        if (index > at) index = index < at + preeditLength_ ? at : index - preeditLength_;
    }
    return std::clamp(start_ + index, start_, end_);
}

qreal VisibleTextRun::XOf(int pos) const {
    return origin_ + line_.cursorToX(LayoutIndex(pos));
}

qreal VisibleTextRun::CaretX(int pos) const {
    int index = LayoutIndex(pos);
    if (preeditLength_ > 0 && pos == preeditAt_) index += preeditCursor_;
    return origin_ + line_.cursorToX(index);
}

int VisibleTextRun::PositionAt(qreal x) const {
    return TextPosition(line_.xToCursor(x - origin_, QTextLine::CursorBetweenCharacters));
}

void VisibleTextRun::Draw(QPainter* painter, QPointF topLeft, int selectionStart, int selectionEnd,
                          const QPalette& palette, const QRectF& clip) const {
    QList<QTextLayout::FormatRange> selections;
    // A selection running past the slice is cut to it; one that spans the preedit's position
    // highlights the preedit too.
    const int from = std::max(selectionStart, start_), to = std::min(selectionEnd, end_);
    if (from < to) {
        QTextLayout::FormatRange range;
        range.start = LayoutIndex(from);
        range.length = LayoutIndex(to) - range.start;
        range.format.setBackground(palette.brush(QPalette::Highlight));
        range.format.setForeground(palette.brush(QPalette::HighlightedText));
        selections.append(range);
    }
    layout_.draw(painter, topLeft + QPointF(origin_, 0), selections, clip);
}

void VisibleTextRun::DrawCaret(QPainter* painter, QPointF topLeft, int pos, int width) const {
    int index = LayoutIndex(pos);
    // The same index as in CaretX, so the caret is drawn where that reports it.
    if (preeditLength_ > 0 && pos == preeditAt_) index += preeditCursor_;
    layout_.drawCursor(painter, topLeft + QPointF(origin_, 0), index, width);
}

} // namespace quillan
