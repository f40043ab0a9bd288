// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/Places.h"

#include <sys/stat.h>
#include <QCoreApplication>

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <vector>

#include "core/Failure.h"
#include "core/FileUtil.h"
#include "core/TextSplitter.h"

namespace orv {

namespace {

// How long a store waits for another copy of the program to finish its own
// write; writes take milliseconds, so a longer wait means something is stuck.
constexpr int kLockWaitMs = 3000;
// The shortest start of an opening looked for when the whole is not found.
constexpr int kShortOpening = 24;
constexpr int kFormatVersion = 1;

// Characters that differ between one extraction of a text and another
// without changing what is read: spaces and line breaks, and the hyphens
// that tidy text takes out when it joins a word broken at a line end.
bool Counts(QChar c) {
    return !c.isSpace() && c != u'-' && c != u'\u00AD' && c != u'\u2010' && c != u'\u2011';
}

QString CountingCharacters(const QString& text) {
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        if (Counts(c)) kept.append(c);
    }
    return kept;
}

// The path as the places file shows it: names that are not valid UTF-8
// cannot be JSON strings, so both the stored and the asked-for paths are
// compared in this form.
QString ShownPath(const QString& path) {
    return QString::fromUtf8(PathToBytes(path));
}

// A free name beside the damaged file for setting it aside, so that an
// earlier damaged file is not overwritten.
QString SetAsideName(const QString& file) {
    const QString first = file + QStringLiteral(".damaged");
    if (!FileExists(first)) return first;
    for (int n = 2; n < 1000; ++n) {
        const QString name = first + QLatin1Char('-') + QString::number(n);
        if (!FileExists(name)) return name;
    }
    return first;
}

QString LockProblem(const QString& file, const QLockFile& lock) {
    switch (lock.error()) {
        case QLockFile::LockFailedError:
            return QCoreApplication::translate(
                       "Orvalen",
                       "The places file %1 is busy: another copy of the program "
                       "holds its lock")
                .arg(file);
        case QLockFile::PermissionError:
            return QCoreApplication::translate("Orvalen",
                                               "The places file %1 cannot be written: %2")
                .arg(file, ErrnoText(EACCES));
        default:
            return QCoreApplication::translate("Orvalen", "The places file %1 cannot be locked")
                .arg(file);
    }
}

std::optional<qint64> WholeNumber(const QJsonValue& value) {
    if (!value.isDouble()) return std::nullopt;
    const double number = value.toDouble();
    if (number != static_cast<double>(static_cast<qint64>(number))) return std::nullopt;
    return static_cast<qint64>(number);
}

}  // namespace

std::optional<DocumentKey> KeyOfDocument(const QString& path) {
    // stat first: a pipe or a device is never opened, so it cannot block.
    struct stat info {};
    if (::stat(PathToBytes(path).constData(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    QByteArray start;
    try {
        start = ReadFileBytes(path, kKeyedBytes);
    } catch (const Failure&) {
        return std::nullopt;
    }
    DocumentKey key;
    key.size = static_cast<qint64>(info.st_size);
    key.modified = static_cast<qint64>(info.st_mtim.tv_sec) * 1000 +
                   static_cast<qint64>(info.st_mtim.tv_nsec) / 1000000;
    key.hash = QCryptographicHash::hash(start, QCryptographicHash::Sha256);
    return key;
}

ListenerPlace PlaceIn(const QString& text, qsizetype position) {
    ListenerPlace place;
    place.position = Sentences(text)
                         .around(static_cast<int>(std::clamp<qsizetype>(position, 0, text.size())))
                         .start;
    QString& opening = place.opening;
    bool space = false;
    for (qsizetype i = place.position; i < text.size() && opening.size() < kOpeningLength; ++i) {
        const QChar c = text.at(i);
        if (c.isSpace()) {
            space = !opening.isEmpty();
            continue;
        }
        if (space) {
            opening.append(u' ');
            space = false;
            if (opening.size() == kOpeningLength) break;  // the space goes below
        }
        opening.append(c);
    }
    // Half a surrogate pair would match nothing.
    if (!opening.isEmpty() && opening.back().isHighSurrogate()) opening.chop(1);
    if (opening.endsWith(u' ')) opening.chop(1);
    return place;
}

qsizetype FindPlace(const QString& text, const ListenerPlace& place) {
    const QString wanted = CountingCharacters(place.opening);
    const qsizetype old = place.position;
    if (wanted.isEmpty()) return old >= 0 && old <= text.size() ? old : -1;

    // Most often the text is the one the place was taken in.
    if (old >= 0 && old < text.size()) {
        qsizetype matched = 0;
        for (qsizetype i = old; i < text.size() && matched < wanted.size(); ++i) {
            const QChar c = text.at(i);
            if (!Counts(c)) continue;
            if (c != wanted.at(matched)) break;
            ++matched;
        }
        if (matched == wanted.size()) return old;
    }

    // The text without what does not count, and where each character of it
    // stands in the text.
    QString kept;
    std::vector<qsizetype> at;
    kept.reserve(text.size());
    at.reserve(static_cast<size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!Counts(text.at(i))) continue;
        kept.append(text.at(i));
        at.push_back(i);
    }
    const auto nearest = [&](const QString& opening) -> qsizetype {
        qsizetype best = -1;
        for (qsizetype found = kept.indexOf(opening); found >= 0;
             found = kept.indexOf(opening, found + 1)) {
            const qsizetype position = at[static_cast<size_t>(found)];
            if (best < 0 || std::abs(position - old) < std::abs(best - old)) best = position;
            if (position > old) break;  // later ones are further still
        }
        return best;
    };
    const qsizetype whole = nearest(wanted);
    if (whole >= 0 || wanted.size() <= kShortOpening) return whole;
    qsizetype cut = kShortOpening;
    if (wanted.at(cut - 1).isHighSurrogate()) --cut;
    return nearest(wanted.left(cut));
}

PlaceStore::PlaceStore(const QString& file) : file_(file) {}

QString PlaceStore::DefaultFile() {
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty() || !QDir::isAbsolutePath(state)) {
        state = QDir::homePath() + QStringLiteral("/.local/state");
    }
    return JoinPath(state, QStringLiteral("orvalen/places.json"));
}

std::optional<QVector<PlaceStore::Entry>> PlaceStore::load() {
    QVector<Entry> entries;
    if (KindOf(file_) == FileKind::Missing) return entries;
    QFile in;
    QString reason;
    if (KindOf(file_) != FileKind::Regular) {
        problem_ = QCoreApplication::translate(
                       "Orvalen", "The places file %1 is not a file; places are not kept")
                       .arg(file_);
        return std::nullopt;
    }
    if (!OpenFile(in, file_, QIODevice::ReadOnly, &reason)) {
        problem_ = QCoreApplication::translate("Orvalen", "The places file %1 cannot be read: %2")
                       .arg(file_, reason);
        return std::nullopt;
    }
    const QByteArray bytes = in.readAll();
    in.close();
    if (bytes.trimmed().isEmpty()) return entries;

    bool sound = false;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    const QJsonValue documents = document.object().value(QLatin1String("documents"));
    if (error.error == QJsonParseError::NoError && document.isObject() && documents.isArray()) {
        sound = true;
        for (const QJsonValue& value : documents.toArray()) {
            const QJsonObject o = value.toObject();
            const auto size = WholeNumber(o.value(QLatin1String("size")));
            const auto modified = WholeNumber(o.value(QLatin1String("modified")));
            const auto position = WholeNumber(o.value(QLatin1String("position")));
            const QByteArray hash =
                QByteArray::fromHex(o.value(QLatin1String("hash")).toString().toLatin1());
            const QJsonValue path = o.value(QLatin1String("path"));
            const QJsonValue opening = o.value(QLatin1String("opening"));
            if (!value.isObject() || !size || *size < 0 || !modified || !position ||
                *position < 0 || hash.size() != 32 || !path.isString() || !opening.isString()) {
                sound = false;
                break;
            }
            Entry entry;
            entry.path = path.toString();
            entry.key = DocumentKey{*size, *modified, hash};
            entry.place = ListenerPlace{*position, opening.toString()};
            entry.stored = o.value(QLatin1String("stored")).toString();
            entries.append(entry);
        }
    }
    if (sound) return entries;

    // What cannot be read is kept for the user to look at, and the program
    // goes on with no places rather than refusing to read.
    const QString aside = SetAsideName(file_);
    try {
        RenameFile(file_, aside);
    } catch (const Failure& failure) {
        problem_ = QCoreApplication::translate(
                       "Orvalen", "The places file %1 is damaged and could not be set aside: %2")
                       .arg(file_, failure.description());
        return std::nullopt;
    }
    problem_ =
        QCoreApplication::translate("Orvalen",
                                    "The places file %1 was damaged; it was set aside as %2 and "
                                    "places are kept afresh")
            .arg(file_, aside);
    return QVector<Entry>();
}

std::optional<ListenerPlace> PlaceStore::find(const QString& documentPath) {
    problem_.clear();
    if (file_.isEmpty() || KindOf(file_) == FileKind::Missing) return std::nullopt;
    const std::optional<DocumentKey> key = KeyOfDocument(documentPath);
    if (!key) return std::nullopt;
    // The lock keeps a write of another copy from landing between the read
    // and the setting aside of a damaged file. Without it (a folder that
    // cannot be written) the file is still read.
    QLockFile lock(file_ + QStringLiteral(".lock"));
    lock.tryLock(kLockWaitMs);
    const std::optional<QVector<Entry>> entries = load();
    if (!entries) return std::nullopt;
    // The entry of this very path first, then one of a moved file.
    const QString path = ShownPath(AbsolutePath(documentPath));
    const Entry* moved = nullptr;
    for (const Entry& entry : *entries) {
        if (entry.key != *key) continue;
        if (entry.path == path) return entry.place;
        if (!moved) moved = &entry;
    }
    if (moved) return moved->place;
    return std::nullopt;
}

bool PlaceStore::remember(const QString& documentPath, const ListenerPlace& place) {
    problem_.clear();
    if (file_.isEmpty()) return true;
    const std::optional<DocumentKey> key = KeyOfDocument(documentPath);
    if (!key) return true;

    const QString folder = QFileInfo(file_).absolutePath();
    QString reason;
    if (!MakeFolders(folder, &reason)) {
        problem_ = QCoreApplication::translate(
                       "Orvalen", "The folder %1 for the listener's places cannot be made: %2")
                       .arg(folder, reason);
        return false;
    }
    QLockFile lock(file_ + QStringLiteral(".lock"));
    if (!lock.tryLock(kLockWaitMs)) {
        problem_ = LockProblem(file_, lock);
        return false;
    }
    // Read again just before writing: another copy may have stored since.
    std::optional<QVector<Entry>> entries = load();
    if (!entries) return false;

    // One entry per path and one per document: an edited file's old entry
    // and a moved file's entry under its old path both give way.
    const QString path = ShownPath(AbsolutePath(documentPath));
    entries->erase(std::remove_if(entries->begin(), entries->end(),
                                  [&](const Entry& e) { return e.path == path || e.key == *key; }),
                   entries->end());
    Entry entry;
    entry.path = path;
    entry.key = *key;
    entry.place = place;
    entry.stored = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
    entries->prepend(entry);
    if (entries->size() > kMaxDocuments) entries->resize(kMaxDocuments);

    QJsonArray documents;
    for (const Entry& e : *entries) {
        documents.append(
            QJsonObject{{QStringLiteral("path"), e.path},
                        {QStringLiteral("size"), double(e.key.size)},
                        {QStringLiteral("modified"), double(e.key.modified)},
                        {QStringLiteral("hash"), QString::fromLatin1(e.key.hash.toHex())},
                        {QStringLiteral("position"), double(e.place.position)},
                        {QStringLiteral("opening"), e.place.opening},
                        {QStringLiteral("stored"), e.stored}});
    }
    const QJsonObject root{{QStringLiteral("version"), kFormatVersion},
                           {QStringLiteral("documents"), documents}};

    QSaveFile out(file_);
    if (!out.open(QIODevice::WriteOnly)) {
        problem_ =
            QCoreApplication::translate("Orvalen", "The places file %1 cannot be written: %2")
                .arg(file_, out.errorString());
        return false;
    }
    // What was listened to is the user's own business.
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    out.write(QJsonDocument(root).toJson(QJsonDocument::Indented));
    if (!out.commit()) {
        problem_ =
            QCoreApplication::translate("Orvalen", "The places file %1 cannot be written: %2")
                .arg(file_, out.errorString());
        return false;
    }
    return true;
}

}  // namespace orv
