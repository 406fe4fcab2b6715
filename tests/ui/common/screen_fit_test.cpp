// Where the main window goes when its stored place may lie off every screen.
#include "quillan/ui/screen_fit.h"

#include <gtest/gtest.h>

#include <vector>

namespace quillan::ui {
namespace {

// The main window's frame, about 370 by 300, at (left, top).
ScreenRect FrameAt(int left, int top) {
    return {left, top, left + 370, top + 300};
}

TEST(ScreenFit, AStoredPlaceStaysWhileItsCaptionCanBeGrabbedAndElseMovesIntoTheNearestScreen) {
    // A 1920 x 1080 screen with a task bar of 40 at the bottom, and a second one to its right.
    const ScreenRect main{0, 0, 1920, 1040};
    const ScreenRect right{1920, 0, 3200, 1024};
    const std::vector<ScreenRect> one = {main};
    const std::vector<ScreenRect> two = {main, right};
    struct Case {
        const char* name;
        std::vector<ScreenRect> areas;
        ScreenRect frame;
        WindowPoint expected;
    };
    const Case cases[] = {
        {"inside", one, FrameAt(10, 10), {10, 10}},
        {"partly off to the left, caption still there", one, FrameAt(-300, 10), {-300, 10}},
        {"partly below the task bar", one, FrameAt(100, 900), {100, 900}},
        {"on the second screen", two, FrameAt(2500, 500), {2500, 500}},
        {"across both screens", two, FrameAt(1700, 100), {1700, 100}},
        {"on a second screen that is gone", one, FrameAt(2500, 500), {1550, 500}},
        {"far off to the bottom right", one, FrameAt(30000, 30000), {1550, 740}},
        {"off to the top left", one, FrameAt(-5000, -5000), {0, 0}},
        {"caption above the screen", one, FrameAt(100, -40), {100, 0}},
        {"only a sliver at the left", one, FrameAt(-340, 10), {0, 10}},
        {"caption too near the bottom", one, FrameAt(100, 1030), {100, 740}},
        {"below the second screen, nearer it", two, FrameAt(2500, 1100), {2500, 724}},
        {"left of everything, nearer the main screen", two, FrameAt(-900, 200), {0, 200}},
        {"a screen smaller than the window", {{0, 0, 300, 200}}, FrameAt(500, 500), {0, 0}},
        {"no screens known", {}, FrameAt(30000, 30000), {30000, 30000}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitOnScreen(c.frame, c.areas), c.expected) << c.name;
}

} // namespace
} // namespace quillan::ui
