// The window's design scaled to other dpi values: every control stays inside the client area
// and clear of its neighbours, and Tab follows the design's tab order.
#include "quillan/ui/form_layout.h"

#include <gtest/gtest.h>

namespace quillan::ui {
namespace {

TEST(ScaleToDpi, RoundsToTheNearestPixelAsMulDivDoes) {
    struct Case {
        int pixels;
        unsigned dpi;
        int scaled;
    };
    const Case cases[] = {
        {362, 96, 362}, {362, 192, 724}, {17, 144, 26},                  // 25.5 rounds up
        {7, 120, 9},    {2, 120, 3},     {1, 120, 1},                    // 8.75, 2.5, 1.25
        {-12, 96, -12}, {-12, 120, -15}, {-12, 144, -18}, {-5, 144, -8}, // halves away from 0
        {0, 288, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScaleToDpi(c.pixels, c.dpi), c.scaled) << c.pixels << " at " << c.dpi;
    }
}

bool Overlap(const PixelRect& a, const PixelRect& b) {
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
}

TEST(ScaledBounds, ControlsStayInsideTheClientAreaAndApartAtEveryDpi) {
    for (const unsigned dpi : {96u, 120u, 144u, 168u, 192u, 240u, 288u, 384u}) {
        const int clientWidth = ScaleToDpi(kClientWidth, dpi);
        const int clientHeight = ScaleToDpi(kClientHeight, dpi);
        const auto controls = FormControls();
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const PixelRect bounds = ScaledBounds(controls[i], dpi);
            SCOPED_TRACE(testing::Message() << "dpi " << dpi << ", control " << i);
            EXPECT_GE(bounds.left, 0);
            EXPECT_GE(bounds.top, 0);
            EXPECT_LE(bounds.left + bounds.width, clientWidth);
            EXPECT_LE(bounds.top + bounds.height, clientHeight);
            // No control is lost to rounding: each keeps its size within a pixel.
            EXPECT_NEAR(bounds.width, controls[i].width * dpi / 96.0, 1.0);
            EXPECT_NEAR(bounds.height, controls[i].height * dpi / 96.0, 1.0);
            for (std::size_t j = i + 1; j < controls.size(); ++j) {
                EXPECT_FALSE(Overlap(bounds, ScaledBounds(controls[j], dpi))) << "with " << j;
            }
        }
    }
}

TEST(ScaledBounds, AtTheDesignDpiAreTheDesignsPixels) {
    const ControlDesign& radio = ControlById(kRadioButton4);
    EXPECT_EQ(ScaledBounds(radio, 96), (PixelRect{30, 184, 320, 17}));
    EXPECT_EQ(ScaledBounds(radio, 192), (PixelRect{60, 368, 640, 34}));
}

TEST(FormControls, AreCreatedInTabOrderWithTheLabelsFirst) {
    // Windows moves the focus with Tab in the order in which the controls were created.
    int expected = -1;
    bool labels = true;
    for (const ControlDesign& control : FormControls()) {
        if (control.kind == ControlKind::Label) {
            EXPECT_TRUE(labels) << "a label after the tab stops";
            EXPECT_EQ(control.tabOrder, -1);
            continue;
        }
        labels = false;
        EXPECT_EQ(control.tabOrder, ++expected);
    }
    EXPECT_EQ(expected, 10);
}

} // namespace
} // namespace quillan::ui
