// SPDX-License-Identifier: GPL-3.0-or-later
// Reading ZIP archives through libzip.

#include "document/ZipReader.h"

#include <zip.h>
#include <QCoreApplication>

#include <QFile>

namespace orv {

// Builds a temporary zip_error_t from the code so that libzip gives its message, then releases it
// with zip_error_fini.
QString ZipErrorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = QString::fromLocal8Bit(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

// Asks for the last error libzip recorded on the open archive; it is meaningful only after a
// failed call on that archive.
QString ZipErrorText(zip* archive) {
    return QString::fromLocal8Bit(zip_error_strerror(zip_get_error(archive)));
}

ZipReader::ZipReader(const QString& path) {
    int code = 0;
    // On failure archive_ stays null, so isOpen() is false and every reading method returns its
    // empty answer. The code zip_open set becomes error_.
    archive_ = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    if (!archive_) error_ = ZipErrorText(code);
}

ZipReader::~ZipReader() {
    // Opened read-only, so zip_discard only frees the handle.
    if (archive_) zip_discard(archive_);
}

qint64 ZipReader::count() const {
    return archive_ ? zip_get_num_entries(archive_, 0) : 0;
}

QString ZipReader::name(qint64 index) const {
    const char* name =
        archive_ ? zip_get_name(archive_, static_cast<zip_uint64_t>(index), 0) : nullptr;
    // A closed archive or an index libzip does not know gives "".
    return name ? QString::fromUtf8(name) : QString();
}

qint64 ZipReader::find(const QString& name) const {
    // zip_name_locate gives -1 when no member has that name, and a closed archive also gives -1.
    return archive_ ? zip_name_locate(archive_, name.toUtf8().constData(), ZIP_FL_ENC_GUESS) : -1;
}

std::optional<QByteArray> ZipReader::read(qint64 index, qint64 maxBytes, QString* problem) const {
    const auto fail = [&](const QString& why) -> std::optional<QByteArray> {
        if (problem) *problem = why;
        return std::nullopt;
    };
    // The bounds are checked here, before reading, so that a bad index fails as "no such member"
    // rather than as a read error.
    if (!archive_ || index < 0 || index >= count())
        return fail(QCoreApplication::translate("Orvalen", "no such member"));
    // One byte past the limit tells a member that is too large, whatever
    // its directory entry claims.
    const QByteArray data = readStart(index, maxBytes + 1);
    // With maxBytes at 10 MB, 10 MB + 1 byte unpacked means too large. The message divides with
    // truncation, so a 1.5 MB limit is shown as "1".
    if (data.size() > maxBytes) {
        return fail(QCoreApplication::translate("Orvalen", "%1 unpacks to more than %2 MB")
                        .arg(name(index))
                        .arg(maxBytes / (1024 * 1024)));
    }
    zip_stat_t stat;
    zip_stat_init(&stat);
    // The size in the central directory must match what was unpacked. A member that readStart()
    // emptied on an error, or one whose entry claims another size, is refused as damaged.
    if (zip_stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &stat) != 0 ||
        ((stat.valid & ZIP_STAT_SIZE) && stat.size != static_cast<zip_uint64_t>(data.size())))
        return fail(QCoreApplication::translate("Orvalen", "%1 is damaged").arg(name(index)));
    return data;
}

QByteArray ZipReader::readStart(qint64 index, qint64 maxBytes) const {
    // A maxBytes of 0 or less reads nothing, so the member is not opened.
    if (!archive_ || index < 0 || maxBytes <= 0) return {};
    zip_file_t* file = zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0);
    if (!file) return {};
    QByteArray data;
    char buffer[64 * 1024];
    while (data.size() < maxBytes) {
        // Each read is capped by the bytes still allowed, so data never grows past maxBytes.
        const qint64 want = std::min<qint64>(sizeof buffer, maxBytes - data.size());
        const zip_int64_t got = zip_fread(file, buffer, static_cast<zip_uint64_t>(want));
        if (got < 0) {
            // A member that cannot be unpacked (a wrong checksum too) gives
            // nothing rather than part of itself.
            data.clear();
            break;
        }
        // A read of 0 bytes is the member's end.
        if (got == 0) break;
        data.append(buffer, static_cast<qsizetype>(got));
    }
    zip_fclose(file);
    return data;
}

}  // namespace orv
