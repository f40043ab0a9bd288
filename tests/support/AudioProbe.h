// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Audio files read back as players would, by tools of their own: ffprobe
// for the chapter list and the length, mutagen for the tags and the cover.

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

namespace orv::test {

struct ProbedChapter {
    QString title;
    double start = 0;  // seconds
    double end = 0;
};

struct Probed {
    bool ok = false;
    QString codec;        // of the sound stream
    double seconds = -1;  // of the sound
    QList<ProbedChapter> chapters;
};

// What `ffprobe -show_chapters -show_streams -show_format` says of the file.
Probed Probe(const QString& path);

// What mutagen reads of an M4B or Opus file: "tags", each key with its
// values ("©nam", "TITLE", ...), and an Opus file's "pictures".
QJsonObject MutagenTags(const QString& path);

// The values of one key, one a line ("2/3" for a pair); "" when it has none.
QString TagText(const QJsonObject& read, const QString& key);

// Each cover picture as "MIME BYTES".
QStringList Covers(const QJsonObject& read);

}  // namespace orv::test
