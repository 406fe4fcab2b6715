// --messages: whole message tables, each read twice and converted line by line.
#pragma once

#include "options.h"

#include "quillan/profile.h"

namespace quillan::cli {

// Converts each table of the options ("-" or none: standard input) to standard output, the
// --output file, a file of the same name in --output-dir, or in place; true when no line failed
// or was flagged and every table was read and written. A table that cannot be read is named on
// standard error; throws when writing standard output or replacing a file fails at the end.
// Each message is held against `profile`; with --variants its characters outside the profile
// that have one variant take it first.
bool RunMessages(const Options& options, const Profile& profile, int inFd, int outFd, int errFd);

} // namespace quillan::cli
