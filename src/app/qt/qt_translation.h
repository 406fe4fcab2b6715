// Qt's own texts (the edit boxes' context menus, the standard buttons) in Japanese, as the rest
// of the window is, whatever the user's locale.
#pragma once

class QCoreApplication;

namespace quillan {

// Loads Qt's Japanese translation from Qt's translations folder into `app`; false, and Qt's
// English texts stay, where it is not installed.
bool InstallQtTranslation(QCoreApplication& app);

} // namespace quillan
