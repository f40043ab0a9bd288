// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace orv {

// Text as an engine that reads plain text up to the first NUL can take it:
// control characters become spaces (a NUL would cut the text short), a form
// feed between pages a line break, and a lone surrogate the replacement
// character. Every other character, and so every position, stays where it
// was.
QString PlainText(const QString& text);

}  // namespace orv
