// Reading, writing, deleting and listing files.

#include "core/FileUtil.h"

#include <fcntl.h>
#include <unistd.h>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>

#include "core/Failure.h"

namespace orv {

namespace {

// The file's bytes; the platform's own words when it cannot be read.
QByteArray ReadBytes(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw Failure::fromErrno(errno, path);
    QByteArray bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            ::close(fd);
            throw Failure::fromErrno(error, path);
        }
        bytes.append(buffer, static_cast<qsizetype>(got));
    }
    ::close(fd);
    return bytes;
}

QString Utf16(const QByteArray& bytes, bool bigEndian) {
    // An odd last byte is half a code unit and cannot be shown; it is left out.
    const qsizetype units = bytes.size() / 2;
    QString text(units, Qt::Uninitialized);
    QChar* out = text.data();
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.constData());
    for (qsizetype i = 0; i < units; ++i) {
        const unsigned first = in[2 * i];
        const unsigned second = in[2 * i + 1];
        out[i] =
            QChar(static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first));
    }
    return text;
}

// The regular files of the folder, sorted by name.
QStringList RegularFiles(const QString& folder) {
    QStringList names;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        // Regular files and links to them; no sockets, pipes or devices.
        if (it.fileInfo().isFile()) names.append(it.fileName());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

QString ReadWholeFile(const QString& path) {
    return QString::fromLocal8Bit(ReadBytes(path));
}

QString StripExtension(const QString& path) {
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot < 0) throw Failure(QLatin1String(errors::kInvalidArgument));
    return path.left(dot);
}

QString ReadTextFile(const QString& path) {
    if (!FileExists(path)) return QString();
    if (QFileInfo(path).size() <= 0) return QStringLiteral("empty file");
    const QByteArray bytes = ReadBytes(path);
    if (bytes.isEmpty()) return QStringLiteral("empty file");
    const auto first = static_cast<unsigned char>(bytes[0]);
    if (first == 0xFE && bytes.size() >= 2 && static_cast<unsigned char>(bytes[1]) == 0xFF) {
        return Utf16(bytes, true);
    }
    if (first == 0xFF || first == 0xFE) return Utf16(bytes, false);
    return QString::fromLocal8Bit(bytes);
}

void WriteTextFile(const QString& text, const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        throw Failure(QStringLiteral("%1 could not be written: %2").arg(path, file.errorString()));
    }
    const QByteArray bytes = text.toLocal8Bit();
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        throw Failure(QStringLiteral("%1 could not be written: %2").arg(path, reason));
    }
    if (!file.commit()) {
        throw Failure(QStringLiteral("%1 could not be written: %2").arg(path, file.errorString()));
    }
}

void DeleteFileQuietly(const QString& path) {
    if (!QFileInfo(path).isDir()) QFile::remove(path);
}

QStringList ListFolderFiles(const QString& folder) {
    if (!QFileInfo(folder).isDir()) return {};
    return RegularFiles(folder);
}

bool FileExists(const QString& path) {
    if (path.isEmpty()) return false;
    return QFileInfo::exists(path);
}

QString JoinPath(const QString& folder, const QString& fileName) {
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/'))) return folder + fileName;
    return folder + QLatin1Char('/') + fileName;
}

QString WithTrailingSeparator(const QString& folder) {
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

QString TemporaryFolder() {
    for (const char* variable : {"TEMP", "TMPDIR"}) {
        const QString value = qEnvironmentVariable(variable);
        if (!value.isEmpty()) return value;
    }
    return QStringLiteral("/tmp");
}

}  // namespace orv
