// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>
#include <vector>

namespace orv {

class TextStartTap;
class Voice;
class VoiceList;
class WavFileTarget;
struct StepFailure;

// Speaks a piece of text into a WAV file, as one text or as several that
// follow one another, and tells how it went by finished(); nothing waits for
// the voice. The texts are queued one after the other into the same file, so
// that the finished file tells where each one's sound starts: the places of
// chapter marks, counted in the samples the voice really wrote.
//
// Failing statements are handed up to handUp, for the window or the
// command line to show. The voice must
// outlive the job, and is given back to the sound output once the job is
// done, stopped or destroyed.
class WavRenderJob : public QObject {
    Q_OBJECT

public:
    explicit WavRenderJob(std::function<void(const StepFailure&)> handUp,
                          QObject* parent = nullptr);
    // Speech still going into the file is stopped, and the file goes.
    ~WavRenderJob() override;

    // Queues the texts into a new file at wavPath, with the voice set to the
    // voice at listIndex of the list unless that is -1. A rendering that
    // cannot start finishes from the event loop, never inside start().
    void start(const QStringList& texts, const QString& wavPath, Voice* voice,
               const VoiceList* voices, int listIndex);
    // Ends the speech and removes the file; finished() is not emitted.
    void stop();
    bool running() const { return running_; }

    // Once finished well: the sample at which each text's sound starts in
    // the file (a text without sound starts where the next one does), and
    // the file's length in samples.
    const QVector<qint64>& textStarts() const { return textStarts_; }
    qint64 samples() const { return samples_; }

signals:
    // Characters of the text synthesized so far.
    void progressed(int charactersDone);
    // "" when the file is whole; otherwise why not, and no file is left.
    void finished(const QString& result);

private:
    void spoken(int text);
    void end(const QString& failure, bool stopped);
    QString finish(bool stopped, const QString& failure);

    std::function<void(const StepFailure&)> handUp_;
    Voice* voice_ = nullptr;
    QString wavPath_;
    std::unique_ptr<WavFileTarget> stream_;
    std::vector<std::unique_ptr<TextStartTap>> taps_;  // one per text, between voice and file
    bool queued_ = false;                              // the voice took the texts
    bool running_ = false;
    int firstText_ = 0;  // the voice's numbers of the first and last texts
    int lastText_ = 0;
    int done_ = 0;  // characters of the texts before the one being spoken
    QVector<int> lengths_;
    QVector<qint64> textStarts_;
    qint64 samples_ = 0;
};

}  // namespace orv
