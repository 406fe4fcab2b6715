// Caret stops in a line: grapheme boundaries found in a small window of text around a position,
// so that a caret move in a line a megabyte long looks at a few dozen characters, and word
// starts as QLineEdit finds them.
#pragma once

#include <QStringView>

namespace quillan {

// The grapheme boundary at `pos` if it is one, else the nearest one before or after it.
int GraphemeStartAtOrBefore(QStringView text, int pos);
int GraphemeEndAtOrAfter(QStringView text, int pos);

// One user-perceived character on: a surrogate pair or a base with its marks moves as one.
int NextGrapheme(QStringView text, int pos);
int PreviousGrapheme(QStringView text, int pos);

// Where Ctrl+Right and Ctrl+Left go, as in QLineEdit: the start of the next word, or of this
// (or the previous) one. These scan the word they stand in, however long.
int NextWordStart(QStringView text, int pos);
int PreviousWordStart(QStringView text, int pos);

// The word a double click between positions pos and pos + 1 selects, as QLineEdit selects it.
struct TextSpan {
    int start;
    int end;
};
TextSpan WordAt(QStringView text, int pos);

} // namespace quillan
