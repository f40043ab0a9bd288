// SPDX-License-Identifier: GPL-3.0-or-later
// Reading, writing, deleting and listing files.

#include "core/FileUtil.h"

#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QUrl>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "core/Failure.h"

namespace orv {

namespace {

QByteArray ReadBytes(const QString& path, qint64 maxBytes = -1) {
    const QByteArray name = PathToBytes(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw Failure::fromErrno(errno, path);
    QByteArray bytes;
    char buffer[65536];
    for (;;) {
        qint64 want = sizeof buffer;
        if (maxBytes >= 0) want = std::min<qint64>(want, maxBytes - bytes.size());
        if (want <= 0) break;
        const ssize_t got = ::read(fd, buffer, static_cast<size_t>(want));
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

// Creates a file that did not exist, its name the given one with the six
// characters at `at` chosen at random. Mode 0666 lets the user's umask
// decide the permissions. Returns the descriptor, or -1 with errno set.
int CreateUniqueIn(QByteArray* name, qsizetype at) {
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        for (qsizetype k = at; k < at + 6; ++k) {
            (*name)[k] = kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)];
        }
        const int fd = ::open(name->constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Writes all the bytes; 0, or the errno of the write that failed.
int WriteAll(int fd, const QByteArray& bytes) {
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t put =
            ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (put < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        done += put;
    }
    return 0;
}

int RemoveEntry(const char* name, const struct stat*, int, struct FTW*) {
    ::remove(name);
    return 0;  // what cannot go does not stop the rest
}

// The length of the UTF-8 sequence that starts at bytes[i], or 0 when the
// bytes there are not valid UTF-8 (overlong forms and surrogates included).
int Utf8SequenceLength(const unsigned char* bytes, qsizetype i, qsizetype size, char32_t* code) {
    const unsigned char first = bytes[i];
    int length = 0;
    char32_t value = 0;
    char32_t lowest = 0;
    if (first < 0x80) {
        *code = first;
        return 1;
    } else if ((first & 0xE0) == 0xC0) {
        length = 2, value = first & 0x1F, lowest = 0x80;
    } else if ((first & 0xF0) == 0xE0) {
        length = 3, value = first & 0x0F, lowest = 0x800;
    } else if ((first & 0xF8) == 0xF0) {
        length = 4, value = first & 0x07, lowest = 0x10000;
    } else {
        return 0;
    }
    if (i + length > size) return 0;
    for (int k = 1; k < length; ++k) {
        if ((bytes[i + k] & 0xC0) != 0x80) return 0;
        value = (value << 6) | (bytes[i + k] & 0x3F);
    }
    if (value < lowest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    *code = value;
    return length;
}

}  // namespace

QString ErrnoText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

QString PathFromBytes(const QByteArray& bytes) {
    QString path;
    path.reserve(bytes.size());
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.constData());
    for (qsizetype i = 0; i < bytes.size();) {
        char32_t code = 0;
        const int length = Utf8SequenceLength(in, i, bytes.size(), &code);
        if (length == 0) {
            path.append(QChar(char16_t(0xDC00 + in[i])));
            ++i;
            continue;
        }
        if (code >= 0x10000) {
            path.append(QChar::highSurrogate(code));
            path.append(QChar::lowSurrogate(code));
        } else {
            path.append(QChar(char16_t(code)));
        }
        i += length;
    }
    return path;
}

QByteArray PathToBytes(const QString& path) {
    QByteArray bytes;
    bytes.reserve(path.size());
    for (qsizetype i = 0; i < path.size(); ++i) {
        const char16_t unit = path.at(i).unicode();
        if (unit >= 0xDC80 && unit <= 0xDCFF) {
            bytes.append(char(unit - 0xDC00));
            continue;
        }
        char32_t code = unit;
        if (QChar::isHighSurrogate(unit) && i + 1 < path.size() &&
            QChar::isLowSurrogate(path.at(i + 1).unicode())) {
            code = QChar::surrogateToUcs4(unit, path.at(++i).unicode());
        }
        bytes.append(QString::fromUcs4(&code, 1).toUtf8());
    }
    return bytes;
}

QString PathFromUrl(const QUrl& url) {
    if (!url.isLocalFile()) return {};
    QByteArray bytes = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    // A host is kept as QUrl::toLocalFile keeps it.
    if (!url.host().isEmpty()) {
        if (!bytes.startsWith('/')) bytes.prepend('/');
        bytes.prepend("//" + url.host().toUtf8());
    }
    return PathFromBytes(bytes);
}

QString FileNameOf(const QString& path) {
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString AbsolutePath(const QString& path) {
    if (path.startsWith(QLatin1Char('/'))) return path;
    char buffer[4096];
    const char* here = ::getcwd(buffer, sizeof buffer);
    return JoinPath(here ? PathFromBytes(here) : QStringLiteral("."), path);
}

FileKind KindOf(const QString& path) {
    struct stat info {};
    if (path.isEmpty() || ::stat(PathToBytes(path).constData(), &info) != 0) {
        return FileKind::Missing;
    }
    if (S_ISREG(info.st_mode)) return FileKind::Regular;
    if (S_ISDIR(info.st_mode)) return FileKind::Folder;
    return FileKind::Other;
}

QString UnreadableReason(const QString& path) {
    // The system would open the name up to its first NUL: another file.
    if (path.contains(QChar(0)))
        return QCoreApplication::translate("Orvalen", "a file name cannot hold a NUL character");
    const QByteArray name = PathToBytes(path);
    struct stat info {};
    if (::stat(name.constData(), &info) != 0) {
        return ErrnoText(errno);
    }
    if (S_ISDIR(info.st_mode)) return QCoreApplication::translate("Orvalen", "Is a directory");
    if (!S_ISREG(info.st_mode)) return QCoreApplication::translate("Orvalen", "Not a regular file");
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return ErrnoText(errno);
    ::close(fd);
    return {};
}

bool ReaderGone(int fd) {
    if (fd < 0) return false;
    pollfd watched{fd, POLLOUT, 0};
    int ready = 0;
    do {
        ready = ::poll(&watched, 1, 0);
    } while (ready < 0 && errno == EINTR);
    return ready > 0 && (watched.revents & (POLLERR | POLLHUP)) != 0;
}

qint64 FileSize(const QString& path) {
    struct stat info {};
    if (::stat(PathToBytes(path).constData(), &info) != 0 || !S_ISREG(info.st_mode)) return -1;
    return static_cast<qint64>(info.st_size);
}

bool CanWrite(const QString& path) {
    return ::access(PathToBytes(path).constData(), W_OK) == 0;
}

bool DiskIsFull(const QString& folder) {
    struct statvfs info {};
    if (::statvfs(PathToBytes(folder).constData(), &info) != 0) return false;
    return info.f_bavail == 0;
}

QString CreateUniqueFile(const QString& folder, QString* reason) {
    QByteArray name = PathToBytes(JoinPath(folder, QStringLiteral(".orvalen-XXXXXX.part")));
    // An MP3 is as shareable as any other file the user makes.
    const int fd = CreateUniqueIn(&name, name.size() - 11);
    if (fd < 0) {
        if (reason) *reason = ErrnoText(errno);
        return {};
    }
    ::close(fd);
    return PathFromBytes(name);
}

bool MakeFolders(const QString& path, QString* reason) {
    const QByteArray bytes = PathToBytes(path);
    // Each folder from the top down; one that exists already is passed by.
    for (qsizetype end = 1; end <= bytes.size(); ++end) {
        if (end < bytes.size() && bytes[end] != '/') continue;
        const QByteArray folder = bytes.left(end);
        if (::mkdir(folder.constData(), 0777) == 0 || errno == EEXIST) continue;
        if (reason) *reason = ErrnoText(errno);
        return false;
    }
    if (KindOf(path) == FileKind::Folder) return true;
    if (reason) *reason = ErrnoText(ENOTDIR);
    return false;
}

void RenameFile(const QString& from, const QString& to) {
    if (::rename(PathToBytes(from).constData(), PathToBytes(to).constData()) != 0) {
        throw Failure::fromErrno(errno, to);
    }
}

QString DecodeText(const QByteArray& bytes) {
    if (bytes.isEmpty()) return {};
    const auto first = static_cast<unsigned char>(bytes[0]);
    if (first == 0xFE && bytes.size() >= 2 && static_cast<unsigned char>(bytes[1]) == 0xFF) {
        return Utf16(bytes, true);
    }
    if (first == 0xFF || first == 0xFE) return Utf16(bytes, false);
    return QString::fromLocal8Bit(bytes);
}

QByteArray ReadFileBytes(const QString& path, qint64 maxBytes) {
    return ReadBytes(path, maxBytes);
}

bool OpenFile(QFile& file, const QString& path, QIODevice::OpenMode mode, QString* reason) {
    int flags = O_CLOEXEC;
    if (mode.testFlag(QIODevice::ReadOnly) && mode.testFlag(QIODevice::WriteOnly)) {
        flags |= O_RDWR | O_CREAT;
    } else if (mode.testFlag(QIODevice::WriteOnly)) {
        flags |= O_WRONLY | O_CREAT | O_TRUNC;
    } else {
        flags |= O_RDONLY;
    }
    const int fd = ::open(PathToBytes(path).constData(), flags, 0666);
    if (fd < 0) {
        if (reason) *reason = ErrnoText(errno);
        return false;
    }
    if (!file.open(fd, mode, QFileDevice::AutoCloseHandle)) {
        if (reason) *reason = file.errorString();
        ::close(fd);
        return false;
    }
    return true;
}

QString TextTooLarge() {
    return QCoreApplication::translate("Orvalen",
                                       "it holds more than the %1 MB of text that Orvalen reads")
        .arg(kLargestTextBytes / (1024 * 1024));
}

QString ReadTextFile(const QString& path) {
    if (!FileExists(path)) return QString();
    if (FileSize(path) > kLargestTextBytes) {
        throw Failure(QCoreApplication::translate("Orvalen", "%1 cannot be read: %2")
                          .arg(path, TextTooLarge()));
    }
    const QByteArray bytes = ReadBytes(path);
    if (bytes.isEmpty()) return QStringLiteral("empty file");
    return DecodeText(bytes);
}

void WriteTextFile(const QString& text, const QString& path) {
    const auto failure = [&](const QString& reason) {
        return Failure(QCoreApplication::translate("Orvalen", "%1 could not be written: %2")
                           .arg(path, reason));
    };
    QByteArray target = PathToBytes(path);
    // A link stays: the file it leads to is the one replaced.
    if (char* resolved = ::realpath(target.constData(), nullptr)) {
        target = resolved;
        std::free(resolved);
    }
    struct stat old {};
    const bool replacing = ::stat(target.constData(), &old) == 0;
    if (replacing && S_ISDIR(old.st_mode)) throw failure(ErrnoText(EISDIR));
    // A device or a pipe is not swapped for a file.
    if (replacing && !S_ISREG(old.st_mode))
        throw failure(QCoreApplication::translate("Orvalen", "Not a regular file"));
    // Nor is a file the user may not change.
    if (replacing && ::access(target.constData(), W_OK) != 0) throw failure(ErrnoText(errno));

    // The text goes to a new file beside the old one, which it replaces in
    // one rename once it is whole and on the disk.
    const qsizetype slash = target.lastIndexOf('/');
    QByteArray temporary = target.left(slash + 1) + ".orvalen-XXXXXX";
    const int fd = CreateUniqueIn(&temporary, temporary.size() - 6);
    if (fd < 0) throw failure(ErrnoText(errno));
    int error = WriteAll(fd, text.toLocal8Bit());
    if (error == 0 && replacing && ::fchmod(fd, old.st_mode & 07777) != 0) error = errno;
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && ::rename(temporary.constData(), target.constData()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temporary.constData());
        throw failure(ErrnoText(error));
    }
}

void DeleteFileQuietly(const QString& path) {
    if (path.isEmpty()) return;
    // unlink never removes a folder, and takes the name as it stands.
    ::unlink(PathToBytes(path).constData());
}

QStringList ListFolderFiles(const QString& folder) {
    const int fd = ::open(PathToBytes(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return {};
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return {};
    }
    QStringList names;
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
        // Regular files and links to them; no sockets, pipes or devices.
        struct stat info {};
        if (::fstatat(fd, entry->d_name, &info, 0) == 0 && S_ISREG(info.st_mode)) {
            names.append(PathFromBytes(entry->d_name));
        }
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

bool FileExists(const QString& path) {
    return KindOf(path) != FileKind::Missing;
}

bool IsNormalFile(const QString& path) {
    return KindOf(path) == FileKind::Regular && !FileNameOf(path).startsWith(QLatin1Char('.'));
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
        const QByteArray value = qgetenv(variable);
        if (!value.isEmpty()) return PathFromBytes(value);
    }
    return QStringLiteral("/tmp");
}

namespace {

// The first line of a small system file; "" when it cannot be read.
QByteArray FirstLine(const char* path) {
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    char buffer[1024];
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    if (got <= 0) return {};
    QByteArray line(buffer, static_cast<qsizetype>(got));
    const qsizetype end = line.indexOf('\n');
    return end < 0 ? line : line.left(end);
}

bool AllOf(const QByteArray& field, bool (*ok)(char)) {
    return !field.isEmpty() && std::all_of(field.begin(), field.end(), ok);
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsHex(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'f');
}

// The machine: its host name and machine id, hashed to a fixed length (a
// host name may be 64 characters, and shows nothing a folder name needs).
QByteArray MachineKey() {
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    const QByteArray id = QByteArray(host) + '\n' + FirstLine("/etc/machine-id");
    return QCryptographicHash::hash(id, QCryptographicHash::Sha256).toHex().left(16);
}

// This boot of the kernel; "" when unknown.
QByteArray BootId() {
    QByteArray id = FirstLine("/proc/sys/kernel/random/boot_id").toLower();
    id.replace('-', QByteArray());
    return AllOf(id, IsHex) ? id : QByteArray();
}

// The process namespace this process sees process ids in ("pid:[N]").
QByteArray PidNamespace() {
    char link[64] = {};
    const ssize_t got = ::readlink("/proc/self/ns/pid", link, sizeof link - 1);
    QByteArray digits;
    for (ssize_t i = 0; i < got; ++i) {
        if (IsDigit(link[i])) digits += link[i];
    }
    return digits.isEmpty() ? QByteArrayLiteral("0") : digits;
}

// When the process started, in clock ticks after boot (the 22nd field of
// its stat, counted after the name in brackets, which may hold spaces);
// "" for no such process.
QByteArray StartTime(qint64 pid) {
    const QByteArray stat = FirstLine(("/proc/" + QByteArray::number(pid) + "/stat").constData());
    const qsizetype name = stat.lastIndexOf(')');
    if (name < 0) return {};
    const QList<QByteArray> fields = stat.mid(name + 2).split(' ');
    return fields.size() > 19 && AllOf(fields[19], IsDigit) ? fields[19] : QByteArray();
}

// Whose a scratch folder is: "<machine>-<boot>-<namespace>-<pid>-<start>".
QByteArray OwnMark() {
    static const QByteArray mark = MachineKey() + '-' + BootId() + '-' + PidNamespace() + '-' +
                                   QByteArray::number(::getpid()) + '-' + StartTime(::getpid());
    return mark;
}

// True only when the mark names a run of this machine that is over.
bool OwnerIsDead(const QByteArray& mark) {
    const QList<QByteArray> f = mark.split('-');
    if (f.size() != 5 || f[0].size() != 16 || !AllOf(f[0], IsHex) || !AllOf(f[1], IsHex) ||
        !AllOf(f[2], IsDigit) || !AllOf(f[3], IsDigit) || !AllOf(f[4], IsDigit))
        return false;
    const QByteArray boot = BootId();
    if (boot.isEmpty() || f[0] != MachineKey()) return false;
    if (f[1] != boot) return true;  // made before this machine last started
    if (f[2] != PidNamespace()) return false;
    return StartTime(f[3].toLongLong()) != f[4];
}

}  // namespace

ScratchFolder::ScratchFolder(const QString& parent, const QString& nameTemplate) {
    // The owner's mark goes before the characters mkdtemp chooses.
    QString marked = nameTemplate;
    if (marked.endsWith(QLatin1String("XXXXXX"))) {
        marked.insert(marked.size() - 6, QString::fromLatin1(OwnMark() + '-'));
    }
    QByteArray name = PathToBytes(JoinPath(parent, marked));
    if (::mkdtemp(name.data())) {
        path_ = PathFromBytes(name);
    } else {
        error_ = ErrnoText(errno);
    }
}

ScratchFolder::~ScratchFolder() {
    remove();
}

bool ScratchFolder::remove() {
    if (!isValid() || removed_) return removed_;
    const QByteArray name = PathToBytes(path_);
    // Depth first, and links are taken away, never followed.
    ::nftw(name.constData(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
    struct stat info {};
    removed_ = ::lstat(name.constData(), &info) != 0 && errno == ENOENT;
    return removed_;
}

int RemoveDeadScratchFolders(const QString& parent, const QString& prefix) {
    const QByteArray folder = PathToBytes(parent);
    const QByteArray start = PathToBytes(prefix);
    DIR* dir = ::opendir(folder.constData());
    if (!dir) return 0;
    QList<QByteArray> dead;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        // "<prefix><mark>-XXXXXX"
        if (!name.startsWith(start) || name.size() < start.size() + 7) continue;
        const QByteArray mark = name.mid(start.size(), name.size() - start.size() - 7);
        if (name.at(name.size() - 7) != '-' || !OwnerIsDead(mark)) continue;
        dead.append(folder + '/' + name);
    }
    ::closedir(dir);
    int removed = 0;
    for (const QByteArray& path : dead) {
        // Only a folder of this user's, never through a link.
        struct stat info {};
        if (::lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode) ||
            info.st_uid != ::getuid())
            continue;
        ::nftw(path.constData(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
        removed += ::lstat(path.constData(), &info) != 0 ? 1 : 0;
    }
    return removed;
}

}  // namespace orv
