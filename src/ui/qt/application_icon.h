// The program's icon, from the images built into the program.
#pragma once

#include <QIcon>

namespace quillan {

QIcon ApplicationIcon();

} // namespace quillan
