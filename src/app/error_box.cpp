/*
 * Shows an exception's text in a modal error box and returns once the user closes it.
 */
#include "error_box.h"

#include <QApplication>
#include <QMessageBox>

namespace quillan {

QString MessageWithFullStop(const QString& message) {
    // The empty test must come first: back() needs at least one character.
    if (message.isEmpty() || message.back() <= QLatin1Char('.')) return message;
    return message + QLatin1Char('.');
}

void ShowErrorBox(const std::exception& error) {
    // what() is decoded as UTF-8; with no active window the box has no parent.
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Quillan"),
                    MessageWithFullStop(QString::fromUtf8(error.what())), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setObjectName("ErrorBox");
    box.exec();
}

} // namespace quillan
