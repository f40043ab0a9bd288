// SPDX-License-Identifier: GPL-3.0-or-later
// Writing ZIP archives through libzip.

#include "document/ZipWriter.h"

#include <zip.h>
#include <QCoreApplication>

#include <QFile>

#include "document/ZipReader.h"

namespace orv {

ZipWriter::ZipWriter(const QString& path) {
    int code = 0;
    // ZIP_TRUNCATE means any archive already at path has its members replaced. libzip writes the
    // file only in zip_close().
    archive_ = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive_) error_ = ZipErrorText(code);
}

ZipWriter::~ZipWriter() {
    // zip_discard drops every added member and frees its buffers.
    if (archive_) zip_discard(archive_);
}

bool ZipWriter::add(const QString& name, const QByteArray& data, bool store) {
    if (!archive_) return false;
    // libzip copies nothing: the buffer it is given must outlive close().
    void* copy = malloc(static_cast<size_t>(std::max<qsizetype>(1, data.size())));
    if (!copy) {
        error_ = QCoreApplication::translate("Orvalen", "out of memory");
        return false;
    }
    memcpy(copy, data.constData(), static_cast<size_t>(data.size()));
    zip_source_t* source =
        zip_source_buffer(archive_, copy, static_cast<zip_uint64_t>(data.size()), 1);
    if (!source) {
        // No source was made, so the copy is still ours to free.
        free(copy);
        error_ = ZipErrorText(archive_);
        return false;
    }
    const zip_int64_t index =
        zip_file_add(archive_, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        // zip_file_add did not take the source, so it is freed here, and with it the copy.
        zip_source_free(source);
        error_ = ZipErrorText(archive_);
        return false;
    }
    if (store)
        zip_set_file_compression(archive_, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    return true;
}

bool ZipWriter::copy(const ZipReader& from, qint64 index) {
    if (!archive_ || !from.archive_) return false;
    zip_source_t* source =
        zip_source_zip(archive_, from.archive_, static_cast<zip_uint64_t>(index), 0, 0, -1);
    if (!source) {
        error_ = ZipErrorText(archive_);
        return false;
    }
    // The member keeps the name it has in the other archive, written as UTF-8.
    if (zip_file_add(archive_, from.name(index).toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) <
        0) {
        zip_source_free(source);
        error_ = ZipErrorText(archive_);
        return false;
    }
    return true;
}

bool ZipWriter::close() {
    if (!archive_) return false;
    // When zip_close fails, the handle stays open, and the destructor then discards it.
    if (zip_close(archive_) != 0) {
        error_ = ZipErrorText(archive_);
        return false;
    }
    // zip_close freed the handle. Nulling it keeps the destructor from discarding it again and
    // makes later calls return false.
    archive_ = nullptr;
    return true;
}

}  // namespace orv
