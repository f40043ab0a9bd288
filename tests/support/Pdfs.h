// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace orv::test {

// Writes a text PDF with one page per string.
void WriteTextPdf(const QString& path, const QStringList& pages);
// Writes a PDF whose one page holds only a picture of text.
void WriteImagePdf(const QString& path);
// Copies a PDF locked with a user password (qpdf); false when qpdf is missing.
bool WriteLockedPdf(const QString& source, const QString& path);

// An entry of an outline to give a PDF: its level (1 at the top), page
// (from 1) and title.
struct OutlineMark {
    int level;
    int page;
    QString title;
};
// Copies a PDF with the outline added (ghostscript's pdfmark), and the
// title in its information when one is given; false when ghostscript is
// missing or failed.
bool WriteOutlinedPdf(const QString& source, const QString& path, const QList<OutlineMark>& outline,
                      const QString& title = QString());

}  // namespace orv::test
