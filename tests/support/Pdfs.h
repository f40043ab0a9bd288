// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

namespace orv::test {

// Writes a text PDF with one page per string.
void WriteTextPdf(const QString& path, const QStringList& pages);
// Writes a PDF whose one page holds only a picture of text.
void WriteImagePdf(const QString& path);
// One entry of an outline to give a PDF.
struct OutlineItem {
    QString title;
    int page = 1;      // counted from 1
    int children = 0;  // entries right after it that sit one level below
};
// Copies a PDF, giving it the outline and the title with ghostscript's
// pdfmark; false when ghostscript is missing or failed.
bool WriteOutlinedPdf(const QString& source, const QString& path,
                      const QVector<OutlineItem>& outline, const QString& title);
// Copies a PDF locked with a user password (qpdf); false when qpdf is missing.
bool WriteLockedPdf(const QString& source, const QString& path);

// An entry of an outline to give a PDF: its level (1 at the top), page
// (from 1) and title.
struct OutlineMark {
    int level;
    int page;
    QString title;
};
// Copies a PDF with the outline added (ghostscript's pdfmark); false when
// ghostscript is missing or failed.
bool WriteOutlinedPdf(const QString& source, const QString& path,
                      const QList<OutlineMark>& outline);

}  // namespace orv::test
