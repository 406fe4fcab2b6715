// The code boxes' tooltips as Qt text, over the windows' shared tooltip texts.
#pragma once

#include "quillan/code_tips.h"

#include <QString>
#include <QStringView>

namespace quillan {

// The row's groups, `groupsPerLine` to a line, "…" past `maxGroups` (see WrapCodeRow), read
// from the box's own text without a copy.
inline QString CodeRowToolTip(QStringView row, int groupsPerLine = 16, int maxGroups = 320) {
    return QString::fromStdString(WrapCodeRow(
        {reinterpret_cast<const char16_t*>(row.utf16()), static_cast<std::size_t>(row.size())},
        static_cast<std::size_t>(groupsPerLine), static_cast<std::size_t>(maxGroups)));
}

} // namespace quillan
