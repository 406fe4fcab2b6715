/*
 * Lays out one described character as the cells of a table row, leaving a cell empty where the
 * character has no such value or cannot be shown.
 */
#include "quillan/char_table_text.h"

#include "quillan/shown_as_itself.h"

namespace quillan {

CharTableCells CharTableRow(const CharInfo& info) {
    const bool hasCodePoint = HasCodePoint(info);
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

} // namespace quillan
