// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QVector>

#include "speech/Pronunciations.h"

namespace orv {

// The listener's own list: <config>/orvalen/pronunciations.txt.
QString UserPronunciationsPath();
// The list for voices of one language ("de", "en-GB" -> "en"):
// <config>/orvalen/pronunciations-LANG.txt; "" when the language has no
// letters to name a file by.
QString LanguagePronunciationsPath(const QString& language);

// The list in the file. A missing file is an empty list and no error; a file
// that cannot be read is an empty list and an error naming it. Lines that
// are not taken are told in problems.
PronunciationList ReadPronunciationFile(const QString& path,
                                        QVector<PronunciationProblem>* problems, QString* error);

// Writes the entries, one a line, keeping the comments at the top of the
// file it replaces (or, for a new file, a few lines telling the format).
// The old file stays whole until the new one is complete.
bool WritePronunciationFile(const QString& path, const QVector<Pronunciation>& entries,
                            QString* error);

}  // namespace orv
