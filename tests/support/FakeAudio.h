// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QVector>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "speech/AudioOutput.h"
#include "speech/PcmTarget.h"

namespace orv::test {

// What one fake sound stream was given and told. Playback is instant unless
// holdPlayback is set; then play() lets the test consume the buffer.
struct FakeStreamState {
    std::mutex mutex;
    std::condition_variable changed;
    QVector<qint16> samples;  // everything written, in order
    qint64 buffered = 0;      // samples written but not yet played
    qint64 played = 0;        // samples played
    qint64 maxBuffered = 0;
    std::multimap<qint64, std::function<void()>> marks;  // waiting for their sample
    bool holdPlayback = false;
    bool paused = false;
    bool stopped = false;
    bool failed = false;
    double gain = 1.0;
    int pauses = 0;
    int resumes = 0;
    int drains = 0;

    qint64 writtenCount() {
        std::lock_guard<std::mutex> lock(mutex);
        return samples.size();
    }
    // Plays up to count buffered samples, calling the marks it reaches.
    void play(qint64 count);
    // Takes the marks that what was played has reached; the caller holds the
    // lock and calls them once it no longer does.
    std::vector<std::function<void()>> takeReachedMarks();
    // Waits up to timeoutMs until at least count samples were written.
    bool waitForSamples(qint64 count, int timeoutMs);
};

class FakeAudioStream : public AudioStream {
public:
    explicit FakeAudioStream(std::shared_ptr<FakeStreamState> state) : state_(std::move(state)) {}
    ~FakeAudioStream() override { stop(); }
    void writePcm(const qint16* samples, int count) override;
    void waitForRoom(int maxBufferedMs) override;
    void drain() override;
    void pause() override;
    void resume() override;
    void stop() override;
    void setGain(double gain) override;
    bool failed() const override;
    qint64 samplesWritten() const override;
    void notifyWhenPlayed(qint64 sample, std::function<void()> reached) override;

private:
    std::shared_ptr<FakeStreamState> state_;
};

// A sound output that records every stream it opens; with available false
// it has no device.
class FakeAudioOutput : public AudioOutput {
public:
    std::unique_ptr<AudioStream> open() override;

    std::shared_ptr<FakeStreamState> last() const;
    // Every sample written to any stream, in the order of the streams.
    QVector<qint16> allSamples() const;

    bool available = true;
    bool holdPlayback = false;
    int opens = 0;
    mutable std::mutex mutex;
    std::vector<std::shared_ptr<FakeStreamState>> streams;
};

// A PCM target that keeps what it is given; with failAfter set it throws
// once that many samples were written.
class RecordingTarget : public PcmTarget {
public:
    void writePcm(const qint16* samples, int count) override;
    QVector<qint16> samples;
    qint64 failAfter = -1;
};

// Largest absolute sample value.
int PeakAmplitude(const QVector<qint16>& samples);

}  // namespace orv::test
