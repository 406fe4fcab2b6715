// The characters of a code page 932 text, described a piece at a time so that a line of hundreds
// of megabytes needs little memory.
#pragma once

#include "quillan/char_info.h"

#include <functional>
#include <string_view>

namespace quillan::cli {

// Calls `each` for every character, in order, with offsets into the whole text. A lead byte at
// the very end has no character, as in the code rows.
void ForEachCharacter(std::string_view cp932, const std::function<void(const CharInfo&)>& each);

} // namespace quillan::cli
