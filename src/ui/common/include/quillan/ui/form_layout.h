// The main window's design: its client size, each control's place, caption, font and tab
// order, all in pixels at 96 dpi, and their scaling to a screen's dpi. Every front end lays its
// window out from this one table.
#pragma once

#include "quillan/ui/geometry.h"

#include <span>
#include <string_view>

namespace quillan::ui {

inline constexpr int kDesignDpi = 96;
inline constexpr int kClientWidth = 362; // below the menu bar
inline constexpr int kClientHeight = 247;
inline constexpr int kFontHeight = -12; // character height without internal leading
inline constexpr int kFontPixels = 12;
// Where the window stands until the settings say otherwise.
inline constexpr int kDesignLeft = 295;
inline constexpr int kDesignTop = 151;
// The faces the design names; a system without them takes a proportional and a fixed-pitch
// Japanese face of its own.
inline constexpr std::string_view kWindowFace = "ＭＳ Ｐゴシック";
inline constexpr std::string_view kFixedPitchFace = "ＭＳ ゴシック";

enum class ControlKind { Edit, Button, Label, Radio };
enum class FontKind { Window, FixedPitch, RedBold };

// Control ids start above IDOK and IDCANCEL, which dialog keys send on Windows.
enum ControlId : int {
    kLabel1 = 100,
    kLabel2,
    kLabel3,
    kEdit1,
    kButton1,
    kButton2,
    kButton3,
    kEdit2,
    kEdit3,
    kEdit4,
    kRadioButton1,
    kRadioButton2,
    kRadioButton3,
    kRadioButton4,
};

struct ControlDesign {
    ControlId id;
    std::string_view name;
    ControlKind kind;
    int left, top, width, height;
    std::string_view caption; // UTF-8; empty where none is set
    FontKind font;
    int tabOrder; // -1: no tab stop
};

// Every control in creation order, which is the order of Tab: the labels first, outside the tab
// order, then Edit1 to RadioButton4 by their tab order.
std::span<const ControlDesign> FormControls();
const ControlDesign& ControlById(ControlId id);

// A 96-dpi length at `dpi`, rounded to the nearest pixel (halves away from zero), as Windows'
// MulDiv scales.
int ScaleToDpi(int pixels, unsigned dpi);

// A control's client rectangle at `dpi`. Edges are scaled, not sizes, so that neighbours that
// touch at 96 dpi touch at every dpi.
PixelRect ScaledBounds(const ControlDesign& control, unsigned dpi);

} // namespace quillan::ui
