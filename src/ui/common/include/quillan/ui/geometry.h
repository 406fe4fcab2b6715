// The windows' points and rectangles, in pixels.
#pragma once

namespace quillan::ui {

// A window's top-left corner on the screen.
struct WindowPoint {
    int left;
    int top;

    friend bool operator==(const WindowPoint&, const WindowPoint&) = default;
};

// A rectangle by its corner and size: a control in its window, a window on the screen.
struct PixelRect {
    int left, top, width, height;

    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// A rectangle by its edges, right and bottom just outside: a monitor's work area.
struct ScreenRect {
    int left;
    int top;
    int right;
    int bottom;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

} // namespace quillan::ui
