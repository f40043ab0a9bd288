// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace orv {

// How long poppler's tools may take over a document before they are ended.
// A hostile or damaged PDF can hold a tool up for ever; an honest one of
// thousands of pages takes it seconds. Each limit is a generous base (a
// loaded machine, a checking build) plus time for the document's size, so
// that real work always fits. Each is multiplied by scale
// (Platform::toolTimeScale).

// pdfinfo: the title, author and page count. 30 s, and 1 s more per MB.
int PdfInfoLimitMs(const QString& pdfPath, double scale = 1.0);

// pdftohtml over the outline (and the first page only). 30 s, and 2 s more
// per MB.
int PdfOutlineLimitMs(const QString& pdfPath, double scale = 1.0);

// pdftoppm drawing the first page for a cover. 30 s, and 2 s more per MB
// (the document's structure is read whole).
int PdfCoverLimitMs(const QString& pdfPath, double scale = 1.0);

// pdftotext over a range of pages (0: the range's length is not known).
// 60 s, 2 s more per MB of the document (every run reads its structure),
// and 1 s per page of the range, or, when that is not known, 10 s per MB.
int PdfTextLimitMs(const QString& pdfPath, int pages, double scale = 1.0);

}  // namespace orv
