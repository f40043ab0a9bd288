// Reading, writing, deleting and listing files.

#include "util/FileUtil.h"

#include <fcntl.h>
#include <unistd.h>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>

#include "app/Failure.h"
#include "app/Startup.h"

namespace orv {

namespace {

// The file's bytes; the platform's own words when it cannot be read.
QByteArray ReadBytes(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    // QFile::encodeName gives the path in the bytes the file system expects; O_CLOEXEC keeps the
    // descriptor from leaking into programs this process starts.
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw Failure::fromErrno(errno, path);
    QByteArray bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            // A read cut short by a signal is tried again rather than reported.
            if (errno == EINTR) continue;
            // errno is saved before close(), which may overwrite it.
            const int error = errno;
            ::close(fd);
            throw Failure::fromErrno(error, path);
        }
        bytes.append(buffer, static_cast<qsizetype>(got));
    }
    ::close(fd);
    return bytes;
}

// Pairs bytes into UTF-16 code units: with bigEndian false, bytes 41 00 give 0x0041, 'A'; with it
// true, 00 41 give the same.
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

bool HasWildcard(const QString& name) {
    return name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'));
}

// For example, pattern "a*c" against "abbc": "a" matches, "*" is recorded, "c" fails at "b", so
// the star takes one more character each time until "c" meets "c".
bool Matches(const QString& pattern, qsizetype p, const QString& name, qsizetype n) {
    // Iterative wildcard match with one back-tracking point per "*".
    qsizetype starP = -1;
    qsizetype starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == QLatin1Char('?') ||
                                   (pattern[p] != QLatin1Char('*') && pattern[p] == name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == QLatin1Char('*')) {
            // Remembers where the star stands and where the name was, first letting it match
            // nothing.
            starP = p++;
            starN = n;
        } else if (starP >= 0) {
            // Back-tracks: the last star swallows one more character of the name and matching
            // resumes just after it.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == QLatin1Char('*')) ++p;
    return p == pattern.size();
}

// The regular files of the folder whose names match, sorted by name.
QStringList MatchingFiles(const QString& folder, const QString& pattern) {
    QStringList names;
    // Hidden and system entries are asked for so they are matched like any other name.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        // Regular files and links to them; no sockets, pipes or devices.
        if (!info.isFile()) continue;
        if (MatchesNamePattern(pattern, info.fileName())) names.append(info.fileName());
    }
    // QDirIterator gives no order, so the names are sorted to give a stable listing.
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
    // An empty file gives the words without being opened; the check after reading also covers a
    // file emptied in between.
    if (QFileInfo(path).size() <= 0) return QStringLiteral("empty file");
    const QByteArray bytes = ReadBytes(path);
    if (bytes.isEmpty()) return QStringLiteral("empty file");
    const auto first = static_cast<unsigned char>(bytes[0]);
    // FE FF is the big-endian mark; an FE not followed by FF, and any file starting with FF, is
    // read as little-endian.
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
        // Drops the temporary file so the old file stays untouched.
        file.cancelWriting();
        throw Failure(QStringLiteral("%1 could not be written: %2").arg(path, reason));
    }
    // commit() is where the temporary file replaces the target; a failure there also leaves the
    // old file in place.
    if (!file.commit()) {
        throw Failure(QStringLiteral("%1 could not be written: %2").arg(path, file.errorString()));
    }
}

void DeleteFileQuietly(const QString& pattern) {
    const QFileInfo info(pattern);
    const QString name = info.fileName();
    if (!HasWildcard(name)) {
        // A plain name is removed directly; the result of remove() is ignored.
        if (!info.isDir()) QFile::remove(pattern);
        return;
    }
    // Only the file-name part may hold wildcards; the folder part is used as it stands.
    const QString folder = info.path();
    for (const QString& match : MatchingFiles(folder, name)) {
        QFile::remove(folder + QLatin1Char('/') + match);
    }
}

bool MatchesNamePattern(const QString& pattern, const QString& name) {
    // For example, "*.*" against "README": the full pattern needs a dot and fails, then "*" left
    // after chopping ".*" matches.
    if (Matches(pattern, 0, name, 0)) return true;
    return pattern.endsWith(QLatin1String(".*")) && !name.contains(QLatin1Char('.')) &&
           Matches(pattern.chopped(2), 0, name, 0);
}

// Starts as the "nothing found" state: one empty name, so lowerBound() and upperBound() are both
// 0.
NameArray::NameArray() : items_{QString()} {}

NameArray::NameArray(QStringList names) : items_(std::move(names)) {
    // An empty listing is stored the same way as the default, so both give the same bounds.
    if (items_.isEmpty()) items_.append(QString());
}

const QString& NameArray::at(int index) const {
    if (index < lowerBound() || index > upperBound()) {
        throw Failure(QLatin1String(errors::kSubscriptOutOfRange));
    }
    // Maps the 1-based index onto the list: with three names, at(1) is items_[0] and at(3) is
    // items_[2]; with none, only at(0) is allowed and gives the empty name.
    return items_[index - lowerBound()];
}

NameArray ListFolderFiles(const QString& folder, const QString& pattern) {
    // A missing folder gives the empty listing instead of an error.
    if (!QFileInfo(folder).isDir()) return NameArray();
    return NameArray(MatchingFiles(folder, pattern));
}

}  // namespace orv
