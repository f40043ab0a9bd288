// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>
#include <QVector>
#include <functional>

#include "speech/SpeechEngine.h"
#include "support/Fakes.h"

namespace orv::test {

// A speech engine with a fixed voice list. Each character becomes
// samplesPerChar samples of a square wave scaled by the volume, so tests can
// tell speech from silence without espeak-ng. It tells where each sentence
// starts (after ".", "!" or "?" and a space), and with tellWords each word.
class FakeSpeechEngine : public SpeechEngine {
public:
    FakeSpeechEngine();
    QVector<VoiceInfo> voices() override { return voiceList; }
    void synthesize(const QString& text, const SynthesisParams& params, const PcmSink& sink,
                    const MarkSink& marks = MarkSink()) override;

    QVector<VoiceInfo> voiceList;
    QStringList spoken;
    QVector<SynthesisParams> spokenWith;
    int samplesPerChar = 64;
    bool tellWords = false;
    // Runs on the speaking thread before each text is synthesized.
    std::function<void()> beforeSynthesis;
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
