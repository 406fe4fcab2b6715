#include "quillan/char_table_text.h"

#include "quillan/shown_as_itself.h"

namespace quillan {

CharTableCells CharTableRow(const CharInfo& info) {
    // A code point of 0 is U+0000 only for the NUL byte; otherwise the bytes have no character.
    const bool hasCodePoint = info.codePoint != 0 || info.bytes == std::string(1, '\0');
    return {
        hasCodePoint && ShowsAsItself(info.codePoint) ? info.text : "",
        hasCodePoint ? FormatCodePoint(info.codePoint) : "",
        info.sjis,
        info.jis,
        info.kuten ? FormatKuten(*info.kuten) : "",
        info.fanuc,
        std::string(CharSetName(info.set)),
    };
}

std::string CharTableTsv(const std::vector<CharInfo>& chars) {
    std::string tsv = "char\tunicode\tsjis\tjis\tkuten\tfanuc\tset\n";
    for (const CharInfo& info : chars) {
        const CharTableCells cells = CharTableRow(info);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            tsv += cells[i];
            tsv += i + 1 < cells.size() ? '\t' : '\n';
        }
    }
    return tsv;
}

} // namespace quillan
