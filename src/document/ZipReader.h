// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

struct zip;

namespace orv {

// libzip's words for an error code, and for the last error of an archive.
QString ZipErrorText(int code);
QString ZipErrorText(zip* archive);

// A ZIP archive opened for reading (libzip): the names of its members and,
// within a limit, their content. Only the central directory is read on
// opening; a member is decompressed only when asked for, and never past the
// limit, so an archive that would unpack to gigabytes costs nothing.
class ZipReader {
public:
    explicit ZipReader(const QString& path);
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    bool isOpen() const { return archive_ != nullptr; }
    // Why the archive could not be opened; "" when it was.
    QString errorString() const { return error_; }
    qint64 count() const;
    // The member's name, as stored (UTF-8, or guessed when not marked).
    QString name(qint64 index) const;
    // The member of that name; -1 when there is none.
    qint64 find(const QString& name) const;
    // The member's content when it unpacks to at most maxBytes; nothing,
    // with the problem given, when it is larger, damaged or missing.
    std::optional<QByteArray> read(qint64 index, qint64 maxBytes, QString* problem = nullptr) const;
    // At most maxBytes of the member's start; "" when it cannot be read.
    QByteArray readStart(qint64 index, qint64 maxBytes) const;

private:
    friend class ZipWriter;
    zip* archive_ = nullptr;
    QString error_;
};

}  // namespace orv
