// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>
#include <QVector>
#include <chrono>
#include <functional>
#include <mutex>

#include "speech/SpeechEngine.h"
#include "support/Fakes.h"

namespace orv::test {

// A speech engine with a fixed voice list. Each character becomes
// samplesPerChar samples of a square wave scaled by the volume, so tests can
// tell speech from silence without espeak-ng. It tells where each sentence
// starts (after ".", "!" or "?" and a space), and with tellWords each word.
// Up to `parallel` threads may synthesize with it at once.
class FakeSpeechEngine : public SpeechEngine {
public:
    FakeSpeechEngine();
    QVector<VoiceInfo> voices() override { return voiceList; }
    void synthesize(const QString& text, const SynthesisParams& params, const PcmSink& sink,
                    const MarkSink& marks = MarkSink()) override;
    int parallelSyntheses(const QString& voice) override {
        (void)voice;
        return parallel;
    }
    // The most syntheses that ran at the same time so far.
    int mostAtOnce() const;
    // Characters handed to synthesize() so far; any thread may ask.
    qint64 charactersGiven() const;

    QVector<VoiceInfo> voiceList;
    QStringList spoken;
    QVector<SynthesisParams> spokenWith;
    int samplesPerChar = 64;
    bool tellWords = false;
    // Runs on the speaking thread before each text is synthesized, one
    // thread at a time.
    std::function<void()> beforeSynthesis;
    int parallel = 1;
    // The time each character takes, as with a slow engine.
    std::chrono::microseconds perCharacter{0};

private:
    mutable std::mutex mutex_;  // over what the syntheses record
    int running_ = 0;
    int most_ = 0;
    qint64 given_ = 0;
};

// A voice of the named engine (one of engines::k...), as the engine lists it.
VoiceInfo EngineVoice(const char* engine, const char* id, const char* name, QStringList languages,
                      bool canSave = true);

// The test's own program folder and settings, speaking with the fake engine.
class TempPlatform : public TempProgram {
public:
    // Hides TempProgram::platform(): the same platform with the fake engine.
    Platform platform();

    FakeSpeechEngine speech;
};

}  // namespace orv::test
