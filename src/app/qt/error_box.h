// The message box that shows an exception escaped from an event handler.
#pragma once

#include <QString>

#include <exception>

class QWidget;

namespace quillan {

// The message as shown: a full stop is added when the text is not empty and its last character
// sorts after "." (so "書き込めません" gets one, "Done." and "Stop!" do not).
QString MessageWithFullStop(const QString& message);

// A stop icon, the application title "Quillan" as caption, one OK button.
void ShowErrorBox(const std::exception& error);

} // namespace quillan
