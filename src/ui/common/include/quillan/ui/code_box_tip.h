// What hovering over a code box (Edit2–Edit4) shows, the same in every window: the whole row,
// wrapped, and in the FANUC box the characters a FANUC control cannot show first.
#pragma once

#include <string>
#include <string_view>

namespace quillan::ui {

// The tooltip of a box whose row WrapCodeRow wrapped into `wrappedRow`: `fanucMark`
// (MainFormView::SetFanucMark's tip) and a blank line first where there is a mark.
std::string CodeBoxToolTip(std::string wrappedRow, std::string_view fanucMark);
// The same from the row as a window holds it, in UTF-16.
std::string CodeBoxToolTip(std::u16string_view row, std::string_view fanucMark = {});

} // namespace quillan::ui
