// --messages: whole message tables, each file converted at once.
#pragma once

#include "options.h"

namespace quillan::cli {

// Converts each file of the options (standard input when there is none) to standard output or
// the --output file; true when no line failed or was flagged. Throws on read or write errors.
bool RunMessages(const Options& options, int inFd, int outFd, int errFd);

} // namespace quillan::cli
