#pragma once

#include <QString>
#include <QStringList>

#include "core/ProcessRunner.h"

namespace orv {

class Dialogs;

// "report.final." for ".../report.final.pdf": the document's file name up
// to and with its last dot. A name without a dot is taken whole and given a
// dot ("report" -> "report."), so it still names "report.mp3".
QString SaveAudioBaseName(const QString& documentPath);

// The output name of the piece with the given ordinal (from 1): "file.mp3",
// then "file2.mp3", "file3.mp3", ... for the base name "file.".
QString Mp3FileName(const QString& baseName, int ordinal);

// <program folder>/lame -h <wav> <mp3>.
QStringList WavToMp3Arguments(const QString& programFolder, const QString& wavPath,
                              const QString& mp3Path);

// Encodes the WAV file into the MP3 file with the program folder's lame and
// waits for it. Returns how the encoder's run ended, with what it wrote to
// standard error. Failures are reported through the dialogs.
ToolRun WavToMp3(Dialogs& dialogs, const QString& programFolder, const QString& wavPath,
                 const QString& mp3Path);

}  // namespace orv
