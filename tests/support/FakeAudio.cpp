// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/FakeAudio.h"

#include <chrono>
#include <cstdlib>

#include "core/Failure.h"
#include "speech/SpeechEngine.h"

namespace orv::test {

// Implements the fake sound output used by speech tests. Each opened stream shares a
// FakeStreamState with the test, which records samples, counters and flags under that state's
// mutex and wakes the condition variable on changes. Written samples count as played at once
// unless holdPlayback is set; then they stay in buffered until the test calls play. Callbacks
// given to notifyWhenPlayed wait in a multimap keyed by sample position and run once played
// reaches that position, after the mutex is released. waitForRoom and drain block on the same
// condition variable until play, resume or stop lets them go.
void FakeStreamState::play(qint64 count) {
    std::vector<std::function<void()>> reached;
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Only buffered samples can play; asking for more plays just what is left.
        const qint64 n = std::min(count, buffered);
        buffered -= n;
        played += n;
        // Marks are collected under the lock and called after it is released, because a callback
        // that locks the same non-recursive mutex would otherwise deadlock.
        reached = takeReachedMarks();
        changed.notify_all();
    }
    for (const auto& call : reached) call();
}

std::vector<std::function<void()>> FakeStreamState::takeReachedMarks() {
    std::vector<std::function<void()>> reached;
    // upper_bound includes marks at exactly the played count: a mark at sample 640 fires as soon
    // as played reaches 640.
    const auto end = marks.upper_bound(played);
    for (auto it = marks.begin(); it != end; ++it) reached.push_back(std::move(it->second));
    marks.erase(marks.begin(), end);
    return reached;
}

bool FakeStreamState::waitForSamples(qint64 count, int timeoutMs) {
    std::unique_lock<std::mutex> lock(mutex);
    return changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                            [&] { return samples.size() >= count; });
}

void FakeAudioStream::writePcm(const qint16* samples, int count) {
    std::vector<std::function<void()>> reached;
    {
        std::lock_guard<std::mutex> lock(state_->mutex);
        // Failure is checked before stop, so a failed stream throws even after it was stopped.
        if (state_->failed)
            throw Failure(QStringLiteral("The sound output device failed or went away"));
        // After stop, writes are dropped without error.
        if (state_->stopped) return;
        for (int i = 0; i < count; ++i) state_->samples.append(samples[i]);
        if (state_->holdPlayback) {
            state_->buffered += count;
            // maxBuffered lets a test check that the writer kept within the room waitForRoom
            // allowed.
            state_->maxBuffered = std::max(state_->maxBuffered, state_->buffered);
        } else {
            state_->played += count;
            reached = state_->takeReachedMarks();
        }
        state_->changed.notify_all();
    }
    for (const auto& call : reached) call();
}

void FakeAudioStream::setGain(double gain) {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->gain = gain;
}

qint64 FakeAudioStream::samplesWritten() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->samples.size();
}

void FakeAudioStream::notifyWhenPlayed(qint64 sample, std::function<void()> reached) {
    {
        std::lock_guard<std::mutex> lock(state_->mutex);
        // After stop the callback is dropped and never runs.
        if (state_->stopped) return;
        // A position already played runs the callback at once, outside the lock.
        if (sample > state_->played) {
            state_->marks.emplace(sample, std::move(reached));
            return;
        }
    }
    reached();
}

void FakeAudioStream::waitForRoom(int maxBufferedMs) {
    // Converts milliseconds to samples at the engine's rate; widening to qint64 before multiplying
    // avoids overflow, and dividing last keeps short limits from rounding to zero.
    const qint64 limit = static_cast<qint64>(maxBufferedMs) * SpeechEngine::kSampleRate / 1000;
    std::unique_lock<std::mutex> lock(state_->mutex);
    state_->changed.wait(
        lock, [&] { return state_->stopped || state_->failed || state_->buffered <= limit; });
    // A stop ends the wait quietly; only a failure throws, with the same message as writePcm.
    if (state_->failed)
        throw Failure(QStringLiteral("The sound output device failed or went away"));
}

void FakeAudioStream::drain() {
    std::unique_lock<std::mutex> lock(state_->mutex);
    // The drain is counted before waiting, so a test sees it even while drain is still blocked.
    ++state_->drains;
    state_->changed.wait(lock, [&] {
        // A paused stream does not finish draining even when its buffer is empty, until resume
        // wakes it.
        return state_->stopped || state_->failed || (state_->buffered == 0 && !state_->paused);
    });
}

void FakeAudioStream::pause() {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->paused = true;
    ++state_->pauses;
}

void FakeAudioStream::resume() {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->paused = false;
    ++state_->resumes;
    state_->changed.notify_all();
}

void FakeAudioStream::stop() {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->stopped = true;
    // Emptying the buffer and the marks ends pending waits, and no callback runs after stop.
    state_->buffered = 0;
    state_->marks.clear();
    state_->changed.notify_all();
}

bool FakeAudioStream::failed() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->failed;
}

std::unique_ptr<AudioStream> FakeAudioOutput::open() {
    std::lock_guard<std::mutex> lock(mutex);
    // Opens are counted even when there is no device and the call throws.
    ++opens;
    if (!available) throw Failure(QLatin1String(kNoSoundDevice));
    auto state = std::make_shared<FakeStreamState>();
    // Each stream copies holdPlayback when opened; later changes affect only streams opened
    // afterwards.
    state->holdPlayback = holdPlayback;
    streams.push_back(state);
    return std::make_unique<FakeAudioStream>(state);
}

std::shared_ptr<FakeStreamState> FakeAudioOutput::last() const {
    std::lock_guard<std::mutex> lock(mutex);
    return streams.empty() ? nullptr : streams.back();
}

QVector<qint16> FakeAudioOutput::allSamples() const {
    std::lock_guard<std::mutex> lock(mutex);
    QVector<qint16> all;
    for (const auto& state : streams) {
        // The output's mutex is always taken before a stream's, the same order as in open.
        std::lock_guard<std::mutex> streamLock(state->mutex);
        all += state->samples;
    }
    return all;
}

void RecordingTarget::writePcm(const qint16* data, int count) {
    // The check is made before anything of the batch is kept, e.g. failAfter 100, 80 held, 30
    // more: it throws and 80 remain.
    if (failAfter >= 0 && samples.size() + count > failAfter) {
        throw Failure(QStringLiteral("No space left on device"));
    }
    for (int i = 0; i < count; ++i) samples.append(data[i]);
}

int PeakAmplitude(const QVector<qint16>& samples) {
    int peak = 0;
    // Widening before abs lets -32768 give 32768 instead of overflowing qint16.
    for (qint16 s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

}  // namespace orv::test
