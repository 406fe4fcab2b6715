/*
 * Holds the main window's controls as one constant table in 96-dpi pixels and scales their
 * rectangles to a screen's dpi. Front ends walk the table or look up one control by id, then pass
 * it to ScaledBounds.
 */
#include "quillan/ui/form_layout.h"

#include "quillan/ui/texts.h"

#include <array>
#include <stdexcept>

namespace quillan::ui {

namespace {

using enum ControlKind;
using enum FontKind;

// The count must match the rows: too few would leave zeroed controls at the end.
constexpr std::array<ControlDesign, 14> kControls = {{
    {kLabel1, "Label1", Label, 20, 40, 48, 12, text::kLabel1, FixedPitch, -1},
    {kLabel2, "Label2", Label, 20, 90, 30, 12, text::kLabel2, FixedPitch, -1},
    {kLabel3, "Label3", Label, 20, 140, 60, 12, text::kLabel3, FixedPitch, -1},
    {kEdit1, "Edit1", Edit, 20, 10, 200, 20, {}, Window, 0},
    {kButton1, "Button1", Button, 20, 210, 70, 25, text::kButton1, Window, 1},
    {kButton2, "Button2", Button, 100, 210, 70, 25, text::kButton2, Window, 2},
    {kButton3, "Button3", Button, 180, 210, 70, 25, text::kButton3, Window, 3},
    {kEdit2, "Edit2", Edit, 50, 55, 300, 20, {}, Window, 4},
    {kEdit3, "Edit3", Edit, 50, 105, 300, 20, {}, Window, 5},
    {kEdit4, "Edit4", Edit, 50, 155, 300, 20, {}, Window, 6},
    {kRadioButton1, "RadioButton1", Radio, 30, 58, 17, 17, {}, Window, 7},
    {kRadioButton2, "RadioButton2", Radio, 30, 108, 17, 17, {}, Window, 8},
    {kRadioButton3, "RadioButton3", Radio, 30, 158, 17, 17, {}, Window, 9},
    {kRadioButton4, "RadioButton4", Radio, 30, 184, 320, 17, text::kRadioButton4, RedBold, 10},
}};

} // namespace

std::span<const ControlDesign> FormControls() {
    return kControls;
}

const ControlDesign& ControlById(ControlId id) {
    for (const ControlDesign& control : kControls) {
        if (control.id == id) return control;
    }
    // The result is a reference, so an unknown id has nothing to return.
    throw std::out_of_range("no control of that id");
}

int ScaleToDpi(int pixels, unsigned dpi) {
    // The wide product avoids overflow. Half the divisor is added to the magnitude, since division
    // cuts toward zero: at 120 dpi, 10 gives 1248 / 96 = 13 and -10 gives -13.
    const long long product = static_cast<long long>(pixels) * dpi;
    const long long half = kDesignDpi / 2;
    return static_cast<int>(product >= 0 ? (product + half) / kDesignDpi
                                         : -((-product + half) / kDesignDpi));
}

PixelRect ScaledBounds(const ControlDesign& control, unsigned dpi) {
    const int left = ScaleToDpi(control.left, dpi);
    const int top = ScaleToDpi(control.top, dpi);
    // Width and height are differences of rounded edges, so they can differ by a pixel from a size
    // scaled alone. At 168 dpi, a top of 58 and a height of 17 give edges 102 and 131, thus 29,
    // where 17 by itself would give 30.
    return {left, top, ScaleToDpi(control.left + control.width, dpi) - left,
            ScaleToDpi(control.top + control.height, dpi) - top};
}

} // namespace quillan::ui
