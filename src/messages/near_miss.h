// Lines that were surely meant as "ADDRESS,NUMBER,PATH,TEXT" but do not match it: blanks around
// a field, full-width digits or commas, a field left out. A control refuses such a file at the
// machine, so they are named here instead of being passed over as comments.
#pragma once

#include "quillan/pmc_message.h"

#include <optional>
#include <string_view>

namespace quillan::messages {

// What keeps a line (as UTF-8) that does not match the layout from being a message line;
// nothing when it does not look like one at all.
std::optional<MessageProblemKind> NearMissOf(std::string_view utf8Line);

} // namespace quillan::messages
