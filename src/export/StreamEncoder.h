// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

#include "core/ProcessRunner.h"
#include "export/AudioFormat.h"
#include "export/Id3Tags.h"

namespace orv {

// One M4B or Opus file encoded from the PCM of its pieces' WAV files (16-bit
// mono, SpeechEngine::kSampleRate), fed one after the other through a pipe
// into one encoder process: ffmpeg's own AAC encoder, or opusenc. No WAV
// file ever holds more than one piece, so a book of any length fits.
//
// A job: nothing waits for the encoder; the pipe is written as it takes
// the sound, a piece at a time, and the ends are told by signals. For M4B,
// once the sound is in, a second ffmpeg run copies it (without encoding it
// again) into outputPath with the chapter list, which ffmpeg takes only
// before the sound.
class StreamEncoder : public QObject {
    Q_OBJECT

public:
    // format is M4b or Opus. The encoder writes outputPath (a file of the
    // caller's, which becomes the audio file once it is whole); the M4B's
    // sound waits in scratchFolder for its chapters. An encoder that takes
    // no sound for 120 s times timeScale, or a chapter pass past its limit,
    // is ended.
    StreamEncoder(AudioFormat format, const QString& programFolder, const QString& outputPath,
                  const QString& scratchFolder, double timeScale, QObject* parent = nullptr);
    // What still runs is ended, and its own files in the scratch folder go.
    ~StreamEncoder() override;

    // Starts the encoder; one that cannot start finishes from the event loop.
    void start();
    // Queues a whole WAV file whose sound follows what went before. It is
    // removed once its sound has gone into the pipe (pieceTaken()).
    void append(const QString& wavPath);
    // WAV files queued or going into the pipe.
    int held() const;
    // Samples of sound that went into the pipe so far.
    qint64 samplesFed() const;
    // No more pieces: once the last one went in, the pipe is closed; an M4B
    // then gets these chapters (each from its start to the next one's, the
    // last to the end). Opus chapters go into its tags instead.
    void finish(const QVector<ChapterMark>& marks);
    // Ends every process now and removes the WAV files still queued and its
    // own files; finished() is not emitted.
    void stop();
    bool running() const;

signals:
    // A WAV file's sound went into the pipe, and the file is gone.
    void pieceTaken();
    // The encoder took more sound.
    void progressed();
    // "" when outputPath is whole; otherwise why not, in the user's words
    // ("ffmpeg failed (exit code 1: No space left on device)").
    void finished(const QString& problem);

private:
    void pump();
    bool openNextPiece();
    void encoderEnded(const ToolRun& run);
    void startChapters();
    void chaptersEnded(const ToolRun& run);
    void fail(const QString& problem);
    void endAll();

    struct Private;
    Private* d_ = nullptr;
};

}  // namespace orv
