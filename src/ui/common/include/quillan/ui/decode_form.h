// The window that turns a code row back into text: what it shows for a row of a kind.
#pragma once

#include "quillan/code_texts.h"

#include <string>
#include <string_view>
#include <vector>

namespace quillan::ui {

// The kinds in the order of their radio buttons: SJIS, JIS, FANUC.
inline constexpr CodeRow kDecodeKinds[] = {CodeRow::ShiftJis, CodeRow::Jis, CodeRow::Fanuc};

struct DecodeShown {
    std::u16string text;               // the characters of the good groups
    std::vector<std::string> problems; // "3 文字目 「7F7F」: このコードの文字はありません"
};

// `row` is the row box's text in UTF-8; columns in the problems count its characters from 1.
DecodeShown DecodeForWindow(CodeRow kind, std::string_view row);

// The problem lines as one text, lines joined by `lineBreak`.
std::string JoinLines(const std::vector<std::string>& lines, std::string_view lineBreak);

} // namespace quillan::ui
