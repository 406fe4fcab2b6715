// Quillan's entry point: one copy per executable name, the main window, the event loop.
#include "application.h"
#include "application_icon.h"
#include "error_box.h"
#include "front_request.h"
#include "instance_guard.h"
#include "main_window.h"
#include "qt_translation.h"

#include "quillan/error.h"
#include "quillan/metadata.h"

#include <memory>
#include <string>

int main(int argc, char** argv) {
    // The guard comes first, so that a second copy leaves before it shows anything; it asks
    // the running copy to show itself instead.
    const std::string guardFolder = quillan::RuntimeDirectory();
    const std::string guardName = quillan::GuardName(argv[0]);
    const quillan::InstanceGuard guard(guardFolder, guardName);
    const std::string frontRequests = quillan::FrontRequestPath(guardFolder, guardName);
    if (guard.AnotherCopyRuns()) {
        quillan::RequestFront(frontRequests);
        return 0;
    }

    // Qt takes its own arguments (-platform and the like); the program reads none.
    quillan::Application app(argc, argv);
    QApplication::setApplicationName("Quillan");
    QApplication::setApplicationVersion(quillan::metadata::kVersion);
    QGuiApplication::setDesktopFileName(quillan::metadata::kAppId);
    QApplication::setWindowIcon(quillan::ApplicationIcon());
    quillan::InstallQtTranslation(app); // without it Qt's texts stay English
    quillan::SetExceptionDisplay(quillan::ShowErrorBox);

    std::unique_ptr<quillan::TForm1> form;
    try {
        form = std::make_unique<quillan::TForm1>();
        form->show();
        const quillan::FrontRequestListener listener(frontRequests,
                                                     [&form] { quillan::BringToFront(*form); });
        QApplication::exec();
    } catch (...) {
        quillan::ShowCurrentException();
    }
    return 0;
}
