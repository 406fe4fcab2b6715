// RadioButton4, the choice that copies nothing, with its caption in red as the design has it. A
// themed radio button draws its caption in the theme's colour whatever WM_CTLCOLORSTATIC says,
// so the window paints this one itself at its custom draw: the theme's glyph and face, and the
// caption through the theme in red. With high contrast on, the caption takes the system's
// colour like every other one.
#pragma once

#include <windows.h>

#include <commctrl.h>

namespace quillan::win32 {

bool HighContrastOn();

COLORREF NoCopyCaptionColour(bool highContrast);

// Paints the button at its NM_CUSTOMDRAW and gives the notification's answer.
LRESULT PaintNoCopyChoice(const NMCUSTOMDRAW& draw);

} // namespace quillan::win32
