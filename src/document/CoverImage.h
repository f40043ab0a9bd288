// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <optional>

namespace orv {

// A cover picture for the audio files of a book: JPEG or PNG bytes, as
// every tag format takes them (ID3 APIC, MP4 covr, an Opus picture block).
struct CoverImage {
    QByteArray data;
    QString mimeType;  // "image/jpeg" or "image/png"
    bool isEmpty() const { return data.isEmpty(); }
};

// The most a cover may be: larger files and pictures are refused, so that
// neither the tags nor the memory to check them grow without bound.
inline constexpr qint64 kMostCoverBytes = 10 * 1024 * 1024;
inline constexpr int kMostCoverSide = 5000;

// A cover from a picture's bytes: JPEG and PNG as they are, once they have
// been decoded whole; any other raster picture Qt reads (GIF, BMP, ...)
// converted to PNG. Nothing, with the problem given, for what is no
// picture, is damaged, is larger than kMostCoverBytes or has a side longer
// than kMostCoverSide (told from its header, before anything is decoded).
// `what` begins the problem ("the cover image is not a picture"). Needs only
// a QCoreApplication.
std::optional<CoverImage> CoverFromBytes(
    const QByteArray& data, QString* problem,
    const QString& what = QCoreApplication::translate("Orvalen", "the cover image"));

// The cover in a picture file (--cover): nothing, with the problem given
// (naming the file), when it is missing, cannot be read or is refused by
// CoverFromBytes.
std::optional<CoverImage> ReadCoverFile(const QString& path, QString* problem);

}  // namespace orv
