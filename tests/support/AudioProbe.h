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

// The tags mutagen reads, each key with its values ("©nam", "TITLE",
// "TIT2", ...), "seconds", and "covers": "MIME BYTES" for each picture.
QJsonObject MutagenTags(const QString& path);

// The values of one key, "" when it has none.
QString TagText(const QJsonObject& tags, const QString& key);

}  // namespace orv::test
