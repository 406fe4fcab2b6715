// The application object: catches what escapes an event handler and shows it.
#pragma once

#include <QApplication>

namespace quillan {

class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace quillan
