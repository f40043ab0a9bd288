// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace orv {

class ToolJob;
struct StepFailure;

// "report.final." for ".../report.final.pdf": the document's file name up
// to and with its last dot. A name without a dot is taken whole and given a
// dot ("report" -> "report."), so it still names "report.mp3".
QString SaveAudioBaseName(const QString& documentPath);

// The output name of the piece with the given ordinal (from 1): "file.mp3",
// then "file2.mp3", "file3.mp3", ... for the base name "file.".
QString Mp3FileName(const QString& baseName, int ordinal);
// The same with another extension: "file.m4b", "file2.m4b", ...
QString PieceFileName(const QString& baseName, int ordinal, const QString& extension);

// The path as a tool's argument: a relative one that starts with a dash
// would read as an option, so it gets "./" before it.
QString NotAnOption(const QString& path);

// <program folder>/lame -h <wav> <mp3>.
QStringList WavToMp3Arguments(const QString& programFolder, const QString& wavPath,
                              const QString& mp3Path);

// Starts the program folder's lame on the WAV file as the job, writing the
// MP3 file, ended past limitMs (when not negative). What lame writes to
// standard error is kept: its progress, and why it failed. Failures are
// handed up to handUp; false when it did not start.
bool StartWavToMp3(const QString& programFolder, const QString& wavPath, const QString& mp3Path,
                   ToolJob& encoder, int limitMs,
                   const std::function<void(const StepFailure&)>& handUp);

// How long lame may take over a WAV file the speech wrote: 120 s, and half
// the sound's length more (lame -h runs at about 200 times real time, so
// this is ample for a loaded machine), times timeScale. Past it the
// encoder is ended.
int EncoderLimitMs(const QString& wavPath, double timeScale = 1.0);

// How far lame has come, 0..100, from the last "(NN%)" of its progress on
// standard error; -1 before it said anything.
int EncoderPercent(const QByteArray& errorOutput);

// The last line on lame's standard error that says something, its progress
// display left out; "" when there is none.
QString EncoderMessage(const QByteArray& errorOutput);

}  // namespace orv
