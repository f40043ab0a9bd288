// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures checked and made fit for the tags of audio files.

#include "document/CoverImage.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

#include "core/Failure.h"
#include "core/FileUtil.h"

namespace orv {

namespace {

// Sets the problem only when the caller asked for one, and gives no cover, so each refusal below
// is a single return.
std::optional<CoverImage> Refuse(QString* problem, const QString& why) {
    if (problem) *problem = why;
    return std::nullopt;
}

}  // namespace

std::optional<CoverImage> CoverFromBytes(const QByteArray& data, QString* problem,
                                         const QString& what) {
    // The size is checked before anything is parsed. ReadCoverFile reads one byte past the limit,
    // so a file that is too large stops here. The message gives the limit in whole megabytes: 10 *
    // 1024 * 1024 / (1024 * 1024) = 10.
    if (data.size() > kMostCoverBytes) {
        return Refuse(problem, QCoreApplication::translate("Orvalen", "%1 is larger than %2 MB")
                                   .arg(what)
                                   .arg(kMostCoverBytes / (1024 * 1024)));
    }
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    // The reader knows no file name, so it tells the format from the bytes alone. An empty format
    // means Qt recognised none.
    QImageReader reader(&buffer);
    const QByteArray format = reader.format().toLower();
    // Drawings have no size of their own to check; only raster pictures go.
    if (format.isEmpty() || format.startsWith("svg") || format == "pdf")
        return Refuse(problem,
                      QCoreApplication::translate("Orvalen", "%1 is not a picture").arg(what));
    // size() reads only the header. A 20000 × 20000 picture is therefore refused below before
    // read() allocates memory for it.
    const QSize size = reader.size();
    if (!size.isValid()) {
        return Refuse(problem, QCoreApplication::translate(
                                   "Orvalen", "%1 is damaged (its size cannot be read)")
                                   .arg(what));
    }
    if (size.width() > kMostCoverSide || size.height() > kMostCoverSide) {
        return Refuse(problem, QCoreApplication::translate(
                                   "Orvalen", "%1 is %2 × %3 pixels, more than %4 a side")
                                   .arg(what)
                                   .arg(size.width())
                                   .arg(size.height())
                                   .arg(kMostCoverSide));
    }
    // Decoding the whole picture finds damage that a readable header hides.
    const QImage picture = reader.read();
    if (picture.isNull()) {
        return Refuse(problem, QCoreApplication::translate("Orvalen", "%1 is damaged (%2)")
                                   .arg(what, reader.errorString()));
    }
    CoverImage cover;
    // JPEG and PNG keep their bytes as given. The decode above only proved that they are whole.
    if (format == "jpeg" || format == "jpg") {
        cover.data = data;
        cover.mimeType = QStringLiteral("image/jpeg");
    } else if (format == "png") {
        cover.data = data;
        cover.mimeType = QStringLiteral("image/png");
    } else {
        // Other formats are written as PNG straight into cover.data through the buffer. If the
        // write fails, the cover is dropped.
        QBuffer png(&cover.data);
        png.open(QIODevice::WriteOnly);
        QImageWriter writer(&png, "png");
        if (!writer.write(picture)) {
            return Refuse(problem, QCoreApplication::translate(
                                       "Orvalen", "%1 could not be made a PNG picture (%2)")
                                       .arg(what, writer.errorString()));
        }
        cover.mimeType = QStringLiteral("image/png");
    }
    return cover;
}

std::optional<CoverImage> ReadCoverFile(const QString& path, QString* problem) {
    const QString what = QCoreApplication::translate("Orvalen", "the cover image %1").arg(path);
    // A file that is missing or cannot be opened gets its own reason before any bytes are read.
    const QString unreadable = UnreadableReason(path);
    if (!unreadable.isEmpty()) {
        return Refuse(
            problem,
            QCoreApplication::translate("Orvalen", "%1 cannot be read (%2)").arg(what, unreadable));
    }
    // Never more than one byte past the limit is read: enough to tell.
    QByteArray data;
    try {
        // At most kMostCoverBytes + 1 bytes are read. A larger file shows that one extra byte, and
        // CoverFromBytes refuses it by size. A Failure from the read becomes the problem.
        data = ReadFileBytes(path, kMostCoverBytes + 1);
    } catch (const Failure& failure) {
        return Refuse(problem, QCoreApplication::translate("Orvalen", "%1 cannot be read (%2)")
                                   .arg(what, failure.description()));
    }
    return CoverFromBytes(data, problem, what);
}

}  // namespace orv
