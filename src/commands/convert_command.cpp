/*
 * Converts the window's input, fills the three code boxes, then copies the box chosen as clipboard
 * target. The boxes are filled first because the copy takes its text from the box's selection.
 */
#include "quillan/convert_command.h"

#include "quillan/code_texts.h"

namespace quillan {

bool RunConvertCommand(ConvertWindow& window) {
    const TCodeTexts codes = ConvertToCodes(window.InputBytes());
    window.SetCodeText(CodeBox::ShiftJis, codes.ShiftJis);
    window.SetCodeText(CodeBox::Jis, codes.Jis);
    window.SetCodeText(CodeBox::Fanuc, codes.Fanuc);

    // Left unset here: the default case returns before it could be read.
    CodeBox box;
    switch (window.ClipboardTarget()) {
    case 1:
        box = CodeBox::ShiftJis;
        break;
    case 2:
        box = CodeBox::Jis;
        break;
    case 3:
        box = CodeBox::Fanuc;
        break;
    default:
        return true; // 0, or a hand-edited value: the clipboard is left alone
    }
    window.SelectAll(box);
    return window.CopySelection(box);
}

} // namespace quillan
