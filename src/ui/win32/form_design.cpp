/*
 * Holds the form's controls as a fixed table in design pixels and scales their places to a
 * window's dpi. Callers walk the table or look up one control by id, then pass its row to
 * ScaledBounds.
 */
#include "form_design.h"

#include <array>
#include <stdexcept>

namespace quillan::win32 {

namespace {

using enum ControlKind;
using enum FontKind;

// Has static storage, so the span and references handed out stay valid throughout. The size must
// match the rows: one too many won't compile, one too few leaves a zeroed row.
constexpr std::array<ControlDesign, 14> kControls = {{
    {kLabel1, L"Label1", Label, 20, 40, 48, 12, L"ｼﾌﾄJIS  ", FixedPitch, -1},
    {kLabel2, L"Label2", Label, 20, 90, 30, 12, L"JIS  ", FixedPitch, -1},
    {kLabel3, L"Label3", Label, 20, 140, 60, 12, L"ﾌｧﾅｯｸｺｰﾄﾞ ", FixedPitch, -1},
    {kEdit1, L"Edit1", Edit, 20, 10, 200, 20, nullptr, Window, 0},
    {kButton1, L"Button1", Button, 20, 210, 70, 25, L"変換", Window, 1},
    {kButton2, L"Button2", Button, 100, 210, 70, 25, L"クリアー", Window, 2},
    {kButton3, L"Button3", Button, 180, 210, 70, 25, L"終了", Window, 3},
    {kEdit2, L"Edit2", Edit, 50, 55, 300, 20, nullptr, Window, 4},
    {kEdit3, L"Edit3", Edit, 50, 105, 300, 20, nullptr, Window, 5},
    {kEdit4, L"Edit4", Edit, 50, 155, 300, 20, nullptr, Window, 6},
    {kRadioButton1, L"RadioButton1", Radio, 30, 58, 17, 17, nullptr, Window, 7},
    {kRadioButton2, L"RadioButton2", Radio, 30, 108, 17, 17, nullptr, Window, 8},
    {kRadioButton3, L"RadioButton3", Radio, 30, 158, 17, 17, nullptr, Window, 9},
    {kRadioButton4, L"RadioButton4", Radio, 30, 184, 320, 17, L"変換後ｸﾘｯﾌﾟﾎﾞｰﾄﾞに移動無し　　",
     RedBold, 10},
}};

} // namespace

std::span<const ControlDesign> FormControls() {
    return kControls;
}

// An unknown id throws, so the reference returned is a real row.
const ControlDesign& ControlById(ControlId id) {
    for (const ControlDesign& control : kControls) {
        if (control.id == id) return control;
    }
    throw std::out_of_range("no control of that id");
}

// Rounds to the nearest pixel, halves away from zero. Division truncates towards zero, so
// negatives are negated, rounded and negated back, and the wider type keeps the product from
// overflowing.
int ScaleToDpi(int pixels, unsigned dpi) {
    const long long product = static_cast<long long>(pixels) * dpi;
    const long long half = kDesignDpi / 2;
    return static_cast<int>(product >= 0 ? (product + half) / kDesignDpi
                                         : -((-product + half) / kDesignDpi));
}

// Scales the edges and subtracts, so controls that share an edge in the design still do. At a
// factor of 1.25, left 2 and width 2 give edges 3 and 5, so a width of 2; the width scaled alone
// would be 3.
PixelRect ScaledBounds(const ControlDesign& control, unsigned dpi) {
    const int left = ScaleToDpi(control.left, dpi);
    const int top = ScaleToDpi(control.top, dpi);
    return {left, top, ScaleToDpi(control.left + control.width, dpi) - left,
            ScaleToDpi(control.top + control.height, dpi) - top};
}

} // namespace quillan::win32
