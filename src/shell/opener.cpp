#include "quillan/shell.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

namespace quillan {

void OpenHomePage(const std::string& homePageAddress) {
    QString address = QString::fromStdString(homePageAddress);
    if (!address.contains("://")) address.prepend("https://"); // the opener needs a scheme
    QDesktopServices::openUrl(QUrl(address));
}

void OpenMailLink(const std::string& mailAddress) {
    QDesktopServices::openUrl(QUrl(QString::fromStdString(mailAddress)));
}

} // namespace quillan
