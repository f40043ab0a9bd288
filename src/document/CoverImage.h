// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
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

// The picture in the file, for a cover given by hand; nothing, and why not
// in *problem, when it cannot be one.
std::optional<CoverImage> ReadCoverFile(const QString& path, QString* problem);

}  // namespace orv
