#include "text_boundaries.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace quillan {

namespace {

// Characters each side of the position: far more than any real grapheme cluster.
constexpr int kGraphemeReach = 32;

// A boundary finder over text[pos - reach, pos + reach), placed at `pos`.
class WindowFinder {
public:
    WindowFinder(QTextBoundaryFinder::BoundaryType type, QStringView text, int pos, int reach)
        : low_(std::max(0, pos - reach)),
          high_(static_cast<int>(std::min<qsizetype>(text.size(), qsizetype{pos} + reach))),
          finder_(type, text.data() + low_, high_ - low_) {
        finder_.setPosition(pos - low_);
    }

    bool AtBoundary() const { return finder_.isAtBoundary(); }

    // The next (previous) boundary, or the window's edge when there is none inside it.
    int Next() {
        const qsizetype at = finder_.toNextBoundary();
        return at < 0 ? high_ : static_cast<int>(at) + low_;
    }
    int Previous() {
        const qsizetype at = finder_.toPreviousBoundary();
        return at < 0 ? low_ : static_cast<int>(at) + low_;
    }

private:
    int low_;
    int high_;
    QTextBoundaryFinder finder_;
};

int Clamp(QStringView text, int pos) {
    return std::clamp(pos, 0, static_cast<int>(text.size()));
}

} // namespace

int GraphemeStartAtOrBefore(QStringView text, int pos) {
    pos = Clamp(text, pos);
    WindowFinder finder(QTextBoundaryFinder::Grapheme, text, pos, kGraphemeReach);
    return finder.AtBoundary() ? pos : finder.Previous();
}

int GraphemeEndAtOrAfter(QStringView text, int pos) {
    pos = Clamp(text, pos);
    WindowFinder finder(QTextBoundaryFinder::Grapheme, text, pos, kGraphemeReach);
    return finder.AtBoundary() ? pos : finder.Next();
}

int NextGrapheme(QStringView text, int pos) {
    pos = Clamp(text, pos);
    if (pos == text.size()) return pos;
    return WindowFinder(QTextBoundaryFinder::Grapheme, text, pos, kGraphemeReach).Next();
}

int PreviousGrapheme(QStringView text, int pos) {
    pos = Clamp(text, pos);
    if (pos == 0) return 0;
    return WindowFinder(QTextBoundaryFinder::Grapheme, text, pos, kGraphemeReach).Previous();
}

// Word moves as QLineEdit makes them: a word is a run of characters that are neither spaces
// nor punctuation, a run of punctuation is a word of its own, and spaces after a word belong
// to it.
namespace {

bool IsWordSeparator(QChar c) {
    return QStringView(u".,?!@#$:;-<>[](){}=/+%&^*'\"`~|\\").contains(c);
}

bool IsSpace(QStringView text, int pos) {
    return text[pos].isSpace();
}

} // namespace

int NextWordStart(QStringView text, int pos) {
    const int size = static_cast<int>(text.size());
    pos = Clamp(text, pos);
    if (pos < size && IsWordSeparator(text[pos])) {
        while (pos < size && IsWordSeparator(text[pos]))
            ++pos;
    } else {
        while (pos < size && !IsSpace(text, pos) && !IsWordSeparator(text[pos]))
            ++pos;
    }
    while (pos < size && IsSpace(text, pos))
        ++pos;
    return pos;
}

int PreviousWordStart(QStringView text, int pos) {
    pos = Clamp(text, pos);
    while (pos > 0 && IsSpace(text, pos - 1))
        --pos;
    if (pos > 0 && IsWordSeparator(text[pos - 1])) {
        while (pos > 0 && IsWordSeparator(text[pos - 1]))
            --pos;
    } else {
        while (pos > 0 && !IsSpace(text, pos - 1) && !IsWordSeparator(text[pos - 1]))
            --pos;
    }
    return pos;
}

TextSpan WordAt(QStringView text, int pos) {
    pos = Clamp(text, pos);
    const int start = PreviousWordStart(text, std::min(pos + 1, static_cast<int>(text.size())));
    int end = NextWordStart(text, start);
    while (end > pos && end > start && IsSpace(text, end - 1))
        --end;
    return {start, end};
}

} // namespace quillan
