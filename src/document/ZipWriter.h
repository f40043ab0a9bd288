// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

struct zip;

namespace orv {

class ZipReader;

// A new ZIP archive, written when closed.
class ZipWriter {
public:
    explicit ZipWriter(const QString& path);
    ~ZipWriter();  // without close(), nothing is written
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    // Adds a member, stored as it is (as an EPUB's mimetype must be) or
    // compressed; false, with the problem in errorString(), when it cannot.
    bool add(const QString& name, const QByteArray& data, bool store = false);
    // Adds a member of another archive as it stands there, without
    // unpacking it.
    bool copy(const ZipReader& from, qint64 index);
    // Writes the archive; false, with the problem in errorString(), when it
    // could not be written whole.
    bool close();
    QString errorString() const { return error_; }

private:
    zip* archive_ = nullptr;
    QString error_;
};

}  // namespace orv
