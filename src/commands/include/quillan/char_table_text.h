// The per-character table as text: the cells of each row, as `quillan-codes --table` writes them
// and the windows show them.
#pragma once

#include "quillan/char_info.h"

#include <array>
#include <string>
#include <vector>

namespace quillan {

// char, unicode, sjis, jis, kuten, fanuc, set
inline constexpr std::size_t kCharTableColumns = 7;
using CharTableCells = std::array<std::string, kCharTableColumns>;

// The char cell of a character that does not show as itself (a control character, private use
// such as the user-defined characters) is empty and its number says what it is, as in
// quillan-codes --table: no tab or line break ever stands inside a cell. So is the number of a byte
// without a character, and the row and cell of a code outside rows 1-94.
CharTableCells CharTableRow(const CharInfo& info);

} // namespace quillan
