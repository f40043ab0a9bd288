// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <memory>

#include "speech/SpeechEngine.h"

namespace orv {

// The desktop's voices through Speech Dispatcher, the speech server screen
// readers speak through. The server plays the sound itself, so its voices
// read aloud (speakAloud) but give no samples to save.
//
// The constructor starts connecting on a thread of its own, starting the
// server as every desktop client does when none runs (SPEECHD_ADDRESS names
// another); nothing of the program waits for that longer than kAnswerMs.
class SpeechDispatcherEngine : public SpeechEngine {
public:
    SpeechDispatcherEngine();
    ~SpeechDispatcherEngine() override;
    SpeechDispatcherEngine(const SpeechDispatcherEngine&) = delete;
    SpeechDispatcherEngine& operator=(const SpeechDispatcherEngine&) = delete;

    // The voices of every output module, "speechd:MODULE/VOICE". Waits until
    // kAnswerMs after construction at most: a server that has not answered
    // by then lists no voices.
    QVector<VoiceInfo> voices() override;
    // Always throws: the server plays its voices, it hands out no samples.
    void synthesize(const QString& text, const SynthesisParams& params, const PcmSink& sink,
                    const MarkSink& marks = MarkSink()) override;
    // A speech through the server for any "speechd:" voice; null otherwise.
    std::unique_ptr<AloudSpeech> speakAloud(const QString& voice) override;

    static constexpr int kAnswerMs = 1000;

    // The server's rate (-100..100) for a rate of -10..10, and its volume
    // (-100..100) for a volume of 0..100.
    static int ServerRate(int rate);
    static int ServerVolume(int volume);

    struct Listing;

private:
    std::chrono::steady_clock::time_point started_;
    std::shared_ptr<Listing> listing_;
};

}  // namespace orv
