// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/BatchReport.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cerrno>

#include "core/FileUtil.h"
#include "core/StopSignal.h"

namespace orv {

QByteArray BatchReportLine(const BatchEntry& e) {
    QJsonObject line;
    line.insert(QStringLiteral("input"), e.input);
    line.insert(QStringLiteral("status"), e.status);
    line.insert(QStringLiteral("outputs"), QJsonArray::fromStringList(e.outputs));
    line.insert(QStringLiteral("characters"),
                e.characters < 0 ? QJsonValue() : QJsonValue(double(e.characters)));
    // Milliseconds are as close as anyone needs, and keep the lines short.
    line.insert(QStringLiteral("audio_seconds"), qRound64(e.audioSeconds * 1000) / 1000.0);
    line.insert(QStringLiteral("wall_seconds"), qRound64(e.wallSeconds * 1000) / 1000.0);
    if (!e.reason.isEmpty()) line.insert(QStringLiteral("reason"), e.reason);
    return QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n';
}

std::unique_ptr<BatchReport> BatchReport::open(const QString& path, QString* reason) {
    // Opened without waiting: a named pipe that nothing reads from would
    // hold the run before it started (and there it fails with ENXIO).
    const int fd = ::open(PathToBytes(path).constData(),
                          O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
    if (fd < 0) {
        if (reason) {
            *reason = errno == ENXIO ? QCoreApplication::translate(
                                           "Orvalen", "it is a named pipe that nothing reads from")
                                     : ErrnoText(errno);
        }
        return nullptr;
    }
    // Once open, a line waits for a pipe's reader as for a disk.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return std::unique_ptr<BatchReport>(new BatchReport(fd, path));
}

BatchReport::~BatchReport() {
    ::close(fd_);
}

QString BatchReport::write(const BatchEntry& entry) {
    const QByteArray line = BatchReportLine(entry);
    // One call: with O_APPEND the line lands whole at the end, whoever else
    // appends. A short write (a full disk) would leave half a line, which a
    // reader skips as bad JSON; it is said, not tried again.
    ssize_t written = -1;
    do {
        written = ::write(fd_, line.constData(), size_t(line.size()));
    } while (written < 0 && errno == EINTR && StopSignal() == 0);
    if (written < 0) return ErrnoText(errno);
    if (written != line.size())
        return QCoreApplication::translate("Orvalen", "only part of a line could be written");
    return {};
}

std::optional<QStringList> ReadFileList(const QString& listPath, bool nullSeparated,
                                        QString* reason) {
    QFile file;
    bool opened = false;
    if (listPath == QLatin1String("-")) {
        opened = file.open(stdin, QIODevice::ReadOnly);
    } else {
        opened = OpenFile(file, listPath, QIODevice::ReadOnly, reason);
    }
    if (!opened) {
        if (reason && reason->isEmpty()) *reason = file.errorString();
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (reason) *reason = file.errorString();
        return std::nullopt;
    }
    QStringList names;
    for (const QByteArray& name : bytes.split(nullSeparated ? '\0' : '\n')) {
        if (!name.isEmpty()) names.append(PathFromBytes(name));
    }
    return names;
}

}  // namespace orv
