// The window's Japanese faces, asked for by family lists so that any Japanese face serves.
#pragma once

#include <QFont>

namespace quillan {

QFont ProportionalJapaneseFont(int pixelSize);
QFont FixedPitchJapaneseFont(int pixelSize);

} // namespace quillan
