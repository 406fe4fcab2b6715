// How many terminal columns a character takes, for aligned tables.
#pragma once

namespace quillan::cli {

// 2 for East Asian wide and full-width characters (kanji, kana, full-width forms), 1 for the
// rest. Ambiguous characters (①, α, ─) count 1, as most terminals show them.
int DisplayWidth(char32_t codePoint);

} // namespace quillan::cli
