// Where a tool window opens: beside the main window, not on it.
#pragma once

#include "quillan/ui/geometry.h"

#include <span>

namespace quillan::ui {

// The frame of a tool window `width` x `height` for a main window whose frame is `main`, inside
// `workArea` (all in screen pixels): right of the main window, else below it, else left, else
// above, clear of the other tool windows in `others` (right of or below one of them when the
// places beside the main window are taken); where nothing fits, the place inside the work area
// that covers the main window least.
PixelRect PlaceBeside(const PixelRect& main, int width, int height, const PixelRect& workArea,
                      std::span<const PixelRect> others = {});

} // namespace quillan::ui
