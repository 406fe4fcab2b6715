// How characters of the input are printed inside messages on a terminal.
#pragma once

#include "quillan/shown_as_itself.h"

#include <string>
#include <string_view>

namespace quillan::cli {

using quillan::ShowsAsItself;

// Appends a piece of input between double quotes, each character that does not show as itself
// as <U+XXXX> and each byte that is not UTF-8 as <XX>: "82<U+200B>A0".
void AppendQuoted(std::string& message, std::string_view utf8);

} // namespace quillan::cli
