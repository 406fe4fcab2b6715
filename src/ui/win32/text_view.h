// The part of a long line that a one-line box shows: the first character in view and the x of
// each character up to the right edge, measured with the box's font. Only characters near the
// view are ever measured, a screenful at a time, so a line of millions of characters costs what
// a short one does.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace quillan::win32 {

class TextView {
public:
    std::size_t First() const { return first_; }
    // Puts `first` at the left edge; the next Ensure measures again.
    void SetFirst(std::size_t first);
    // The text, the font or the width changed: measure again on the next Ensure.
    void Invalidate() { measured_ = false; }

    // Measures from First() until `width` pixels are covered or the text ends, unless that is
    // done already. `dc` has the font selected.
    void Ensure(HDC dc, std::wstring_view text, int width);

    // After Ensure: the last position whose x is known, and that x from the view's left edge.
    std::size_t Last() const { return first_ + x_.size() - 1; }
    bool Shows(std::size_t pos, int width) const {
        return measured_ && pos >= first_ && pos <= Last() && XOf(pos) <= width;
    }
    // Positions left of the view are at 0, right of what was measured at the last known x.
    int XOf(std::size_t pos) const;
    // The caret stop nearest `x`, within what was measured.
    std::size_t PositionAt(std::wstring_view text, int x) const;

    // Scrolls as little as keeps `caret` in view, and then by `slack` pixels more on the side it
    // went out, so that typing on does not scroll at every character; as in the system's box,
    // the room past the end of the line may stay empty. True when First() changed.
    bool ScrollToShow(HDC dc, std::wstring_view text, std::size_t caret, int width, int slack);

    // Characters measured since the view was made.
    std::uint64_t MeasuredCharacters() const { return measuredCharacters_; }

private:
    // Widths of text[start, end): widths_[i] is the width of text[start, start + i + 1).
    void MeasureRun(HDC dc, std::wstring_view text, std::size_t start, std::size_t end);
    // How many characters are likely to cover `pixels`.
    std::size_t ChunkFor(HDC dc, int pixels) const;
    // The first caret stop from which text[stop, end) is at most `width` wide.
    std::size_t StartFitting(HDC dc, std::wstring_view text, std::size_t end, int width);

    std::size_t first_ = 0;
    bool measured_ = false;
    std::vector<int> x_{0}; // x_[i]: the left edge of character first_ + i
    std::vector<int> widths_;
    std::uint64_t measuredCharacters_ = 0;
};

} // namespace quillan::win32
