#include "text_view.h"

#include "caret_stops.h"

#include <algorithm>

namespace quillan::win32 {

namespace {

// No single measuring call takes more than this, whatever the box's width.
constexpr std::size_t kLargestChunk = 4096;

} // namespace

void TextView::SetFirst(std::size_t first) {
    first_ = first;
    measured_ = false;
}

void TextView::MeasureRun(HDC dc, std::wstring_view text, std::size_t start, std::size_t end) {
    const int count = static_cast<int>(end - start);
    widths_.assign(static_cast<std::size_t>(count), 0);
    if (count == 0) return;
    SIZE size{};
    if (!GetTextExtentExPointW(dc, text.data() + start, count, 0, nullptr, widths_.data(), &size)) {
        std::fill(widths_.begin(), widths_.end(), 0);
    }
    // A surrogate pair's first half may report no width of its own; widths never go back.
    for (std::size_t i = 1; i < widths_.size(); ++i)
        widths_[i] = std::max(widths_[i], widths_[i - 1]);
    measuredCharacters_ += static_cast<std::uint64_t>(count);
}

std::size_t TextView::ChunkFor(HDC dc, int pixels) const {
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    const int average = std::max(1, static_cast<int>(metrics.tmAveCharWidth));
    const std::size_t chunk = static_cast<std::size_t>(std::max(0, pixels) / average) + 8;
    return std::min(chunk, kLargestChunk);
}

void TextView::Ensure(HDC dc, std::wstring_view text, int width) {
    if (measured_) return;
    first_ = CaretStopAtOrBefore(text, first_);
    x_.assign(1, 0);
    std::size_t pos = first_;
    while (pos < text.size() && x_.back() < width) {
        std::size_t end = std::min(text.size(), pos + ChunkFor(dc, width - x_.back()));
        if (!IsCaretStop(text, end)) ++end;
        MeasureRun(dc, text, pos, end);
        const int base = x_.back();
        for (const int w : widths_)
            x_.push_back(base + w);
        pos = end;
    }
    measured_ = true;
}

int TextView::XOf(std::size_t pos) const {
    if (pos <= first_) return 0;
    return x_[std::min(pos - first_, x_.size() - 1)];
}

std::size_t TextView::PositionAt(std::wstring_view text, int x) const {
    // The first edge at or right of x, then whichever of it and the stop before is nearer.
    const auto right = std::lower_bound(x_.begin(), x_.end(), x);
    if (right == x_.end()) return CaretStopAtOrBefore(text, Last());
    const std::size_t after = first_ + static_cast<std::size_t>(right - x_.begin());
    std::size_t stop = CaretStopAtOrBefore(text, after);
    if (stop != after) stop = std::min(NextCaretStop(text, stop), Last());
    if (stop == first_) return stop;
    const std::size_t before = PreviousCaretStop(text, stop);
    if (before < first_) return stop;
    return x - XOf(before) < XOf(stop) - x ? before : stop;
}

std::size_t TextView::StartFitting(HDC dc, std::wstring_view text, std::size_t end, int width) {
    end = CaretStopAtOrBefore(text, end);
    std::size_t start = end;
    int covered = 0; // the width of text[start, end)
    while (start > 0 && covered <= width) {
        std::size_t from = start - std::min(start, ChunkFor(dc, width - covered));
        if (!IsCaretStop(text, from)) --from;
        MeasureRun(dc, text, from, start);
        const int chunk = widths_.empty() ? 0 : widths_.back();
        if (covered + chunk <= width) {
            covered += chunk;
            start = from;
            continue;
        }
        // The widest tail of this chunk that still fits.
        for (std::size_t i = 1; i < widths_.size(); ++i) {
            const std::size_t stop = from + i;
            if (IsCaretStop(text, stop) && covered + chunk - widths_[i - 1] <= width) return stop;
        }
        return start;
    }
    return start;
}

bool TextView::ScrollToShow(HDC dc, std::wstring_view text, std::size_t caret, int width,
                            int slack) {
    const std::size_t before = first_;
    width = std::max(width, 1);
    slack = std::clamp(slack, 0, width / 2);
    caret = CaretStopAtOrBefore(text, caret);
    first_ = std::min(CaretStopAtOrBefore(text, first_), caret);
    if (first_ != before) {
        // Out on the left: the caret lands `slack` pixels in.
        SetFirst(StartFitting(dc, text, caret, slack));
        Ensure(dc, text, width);
        return true;
    }
    Ensure(dc, text, width);
    if (!Shows(caret, width)) {
        // Out on the right: the caret lands `slack` pixels short of the edge, even past the end
        // of the line, so that typing on at the end fills that room before the view moves again.
        SetFirst(StartFitting(dc, text, caret, width - slack));
        Ensure(dc, text, width);
    }
    return first_ != before;
}

} // namespace quillan::win32
