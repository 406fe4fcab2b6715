/*
 * Joins the FANUC mark and the wrapped row into one tooltip, with the blank line between them only
 * when both are there.
 */
#include "quillan/ui/code_box_tip.h"

#include "quillan/code_tips.h"

namespace quillan::ui {

std::string CodeBoxToolTip(std::string wrappedRow, std::string_view fanucMark) {
    if (fanucMark.empty()) return wrappedRow;
    if (wrappedRow.empty()) return std::string(fanucMark);
    return std::string(fanucMark) + "\n\n" + wrappedRow;
}

std::string CodeBoxToolTip(std::u16string_view row, std::string_view fanucMark) {
    return CodeBoxToolTip(WrapCodeRow(row), fanucMark);
}

} // namespace quillan::ui
