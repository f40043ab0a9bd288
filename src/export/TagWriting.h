// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the tag writers and readers of every format share, and each
// format's own writer, reader and whole-file check. The export layer's own:
// AudioFileTags.h is what the rest of the program calls.

#include <taglib/tstring.h>

#include <QFile>
#include <QString>
#include <optional>

#include "document/CoverImage.h"
#include "export/Id3Tags.h"

namespace orv {

TagLib::String ToTagLib(const QString& text);
QString FromTagLib(const TagLib::String& text);

// A title, album, name or chapter title as a player shows it, the same in
// every format: control characters (C0, C1, DEL), invisible format
// characters, line and paragraph separators and lone surrogates become
// spaces, runs of white space one space, and a text longer than
// kLongestTagText characters is cut between two whole characters to end in
// an ellipsis within that length.
QString TagText(const QString& text);

// The bytes of a regular file of at least `least` bytes, mapped whole for
// a whole-file check (file keeps the mapping); null otherwise.
const uchar* MapWholeFile(QFile& file, const QString& path, qint64 least);

// The comment every file carries: which voice read it.
QString VoiceComment(const QString& voice);

// Why the file cannot take tags for track k of n ("" when it can): a track
// out of range, no such file, a read-only one.
QString TagTargetProblem(const QString& path, const FileTags& file);
// "the tags of PATH could not be written (REASON)".
QString TagProblem(const QString& path, const QString& reason);
// Why a TagLib save of the file failed: a full disk or TagLib's refusal.
QString SaveProblem(const QString& path);

// A cover's kind and size, from its bytes where they say (a PNG or JPEG
// header), else from its MIME type; width and height 0 when unknown.
struct CoverShape {
    bool png = false;
    int width = 0;
    int height = 0;
    int depth = 0;  // bits per pixel
};
CoverShape ShapeOf(const CoverImage& cover);

// The value of the number field in a tag, below 0 when it is not one.
qint64 TagNumber(const QString& text);

QString WriteMp4Tags(const QString& path, const AudioTags& tags, const FileTags& file);
QString WriteOpusTags(const QString& path, const AudioTags& tags, const FileTags& file);
std::optional<SavedTags> ReadMp4Tags(const QString& path);
std::optional<SavedTags> ReadOpusTags(const QString& path);
bool Mp4IsWhole(const QString& path);
bool OggOpusIsWhole(const QString& path);

}  // namespace orv
