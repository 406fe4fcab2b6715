/*
 * Gathers six square PNG resources, 16 to 256 pixels, into one icon.
 */
#include "application_icon.h"

namespace quillan {

QIcon ApplicationIcon() {
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        icon.addFile(QStringLiteral(":/icons/quillan-%1.png").arg(size), QSize(size, size));
    }
    return icon;
}

} // namespace quillan
