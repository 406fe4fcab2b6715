/*
 * Hands the home page and mail addresses to the desktop through QDesktopServices. Each outcome
 * carries the address as it was handed over, and its success means only that the request was
 * passed on.
 */
#include "quillan/shell.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

namespace quillan {

namespace {

OpenOutcome Open(const QString& address) {
    return {QDesktopServices::openUrl(QUrl(address)), address.toStdString()};
}

} // namespace

OpenOutcome OpenHomePage(const std::string& homePageAddress) {
    QString address = QString::fromStdString(homePageAddress);
    if (!address.contains("://")) address.prepend("https://"); // the opener needs a scheme
    return Open(address);
}

OpenOutcome OpenMailLink(const std::string& mailAddress) {
    return Open(QString::fromStdString(mailAddress));
}

} // namespace quillan
