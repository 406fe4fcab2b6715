// What the input box says of the characters that became "?" as they came in: the box keeps no
// character code page 932 lacks, and the user should know which went.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillan::ui {

// "コードページ932にない文字を「?」にしました: 😀 U+1F600、é U+00E9", each character once, ten at
// most and "…" after them; empty when nothing was replaced. A piece that is no character (a lone
// surrogate) is named by its number alone. A character with forms that JIS X 0208 holds names
// them: "压 U+538B (压 → 壓)".
std::string ReplacedNote(const std::vector<std::u16string>& replaced);

// The code point of a replaced piece: a surrogate pair's, or the one unit (a lone surrogate's own).
char32_t CodePointOfPiece(std::u16string_view piece);

} // namespace quillan::ui
