// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The checks and the plans of a save's steps, beside the session that takes
// them.

#include <QString>
#include <QStringList>
#include <QVector>

#include "core/ProcessRunner.h"
#include "export/ChapterFiles.h"
#include "export/Id3Tags.h"

namespace orv {

class WavRenderJob;
struct Platform;

// Why nothing could be saved into the folder, or "" when it takes files.
QString OutputFolderProblem(const QString& folder);

// True when the folder is the platform's desktop folder, where MP3 files go
// until the user picks another.
bool IsDesktopFolder(const Platform& platform, const QString& folder);

// Why the MP3 file of a piece cannot be written at that path, or "".
QString Mp3PathProblem(const QString& mp3Path);

// Why an encoder run failed, in the user's words.
QString EncoderProblem(const QString& name, const QString& folder, const ToolRun& run, int limitMs);

// A regular file with something in it.
bool IsNonEmptyFile(const QString& path);

// True when a failure to write says the disk or the user's quota is full.
bool SaysDiskIsFull(const QString& reason);

// The files of a document saved as it always was: file.mp3, file2.mp3, ...
// one per piece of at most kPieceSize characters.
QVector<PlannedFile> PieceFiles(const QString& baseName, const QString& text);

// A file's text cut at its chapter marks, each mark starting a text of its
// own, so the rendering tells the sample where each mark is heard.
QStringList TextsAtMarks(const QString& text, const QVector<MarkPlace>& marks);

// The marks in milliseconds of the file's sound, from where the rendering
// says each text started; the last lasts to the file's end.
QVector<ChapterMark> TimedMarks(const QVector<MarkPlace>& places, const WavRenderJob& rendering);
// The same from the sample where each text started, for a piece whose sound
// follows `offset` samples of others in its file.
QVector<ChapterMark> TimedMarks(const QVector<MarkPlace>& places, const QVector<qint64>& textStarts,
                                qint64 samples, qint64 offset);
// Each mark lasts to the next one's start, the last to the end of the
// file's `samples`.
void EndMarks(QVector<ChapterMark>& marks, qint64 samples);

}  // namespace orv
