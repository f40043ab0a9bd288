// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/WatchedSpeech.h"

#include <exception>
#include <utility>

#include "core/Failure.h"

namespace orv {

// Returns what the call returns; a Failure or std::exception is told by its description and then
// rethrown unchanged, so the caller still sees it. Other exception types pass through without
// being told.
template <typename Call>
auto WatchedSpeech::watch(Call&& call) -> decltype(call()) {
    try {
        return call();
    } catch (const Failure& failure) {
        tell(failure.description());
        throw;
    } catch (const std::exception& e) {
        tell(QString::fromUtf8(e.what()));
        throw;
    }
}

// The callback is taken out with std::exchange before it runs, so only the first failure is ever
// told. Running under the mutex means forget() waits for a telling under way.
void WatchedSpeech::tell(const QString& description) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (told_) std::exchange(told_, nullptr)(description);
}

// Only synthesize is watched; listing voices passes straight through.
class WatchedSpeech::Engine : public SpeechEngine {
public:
    Engine(WatchedSpeech& watch, SpeechEngine* engine) : watch_(watch), engine_(engine) {}
    QVector<VoiceInfo> voices() override { return engine_->voices(); }
    void synthesize(const QString& text, const SynthesisParams& params, const PcmSink& sink,
                    const MarkSink& marks) override {
        watch_.watch([&] { engine_->synthesize(text, params, sink, marks); });
    }

private:
    WatchedSpeech& watch_;
    SpeechEngine* engine_;
};

// Owns the stream it wraps. Writing, waiting for room and draining are watched; pause, resume,
// stop and the queries pass straight through untold.
class WatchedSpeech::Stream : public AudioStream {
public:
    Stream(WatchedSpeech& watch, std::unique_ptr<AudioStream> stream)
        : watch_(watch), stream_(std::move(stream)) {}
    void writePcm(const qint16* samples, int count) override {
        watch_.watch([&] { stream_->writePcm(samples, count); });
    }
    void waitForRoom(int maxBufferedMs) override {
        watch_.watch([&] { stream_->waitForRoom(maxBufferedMs); });
    }
    void drain() override {
        watch_.watch([&] { stream_->drain(); });
    }
    void pause() override { stream_->pause(); }
    void resume() override { stream_->resume(); }
    void stop() override { stream_->stop(); }
    bool failed() const override { return stream_->failed(); }
    qint64 samplesWritten() const override { return stream_->samplesWritten(); }
    void notifyWhenPlayed(qint64 sample, std::function<void()> reached) override {
        stream_->notifyWhenPlayed(sample, std::move(reached));
    }

private:
    WatchedSpeech& watch_;
    std::unique_ptr<AudioStream> stream_;
};

class WatchedSpeech::Output : public AudioOutput {
public:
    Output(WatchedSpeech& watch, AudioOutput* audio) : watch_(watch), audio_(audio) {}
    // Each stream opened is wrapped, and keeps a reference to this WatchedSpeech, which must
    // therefore outlive it.
    std::unique_ptr<AudioStream> open() override {
        return std::make_unique<Stream>(watch_, audio_->open());
    }

private:
    WatchedSpeech& watch_;
    AudioOutput* audio_;
};

// A null engine or audio output leaves its wrapper null, so engine() or audio() then returns
// nullptr.
WatchedSpeech::WatchedSpeech(SpeechEngine* engine, AudioOutput* audio, Told told)
    : told_(std::move(told)) {
    if (engine) engine_ = std::make_unique<Engine>(*this, engine);
    if (audio) audio_ = std::make_unique<Output>(*this, audio);
}

WatchedSpeech::~WatchedSpeech() = default;

SpeechEngine* WatchedSpeech::engine() {
    return engine_.get();
}

AudioOutput* WatchedSpeech::audio() {
    return audio_.get();
}

// Takes the same mutex as tell(), so once this returns no telling is running and none follows.
void WatchedSpeech::forget() {
    std::lock_guard<std::mutex> lock(mutex_);
    told_ = nullptr;
}

}  // namespace orv
