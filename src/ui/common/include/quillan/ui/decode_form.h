// The window that turns a code row back into text: what it shows for a row of a kind.
#pragma once

#include "quillan/code_texts.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillan::ui {

// The kinds in the order of their radio buttons: SJIS, JIS, FANUC.
inline constexpr CodeRow kDecodeKinds[] = {CodeRow::ShiftJis, CodeRow::Jis, CodeRow::Fanuc};

struct DecodeShown {
    // The characters of the good groups, 〓 where a group could not be read, and each control
    // character as its visible symbol (␀, ␉, ␍ …), so that none cuts the text or hides.
    std::u16string text;
    std::vector<std::string> problems; // "3 文字目 「7F7F」: このコードの文字はありません"
    // Another kind that reads the row without a problem, where this one has problems.
    std::optional<CodeRow> cleanAs;
};

// The kind the window starts on: the row the main window copies (Flg), SJIS when none.
CodeRow DecodeKindForFlg(std::int32_t flg);
std::string_view DecodeKindName(CodeRow kind);
// What the window says of DecodeShown::cleanAs, and the caption of the button that takes it.
std::string CleanAsMessage(CodeRow kind);
std::string CleanAsButton(CodeRow kind);

// `row` is the row box's text in UTF-8; columns in the problems count its characters from 1.
DecodeShown DecodeForWindow(CodeRow kind, std::string_view row);

// The problem lines as one text, lines joined by `lineBreak`.
std::string JoinLines(const std::vector<std::string>& lines, std::string_view lineBreak);

} // namespace quillan::ui
