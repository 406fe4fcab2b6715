// The code boxes' tooltips as Qt text, over the windows' shared tooltip texts.
#pragma once

#include "quillan/code_tips.h"

#include <QString>
#include <QStringView>

namespace quillan {

// The row's groups, `groupsPerLine` to a line, "…" past `maxGroups` (see WrapCodeRow). A row
// holds ASCII only.
inline QString CodeRowToolTip(QStringView row, int groupsPerLine = 16, int maxGroups = 320) {
    const QByteArray ascii = row.toLatin1();
    return QString::fromStdString(
        WrapCodeRow({ascii.constData(), static_cast<std::size_t>(ascii.size())},
                    static_cast<std::size_t>(groupsPerLine), static_cast<std::size_t>(maxGroups)));
}

} // namespace quillan
