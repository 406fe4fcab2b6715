// What the input box keeps of text that comes in, typed, pasted, dropped or set: up to its first
// line break (a spreadsheet cell comes with a trailing CR LF, and a one-line box on Windows keeps
// a paste so), each character that code page 932 lacks as "?", and a note of which went.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quillan::ui {

struct IncomingText {
    std::u16string text;
    std::size_t caret; // where `caret` of the text that came in moved to
    bool changed;      // false: the text came in as it is
    std::string note;  // ReplacedNote of what became "?"; empty when nothing did
};

IncomingText FitIncomingText(std::u16string_view text, std::size_t caret);

} // namespace quillan::ui
