// Where the main window goes at start-up when its stored place may lie off every screen: a
// second monitor that is gone, a smaller screen, a changed layout. Each front end gathers its
// monitors' work areas and asks here before it moves the window.
#pragma once

#include "quillan/ui/geometry.h"

#include <span>

namespace quillan::ui {

// What of the frame's top edge must lie in a work area for the stored place to stay: enough of
// the caption to take it with the mouse.
inline constexpr int kCaptionGripWidth = 48;
inline constexpr int kCaptionGripHeight = 16;

// The frame's top-left corner to use for `frame`, the window's frame at its stored place, among
// `workAreas` (the monitors' areas without task bars). The stored place stays while the caption
// can be grabbed in a work area; else the frame moves into the work area nearest to it (the one
// it overlaps most, or, overlapping none, the closest) as far as needed to lie wholly inside,
// its top-left corner first where it is larger. Without work areas, the place stays.
WindowPoint FitOnScreen(const ScreenRect& frame, std::span<const ScreenRect> workAreas);

} // namespace quillan::ui
