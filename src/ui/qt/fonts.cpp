/*
 * Builds both fonts from ordered family lists: Qt takes the first installed family, and the style
 * hint guides the choice when none is.
 */
#include "fonts.h"

#include <QStringList>

namespace quillan {

namespace {

QFont FontFrom(const QStringList& families, QFont::StyleHint hint, int pixelSize) {
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(hint);
    font.setPixelSize(pixelSize); // character height without internal leading
    return font;
}

} // namespace

QFont ProportionalJapaneseFont(int pixelSize) {
    // IPAGothic is fixed-pitch, yet a Japanese face of the wrong pitch still comes before the
    // generic family.
    return FontFrom({"IPAPGothic", "IPAexGothic", "Noto Sans CJK JP", "Source Han Sans JP",
                     "TakaoPGothic", "VL PGothic", "IPAGothic", "Sans Serif"},
                    QFont::SansSerif, pixelSize);
}

QFont FixedPitchJapaneseFont(int pixelSize) {
    return FontFrom({"IPAGothic", "Noto Sans Mono CJK JP", "TakaoGothic", "VL Gothic",
                     "IPAexGothic", "Monospace"},
                    QFont::Monospace, pixelSize);
}

} // namespace quillan
