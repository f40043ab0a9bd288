// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>
#include <optional>

namespace orv {

// What tells one document file from another, wherever it lies: a file that
// was moved keeps its key, a file that was changed gets a new one.
struct DocumentKey {
    qint64 size = -1;
    qint64 modified = 0;  // ms since epoch
    QByteArray hash;      // SHA-256 of the first kKeyedBytes bytes
    bool operator==(const DocumentKey& other) const {
        return size == other.size && modified == other.modified && hash == other.hash;
    }
    bool operator!=(const DocumentKey& other) const { return !(*this == other); }
};

// How much of a document's start its key hashes: enough to tell documents
// apart, little enough to key a large book at once.
inline constexpr qint64 kKeyedBytes = 64 * 1024;

// The key of a document file; nothing when it cannot be read (missing, not a
// regular file). Never opens a pipe or a device.
std::optional<DocumentKey> KeyOfDocument(const QString& path);

// A place in a document's text: where its sentence starts and how it opens
// (at most kOpeningLength characters, white space collapsed), so that it is
// found again when positions shift (tidy text on or off, a fix of the
// extraction).
struct ListenerPlace {
    qsizetype position = 0;
    QString opening;
};

inline constexpr int kOpeningLength = 80;

// The place of the sentence that holds position (a word heard, or the start
// of a sentence as the voice tells it): where it starts by the sentence
// rules every reading uses, so it always holds words.
ListenerPlace PlaceIn(const QString& text, qsizetype position);

// Where the place stands in this text: the position when the text there
// still opens so, else the occurrence of the opening nearest to the old
// position, else -1. White space, hyphens and soft hyphens do not count, so
// a word that tidy text joined or a line broken elsewhere still matches;
// when the whole opening is found nowhere (a page break inside it that tidy
// text took away), its first words are looked for the same way.
qsizetype FindPlace(const QString& text, const ListenerPlace& place);

// The listener's places, one per document, kept in one JSON file shared by
// every running copy of the program: each write re-reads the file under a
// lock, so a window and a terminal reading keep each other's places.
class PlaceStore {
public:
    // The most documents kept; the least recently stored go first.
    static constexpr int kMaxDocuments = 1000;

    // "" keeps nothing (find gives nothing, remember does nothing and
    // succeeds).
    explicit PlaceStore(const QString& file);

    // $XDG_STATE_HOME/orvalen/places.json, ~/.local/state/orvalen/places.json
    // when unset or not absolute.
    static QString DefaultFile();

    // The place kept for the document: the one stored under its key, where
    // ever the file was then; nothing for an unknown or changed file.
    std::optional<ListenerPlace> find(const QString& documentPath);
    // Stores (atomically) the place of the document; false when the file
    // could not be written, problem() says why. A document that cannot be
    // read has no key: nothing is stored, and that is no failure.
    bool remember(const QString& documentPath, const ListenerPlace& place);
    // What went wrong last ("" when nothing): a damaged places file set
    // aside as <name>, a folder that cannot be made...
    QString problem() const { return problem_; }

    QString file() const { return file_; }

private:
    struct Entry {
        QString path;
        DocumentKey key;
        ListenerPlace place;
        QString stored;  // when, in UTC, for people reading the file
    };
    // The entries in the file, most recently stored first; nothing when the
    // file is damaged and could not be set aside (so must not be written
    // over), problem_ set.
    std::optional<QVector<Entry>> load();

    QString file_;
    QString problem_;
};

}  // namespace orv
