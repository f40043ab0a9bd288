// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <mutex>

#include "speech/AudioOutput.h"
#include "speech/SpeechEngine.h"

namespace orv {

// The speech engine and sound output of a reading, passed through so that
// a failure of either on the voice's threads is told at once: the voice
// itself only hands a failure over at its next call, and a reading waiting
// for its sound to end would wait for ever. Told on the thread that failed,
// once; the failure goes on to the voice as before.
class WatchedSpeech {
public:
    using Told = std::function<void(const QString& description)>;
    WatchedSpeech(SpeechEngine* engine, AudioOutput* audio, Told told);
    ~WatchedSpeech();

    SpeechEngine* engine();
    AudioOutput* audio();  // nullptr when there is no sound output
    // Nothing more is told: whoever was told goes away.
    void forget();

    class Engine;
    class Output;
    class Stream;

private:
    friend class Engine;
    friend class Output;
    friend class Stream;
    // Runs what calls the engine or the stream, telling what it throws.
    template <typename Call>
    auto watch(Call&& call) -> decltype(call());
    void tell(const QString& description);

    std::mutex mutex_;
    Told told_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<Output> audio_;
};

}  // namespace orv
