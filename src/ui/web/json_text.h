// JSON for the page's script, written by hand: a few shapes, no library.
#pragma once

#include <string>
#include <string_view>

namespace quillan::web {

// `text` (UTF-8) as a JSON string, quotes included.
void AppendJsonString(std::string& out, std::string_view text);
std::string JsonString(std::string_view text);

} // namespace quillan::web
