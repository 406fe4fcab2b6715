// Tool windows open beside the main window, inside the work area.
#include "quillan/ui/tool_window_place.h"

#include <gtest/gtest.h>

#include <array>

namespace quillan::ui {
namespace {

TEST(PlaceBeside, TakesTheFirstSideThatFitsElseCoversTheLeast) {
    const PixelRect screen{0, 0, 1280, 1024};
    struct Case {
        const char* name;
        PixelRect main;
        int width, height;
        PixelRect area;
        PixelRect placed;
    };
    const Case cases[] = {
        {"right", {10, 10, 370, 290}, 520, 360, screen, {384, 10, 520, 360}},
        {"right, pushed up from the bottom",
         {10, 900, 370, 100},
         520,
         360,
         screen,
         {384, 664, 520, 360}},
        {"below, where the right is short",
         {700, 10, 370, 290},
         600,
         360,
         screen,
         {680, 304, 600, 360}},
        {"left", {700, 600, 370, 290}, 600, 500, screen, {96, 524, 600, 500}},
        {"above", {300, 700, 700, 290}, 400, 500, {0, 0, 1100, 1024}, {300, 196, 400, 500}},
        // A work area that starts elsewhere: a task bar on the left, a second monitor.
        {"work area offset",
         {1400, 100, 370, 290},
         520,
         360,
         {1280, 40, 1920, 1040},
         {1774, 100, 520, 360}},
        // Nothing fits beside it: inside the work area, covering the main window least.
        {"too small a screen", {0, 0, 800, 600}, 500, 400, {0, 0, 1024, 768}, {524, 368, 500, 400}},
    };
    for (const Case& c : cases) {
        const PixelRect placed = PlaceBeside(c.main, c.width, c.height, c.area);
        EXPECT_EQ(placed, c.placed) << c.name << ": " << placed.left << "," << placed.top;
    }
}

// The second tool window keeps clear of the first: beside the main window where that is free,
// else beside the first.
TEST(PlaceBeside, KeepsClearOfTheOtherToolWindow) {
    const PixelRect screen{0, 0, 1280, 1024};
    const PixelRect low{10, 600, 370, 290};
    EXPECT_EQ(PlaceBeside(low, 300, 300, screen, std::array{PixelRect{384, 534, 560, 380}}),
              (PixelRect{10, 296, 300, 300}))
        << "above the main window";
    // Right of and below the main window are taken or cut off: below the first.
    const PixelRect main{10, 10, 370, 290};
    EXPECT_EQ(PlaceBeside(main, 480, 300, screen, std::array{PixelRect{384, 10, 560, 380}}),
              (PixelRect{384, 394, 480, 300}));
    // Nowhere clear of both: beside the main window, over the first.
    EXPECT_EQ(PlaceBeside(main, 900, 700, screen, std::array{PixelRect{384, 10, 890, 1000}}),
              (PixelRect{10, 304, 900, 700}));
}

} // namespace
} // namespace quillan::ui
