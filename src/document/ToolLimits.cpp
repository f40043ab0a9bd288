// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/ToolLimits.h"

#include <algorithm>
#include <limits>

#include "core/FileUtil.h"

namespace orv {

namespace {

constexpr qint64 kMegabyte = 1024 * 1024;

// Whole megabytes of the document, rounded up; 0 when it cannot be told.
qint64 Megabytes(const QString& path) {
    // Whole megabytes, rounded up: a file of 1,048,577 bytes counts as 2, an empty file as 0, and
    // a negative size from FileSize() is taken as 0 before rounding.
    return (std::max<qint64>(FileSize(path), 0) + kMegabyte - 1) / kMegabyte;
}

// Seconds to milliseconds, times scale; a negative scale counts as 0, and the product is capped at
// INT_MAX so that converting the double to int cannot overflow.
int Milliseconds(qint64 seconds, double scale) {
    const double ms = double(seconds) * 1000 * std::max(scale, 0.0);
    return int(std::min<double>(ms, std::numeric_limits<int>::max()));
}

}  // namespace

int PdfInfoLimitMs(const QString& pdfPath, double scale) {
    return Milliseconds(30 + Megabytes(pdfPath), scale);
}

int PdfOutlineLimitMs(const QString& pdfPath, double scale) {
    return Milliseconds(30 + 2 * Megabytes(pdfPath), scale);
}

int PdfCoverLimitMs(const QString& pdfPath, double scale) {
    return Milliseconds(30 + 2 * Megabytes(pdfPath), scale);
}

int PdfTextLimitMs(const QString& pdfPath, int pages, double scale) {
    const qint64 megabytes = Megabytes(pdfPath);
    // For a 3 MB document with pages 0: 60 + 6 + 30 = 96 s, so 96000 ms at scale 1; with pages 200
    // it is 60 + 6 + 200 = 266 s.
    return Milliseconds(60 + 2 * megabytes + (pages > 0 ? pages : 10 * megabytes), scale);
}

}  // namespace orv
