// Which reparse points the settings file may be. Symbolic links and junctions send the name
// elsewhere (their tags carry the name-surrogate bit) and are refused, as links are on Linux.
// The others are the file itself under a file system filter: the cloud placeholders of OneDrive
// and other sync clients in a synced Desktop or Documents, deduplicated files.
#pragma once

#include <windows.h>

namespace quillan::platform {

inline bool ReparseTagRedirectsName(DWORD tag) {
    return IsReparseTagNameSurrogate(tag);
}

} // namespace quillan::platform
