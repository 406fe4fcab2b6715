#include "quillan/ui/tool_window_place.h"

#include <algorithm>
#include <array>

namespace quillan::ui {

namespace {

constexpr int kGap = 4; // between the two frames

long long Overlap(const PixelRect& a, const PixelRect& b) {
    const long long width = std::min(a.left + a.width, b.left + b.width) - std::max(a.left, b.left);
    const long long height = std::min(a.top + a.height, b.top + b.height) - std::max(a.top, b.top);
    return width > 0 && height > 0 ? width * height : 0;
}

// `start` moved the least along one axis to lie within [low, high) where it can.
int Clamp(int start, int length, int low, int high) {
    return std::max(low, std::min(start, high - length));
}

bool Inside(const PixelRect& r, const PixelRect& area) {
    return r.left >= area.left && r.top >= area.top && r.left + r.width <= area.left + area.width &&
           r.top + r.height <= area.top + area.height;
}

} // namespace

PixelRect PlaceBeside(const PixelRect& main, int width, int height, const PixelRect& workArea,
                      std::span<const PixelRect> others) {
    const int areaRight = workArea.left + workArea.width;
    const int areaBottom = workArea.top + workArea.height;
    const int top = Clamp(main.top, height, workArea.top, areaBottom);
    const int left = Clamp(main.left, width, workArea.left, areaRight);
    const std::array<PixelRect, 4> sides = {{
        {main.left + main.width + kGap, top, width, height},  // right
        {left, main.top + main.height + kGap, width, height}, // below
        {main.left - kGap - width, top, width, height},       // left
        {left, main.top - kGap - height, width, height},      // above
    }};
    const auto clear = [&](const PixelRect& place) {
        if (!Inside(place, workArea) || Overlap(place, main) > 0) return false;
        for (const PixelRect& other : others) {
            if (Overlap(place, other) > 0) return false;
        }
        return true;
    };
    for (const PixelRect& side : sides) {
        if (clear(side)) return side;
    }
    for (const PixelRect& other : others) {
        const PixelRect next[] = {
            {other.left + other.width + kGap, other.top, width, height},  // right of it
            {other.left, other.top + other.height + kGap, width, height}, // below it
        };
        for (const PixelRect& place : next) {
            if (clear(place)) return place;
        }
    }
    // Beside the main window but over another tool window beats covering the main window.
    for (const PixelRect& side : sides) {
        if (Inside(side, workArea) && Overlap(side, main) == 0) return side;
    }
    // Nothing fits beside it: each side pushed into the work area, and its corners; the one that
    // covers the main window least.
    const int farLeft = Clamp(areaRight, width, workArea.left, areaRight);
    const int farTop = Clamp(areaBottom, height, workArea.top, areaBottom);
    const std::array<PixelRect, 8> candidates = {{
        sides[0],
        sides[1],
        sides[2],
        sides[3],
        {workArea.left, workArea.top, width, height},
        {farLeft, workArea.top, width, height},
        {workArea.left, farTop, width, height},
        {farLeft, farTop, width, height},
    }};
    PixelRect best{};
    long long bestOverlap = -1;
    for (const PixelRect& side : candidates) {
        const PixelRect inside{Clamp(side.left, width, workArea.left, areaRight),
                               Clamp(side.top, height, workArea.top, areaBottom), width, height};
        const long long overlap = Overlap(inside, main);
        if (bestOverlap < 0 || overlap < bestOverlap) {
            best = inside;
            bestOverlap = overlap;
        }
    }
    return best;
}

} // namespace quillan::ui
