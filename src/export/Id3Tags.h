// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QVector>
#include <optional>

#include "document/CoverImage.h"

namespace orv {

// What the audio files of one document are tagged with.
struct AudioTags {
    QString title;   // the document's title
    QString author;  // "" when the document names none
    QString voice;   // the name of the voice that read it
    // What ties the files to the document and the way it was split, so a
    // later batch can tell a whole earlier save from files of another
    // document that happen to have the same names (see SavedParts.h).
    QString source;    // SourceTagValue() of the document; "" writes none
    QString split;     // "chapters" or "pieces", as the save was asked
    CoverImage cover;  // none when empty
};

// The longest title, album or author a tag holds, in characters: players
// show a line of it, and a document's title can run for pages.
inline constexpr int kLongestTagText = 250;

// The user-defined text frames (TXXX) that carry AudioTags::source,
// AudioTags::split and FileTags::characters; in an M4B the freeform items
// "----:com.orvalen:NAME", in an Opus file the comments of these names.
inline constexpr char kSourceFrame[] = "ORVALEN SOURCE";
inline constexpr char kSplitFrame[] = "ORVALEN SPLIT";
inline constexpr char kCharactersFrame[] = "ORVALEN CHARACTERS";

// What a saved file's tags say of the save it came from.
struct SavedTags {
    int track = 0;  // 1 <= track <= tracks
    int tracks = 0;
    QString source;
    QString split;
    qint64 characters = -1;  // below 0 when the file does not say
};

// A chapter within one MP3 file, in milliseconds of its sound.
struct ChapterMark {
    QString title;
    qint64 startMs = 0;
    qint64 endMs = 0;
};

// What one MP3 file is tagged with besides its document's tags.
struct FileTags {
    QString title;  // the file's own title
    int track = 1;  // counted from 1
    int tracks = 1;
    QVector<ChapterMark> marks;  // in the order they are heard
    qint64 characters = -1;      // of the text it holds; below 0 writes none
};

// The title of piece k of n: "<title> (part k of n)", or the title alone
// when there is one piece.
QString PieceTitle(const QString& title, int piece, int pieces);

// True when the file holds MPEG audio, the only kind that takes ID3 tags.
bool IsMpegAudio(const QString& path);

// Writes ID3v2.4 tags into the finished MP3 file of piece `piece` of
// `pieces` (counted from 1): the piece's title, the document's title as the
// album, the author as the artist (none when there is none), the track
// "k/n", the genre "Speech", a comment that names the voice, and the
// source, split and characters frames when they are given. Tags the
// file had are replaced. Returns "" when the tags were written, else why
// not; the MP3 file stays either way.
QString WriteId3Tags(const QString& mp3Path, const AudioTags& tags, int piece, int pieces);
// The same with the file's own title and track, and its chapter marks as
// ID3v2 CHAP frames (elements "ch0001", ... each titled by a TIT2 frame of
// its own) listed in order by one top-level CTOC frame, which is what
// audiobook players look for. A file without marks gets neither. The
// cover, when given, is the front cover picture (APIC).
QString WriteId3Tags(const QString& mp3Path, const AudioTags& tags, const FileTags& file);

// What the ID3v2 tag of an MP3 file of ours says of its save; nothing when
// it has no tag or no track "k/n".
std::optional<SavedTags> ReadId3Tags(const QString& mp3Path);

}  // namespace orv
