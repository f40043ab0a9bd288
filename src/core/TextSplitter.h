#pragma once

#include <QString>
#include <QStringList>

namespace orv {

// The most text one Speak call is given, in UTF-16 code units.
inline constexpr qint32 kPieceSize = 100000;

// Cuts text into pieces of at most size characters, by position alone. The
// number of pieces is length / size + 1 rounded half to even, so the list
// ends with an empty piece when the quotient's fraction is zero or above one
// half. Throws Failure for a size below 1.
QStringList SplitText(const QString& text, qint32 size);

}  // namespace orv
