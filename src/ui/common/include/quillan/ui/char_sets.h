// What the windows call each character set, and the FANUC row's list of what a control cannot
// show, in those names.
#pragma once

#include "quillan/char_info.h"
#include "quillan/code_tips.h"
#include "quillan/profile.h"

#include <string>
#include <string_view>

namespace quillan::ui {

// "JIS第1水準", "NEC特殊文字", ...
std::string_view CharSetLabel(CharSet set);

// A heading, then one line per character: "① U+2460 8740 (NEC特殊文字)"; "…" when there were
// more. Empty when there are none. Under another profile than jis0208 the heading names it, and
// a character's line ends with its variants that the profile holds: "關 → 関".
std::string FanucMarkTip(const FanucUnshownChars& unshown, const Profile& profile = {});

} // namespace quillan::ui
