// Kana followed by a combining voiced or semi-voiced sound mark (U+3099, U+309A), as macOS file
// names and some PDFs give ガ: the one character that code page 932 holds for the pair. Only
// these pairs are composed; no other normalisation is made, since NFC would turn compatibility
// ideographs that code page 932 holds as they are (U+F929 朗, FAE0) into other characters.
#pragma once

namespace quillan {

constexpr bool IsKanaMark(char32_t c) {
    return c == 0x3099 || c == 0x309A;
}

// The composed character where Unicode composes the pair and code page 932 holds the result;
// 0 otherwise.
char16_t ComposeKanaMark(char32_t kana, char32_t mark);

} // namespace quillan
