// Why the settings file cannot be read or written, as the message after its path says it.
#pragma once

#include "quillan/platform.h"

#include <string>

namespace quillan {

// " (<reason>)", or nothing where the system gave no reason worth a user's reading.
std::string FileProblemSuffix(platform::FileProblem problem);

} // namespace quillan
