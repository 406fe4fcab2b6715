/*
 * Shows an exception's text in a modal box, passing it through UTF-8 to share the full-stop rule
 * for std::string.
 */
#include "error_box.h"

#include "quillan/error.h"

#include <QApplication>
#include <QMessageBox>

namespace quillan {

QString MessageWithFullStop(const QString& message) {
    return QString::fromStdString(quillan::MessageWithFullStop(message.toStdString()));
}

void ShowErrorBox(const std::exception& error) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Quillan"),
                    MessageWithFullStop(QString::fromUtf8(error.what())), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setObjectName("ErrorBox");
    // Runs a nested event loop, so other events still arrive meanwhile.
    box.exec();
}

} // namespace quillan
