// Where symbolic links lead, for a file replaced through them.
#pragma once

#include <string>

namespace quillan::platform {

// Where the symbolic links at the end of `path` lead, as the system names the file; a link to
// nothing leads to the name it holds, so that the file is made there and the link stays. A path
// that is no link comes back as it is. Throws FileError for a loop of links.
std::string FollowLinks(const std::string& path);

} // namespace quillan::platform
