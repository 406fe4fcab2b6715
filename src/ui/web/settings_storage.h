// The settings file lives in the module's memory, which a page loses when it closes: the
// browser's local storage keeps it between visits.
#pragma once

namespace quillan::web {

// The kept file, where there is one, becomes the settings file before the window reads it.
void RestoreSettingsFile();
// The settings file as it is now goes into the storage; a storage that refuses (full, or
// turned off) is not an error: the page then starts with the defaults next time.
void KeepSettingsFile();

} // namespace quillan::web
