/*
 * Builds a one-line note that names the characters that were replaced, each once and in order of
 * first appearance, with its code point and any suggested forms. An empty result means that
 * nothing was replaced.
 */
#include "quillan/ui/replaced_note.h"

#include "quillan/char_info.h"
#include "quillan/ui/texts.h"
#include "quillan/utf8.h"
#include "quillan/variant_text.h"
#include "quillan/variants.h"

#include <algorithm>

namespace quillan::ui {

namespace {

constexpr std::size_t kMostNamed = 10;

} // namespace

char32_t CodePointOfPiece(std::u16string_view piece) {
    // A surrogate pair is joined: D83D DE00 gives 10000 + (3D << 10) + 200 = 1F600, all in hex.
    // Any other piece gives its first unit, so a lone surrogate comes back as itself.
    if (piece.size() == 2 && piece[0] >= 0xD800 && piece[0] < 0xDC00 && piece[1] >= 0xDC00 &&
        piece[1] < 0xE000)
        return 0x10000 + ((char32_t{piece[0]} - 0xD800) << 10) + (piece[1] - 0xDC00);
    return piece.empty() ? 0 : piece[0];
}

std::string ReplacedNote(const std::vector<std::u16string>& replaced) {
    std::vector<char32_t> named;
    bool more = false;
    for (const std::u16string& piece : replaced) {
        const char32_t c = CodePointOfPiece(piece);
        if (std::find(named.begin(), named.end(), c) != named.end()) continue;
        // Tested after the duplicate check, so only an eleventh different character sets `more`,
        // not a repeat of the first ten.
        if (named.size() == kMostNamed) {
            more = true;
            break;
        }
        named.push_back(c);
    }
    if (named.empty()) return {};
    std::string note(text::kReplacedNote);
    for (std::size_t i = 0; i < named.size(); ++i) {
        note += i == 0 ? std::string(" ") : std::string(text::kListSeparator);
        // A lone surrogate has no valid UTF-8 form, so only its code point is written.
        const bool surrogate = named[i] >= 0xD800 && named[i] < 0xE000;
        if (!surrogate) {
            AppendUtf8(note, named[i]);
            note += ' ';
        }
        note += FormatCodePoint(named[i]);
        // The forms of a Chinese character that the box and a FANUC control take: 压 → 壓.
        const std::string suggestions = DescribeSuggestions(named[i], SuggestFor(named[i], {}));
        if (!suggestions.empty()) note += " (" + suggestions + ")";
    }
    if (more) note += text::kMore;
    return note;
}

} // namespace quillan::ui
