/*
 * Wraps Qt's event delivery in a try block: an exception from a handler is shown and notify
 * returns false.
 */
#include "application.h"

#include "quillan/error.h"

namespace quillan {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowCurrentException(); // then the program goes on
        return false;
    }
}

} // namespace quillan
