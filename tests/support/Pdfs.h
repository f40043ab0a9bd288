// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace orv::test {

// Writes a text PDF with one page per string.
void WriteTextPdf(const QString& path, const QStringList& pages);
// Writes a PDF whose one page holds only a picture of text.
void WriteImagePdf(const QString& path);
// Copies a PDF locked with a user password (qpdf); false when qpdf is missing.
bool WriteLockedPdf(const QString& source, const QString& path);

}  // namespace orv::test
