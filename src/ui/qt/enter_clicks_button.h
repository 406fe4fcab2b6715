// Return and keypad Enter press a focused push button, as Space does. A button that is not a
// dialog's default or auto-default one ignores them otherwise; being neither, it takes no Enter
// away from an edit box.
#pragma once

class QPushButton;

namespace quillan {

void ClickOnEnter(QPushButton* button);

} // namespace quillan
