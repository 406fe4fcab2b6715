// What the input box keeps of text that comes in, typed, pasted, dropped or set: up to its first
// line break (a spreadsheet cell comes with a trailing CR LF, and a one-line box on Windows keeps
// a paste so), each character that code page 932 lacks as "?", and a note of which went, with
// what could stand in their place.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quillan::ui {

struct IncomingText {
    std::u16string text;
    std::size_t caret; // where `caret` of the text that came in moved to
    bool changed;      // false: the text came in as it is
    std::string note;  // ReplacedNote of what became "?"; empty when nothing did
    // `text` with each "?" whose character has exactly one variant in JIS X 0208 as that variant
    // (压 → 壓), as the note offers it; empty when no "?" has one.
    std::u16string withVariants;
    std::string variantsPut; // "压 → 壓、过 → 過": what withVariants put in
};

IncomingText FitIncomingText(std::u16string_view text, std::size_t caret);

// The box's text `after`, which one insertion of `fitted` into the box's text `before` made, with
// fitted.withVariants in place of fitted.text; nullopt when `after` is not such a text (the box
// changed since), or when the insertion could have been at more than one place with different
// outcomes: the "?" to replace must be the ones that came in.
std::optional<std::u16string> PutVariantsIn(std::u16string_view before, std::u16string_view after,
                                            const IncomingText& fitted);

} // namespace quillan::ui
