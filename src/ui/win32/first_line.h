// The text up to its first line break, for a paste into a one-line box.
#pragma once

#include "quillan/ui/text_lines.h"

#include <string_view>

namespace quillan::win32 {

inline std::wstring_view FirstLine(std::wstring_view text) {
    return ui::FirstLine(text);
}

} // namespace quillan::win32
