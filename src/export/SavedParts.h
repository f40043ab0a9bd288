// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "export/AudioFormat.h"

namespace orv {

// What an MP3 file of ours says of the document it was saved from: the
// document's key (size, modification time and a hash of its start, as
// KeyOfDocument() gives it) as "size=N modified=MS sha256=HEX"; "" when the
// document cannot be read. A changed document gets another value, so its
// old files no longer count as its save.
QString SourceTagValue(const QString& documentPath);
// "chapters" or "pieces".
QString SplitTagValue(bool chapterFiles);

// True when the file is MPEG audio layer III that runs in whole frames to
// its end (after an ID3v2 tag at its start, before an ID3v1 tag at its
// end). With a Xing/Info header, as lame writes, the stream's length it
// records must be the length found; without one every frame is walked. A
// file cut off anywhere, even between frames, is not whole.
bool MpegAudioIsWhole(const QString& mp3Path);

// The seconds of sound in the audio files (MP3, M4B or Opus).
double AudioSeconds(const QStringList& paths);

// An earlier save of a document found whole in its output folder.
struct EarlierSave {
    QStringList files;       // in the order of their tracks
    qint64 characters = -1;  // of the text they hold; below 0 when a file does not say
};

// The document's MP3 files as a save into the folder would name them, when
// every one of them is there and whole: tracks "k/n" for every k from 1 to
// n, each tagged with the document's SourceTagValue() and the split asked
// for, named as the save names them (NAME.mp3, NAME2.mp3, ... or, by
// chapter, "NAME - NN - TITLE.mp3"), and each MpegAudioIsWhole(). Nothing
// when a part is missing, cut off or saved from another document.
// For M4B and Opus the same with their extension, where a save that is not
// by chapter (or by chapter of a document without any) is one file, NAME.m4b
// or NAME.opus, tagged track 1/1, and each file is AudioFileIsWhole().
std::optional<EarlierSave> FindWholeSave(const QString& documentPath, const QString& outputFolder,
                                         bool chapterFiles, AudioFormat format = AudioFormat::Mp3);

}  // namespace orv
