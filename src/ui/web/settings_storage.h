// The settings file lives in the module's memory, which a page loses when it closes: the
// browser's local storage keeps it between visits, and shares it between the page's tabs.
#pragma once

#include "quillan/ui/settings_store.h"

namespace quillan::web {

// The kept file, where there is one, becomes the settings file before the window reads it.
void RestoreSettingsFile();
// The settings file as it is now into the storage. Throws quillan::Error (kCannotKeepSettings)
// when the storage refuses it (full, or turned off).
void KeepSettingsFile();
// Runs `write` on the settings file as the storage keeps it now, then keeps the result: keys
// that another tab of the page wrote since this one read the file survive this tab's write.
// What `write` throws goes on unkept.
template <typename Write> void UpdateKeptSettings(Write&& write) {
    RestoreSettingsFile();
    write();
    KeepSettingsFile();
}

// The page's settings: each read from the file as the storage keeps it now (another tab may
// have written it since), each write kept there at once (a page may be closed with no event
// that could still write it).
ui::SettingsStore& KeptSettings();

} // namespace quillan::web
