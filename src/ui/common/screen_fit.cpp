/*
 * Decides where a window frame goes so that the user can still take hold of its caption. A frame
 * whose caption is within reach on some work area keeps its position; otherwise it is moved into
 * the area it overlaps most or, where it overlaps none, the closest one.
 */
#include "quillan/ui/screen_fit.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace quillan::ui {

namespace {

bool CaptionCanBeGrabbed(const ScreenRect& frame, const ScreenRect& area) {
    // Negative where the two lie apart. A frame narrower than the grip width must overlap with its
    // whole width.
    const int overlap = std::min(frame.right, area.right) - std::max(frame.left, area.left);
    return frame.top >= area.top && frame.top <= area.bottom - kCaptionGripHeight &&
           overlap >= std::min(kCaptionGripWidth, frame.Width());
}

std::int64_t OverlapArea(const ScreenRect& a, const ScreenRect& b) {
    const std::int64_t width = std::min(a.right, b.right) - std::max(a.left, b.left);
    const std::int64_t height = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    return width > 0 && height > 0 ? width * height : 0;
}

std::int64_t SquaredGap(const ScreenRect& a, const ScreenRect& b) {
    const std::int64_t dx = std::max({0, a.left - b.right, b.left - a.right});
    const std::int64_t dy = std::max({0, a.top - b.bottom, b.top - a.bottom});
    return dx * dx + dy * dy;
}

const ScreenRect& NearestArea(const ScreenRect& frame, std::span<const ScreenRect> areas) {
    // Needs at least one area; FitOnScreen returns early on an empty span.
    const ScreenRect* nearest = &areas.front();
    std::int64_t bestOverlap = -1;
    std::int64_t bestGap = std::numeric_limits<std::int64_t>::max();
    for (const ScreenRect& area : areas) {
        const std::int64_t overlap = OverlapArea(frame, area);
        const std::int64_t gap = SquaredGap(frame, area);
        // The first area always beats the starting -1. After that the gap decides only while
        // nothing overlaps, and on a tie the earlier area stays.
        if (overlap > bestOverlap || (overlap == 0 && bestOverlap == 0 && gap < bestGap)) {
            nearest = &area;
            bestOverlap = overlap;
            bestGap = gap;
        }
    }
    return *nearest;
}

// Into [low, high - size], or at `low` where the size does not fit.
int Clamp(int position, int size, int low, int high) {
    // With low 0 and high 1920, position 1800 and size 400 give 1520; size 2000 gives min(1800,
    // -80) and so 0, which keeps the left or top edge in view.
    return std::max(low, std::min(position, high - size));
}

} // namespace

WindowPoint FitOnScreen(const ScreenRect& frame, std::span<const ScreenRect> workAreas) {
    if (workAreas.empty()) return {frame.left, frame.top};
    for (const ScreenRect& area : workAreas) {
        if (CaptionCanBeGrabbed(frame, area)) return {frame.left, frame.top};
    }
    const ScreenRect& area = NearestArea(frame, workAreas);
    return {Clamp(frame.left, frame.Width(), area.left, area.right),
            Clamp(frame.top, frame.Height(), area.top, area.bottom)};
}

} // namespace quillan::ui
