// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "core/ToolJob.h"

namespace orv {

struct StepFailure;

// One piece of a document on its way to an MP3 file: its WAV file, the file
// of our own the encoder writes, and the MP3 file that one becomes once it
// is whole.
struct EncodedPiece {
    int document = 0;
    int number = 0;
    qint64 characters = 0;
    QString wavPath;
    QString partPath;
    QString mp3Path;
    ToolJob encoder;
    int limitMs = -1;    // EncoderLimitMs() of its WAV file
    bool ended = false;  // its encoder finished
};

// The encoders of a save, at most `size` at once, each lame turning one
// piece's WAV file into its part file. They run at a lower priority than the
// program, giving way to the speech of the next piece and to what the user
// does. Each encoder is a job: the pool says when one ended and when one
// told how far it has come.
class EncoderPool : public QObject {
    Q_OBJECT

public:
    // Each encoder's time limit is EncoderLimitMs() times timeScale.
    explicit EncoderPool(int size, double timeScale = 1.0, QObject* parent = nullptr)
        : QObject(parent), size_(size < 1 ? 1 : size), timeScale_(timeScale) {}
    // Every encoder still running is ended, its files removed.
    ~EncoderPool() override { endAll(); }

    int size() const { return size_; }
    bool full() const { return int(running_.size()) >= size_; }
    bool empty() const { return running_.empty(); }
    // Encoders running, each with its piece's WAV file.
    int running() const { return int(running_.size()); }
    // Starts the piece's encoder (failing statements of the MP3 encoding go
    // to handUp); one that did not start ends from the event loop.
    void start(const QString& programFolder, std::unique_ptr<EncodedPiece> piece,
               const std::function<void(const StepFailure&)>& handUp);
    // The pieces whose encoder ended, in the order they started; one that
    // ran past its limit was ended (timedOut).
    std::vector<std::unique_ptr<EncodedPiece>> takeEnded();
    // Ends every encoder without waiting for it (each is told to end now and
    // killed after a grace, away from the caller), removes their files, and
    // gives their pieces back.
    std::vector<std::unique_ptr<EncodedPiece>> endAll();
    // An encoder writes the piece that becomes this MP3 file.
    bool encoding(const QString& mp3Path) const { return documentOf(mp3Path) >= 0; }
    // The document whose piece an encoder writes into this MP3 file, or -1.
    int documentOf(const QString& mp3Path) const;
    // Characters of the document's pieces encoded so far, by lame's own
    // count; a piece counts whole only once its encoder ended.
    qint64 charactersEncoded(int document) const;

signals:
    // An encoder ended: takeEnded() has its piece.
    void encoderEnded();
    // An encoder said how far it has come.
    void progressed();

private:
    int size_;
    double timeScale_;
    std::vector<std::unique_ptr<EncodedPiece>> running_;
};

}  // namespace orv
