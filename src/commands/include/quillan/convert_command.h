// The Convert command: the input box's text through the engine into the three code boxes, then
// the chosen box onto the clipboard.
#pragma once

#include <cstdint>
#include <string>

namespace quillan {

enum class CodeBox { ShiftJis, Jis, Fanuc }; // Edit2, Edit3, Edit4

// The five operations that the command needs of a window.
class ConvertWindow {
public:
    virtual ~ConvertWindow() = default;
    virtual std::string InputBytes() const = 0; // the input box's text in code page 932
    virtual void SetCodeText(CodeBox box, const std::string& text) = 0;
    virtual void SelectAll(CodeBox box) = 0;
    // To the system clipboard, as plain text; false when the clipboard did not take it.
    virtual bool CopySelection(CodeBox box) = 0;
    virtual std::int32_t ClipboardTarget() const = 0; // Flg: 1-3 name a box, anything else none
};

// False when the chosen box could not go onto the clipboard: the clipboard then holds what it
// held before, and the user must be told before pasting it.
bool RunConvertCommand(ConvertWindow& window);

} // namespace quillan
