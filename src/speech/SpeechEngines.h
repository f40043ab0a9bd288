// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QVector>
#include <mutex>

#include "speech/SpeechEngine.h"

namespace orv {

// Every engine of the program behind one: one voice list across engines,
// and speech with any voice at kSampleRate, whatever the engine's own rate.
// The engines are not owned and must outlive it.
class SpeechEngines : public SpeechEngine {
public:
    // Adds an engine; the voice list lists them in the order they were
    // added. The first is the one a voice no engine lists is handed to.
    void add(SpeechEngine* engine);

    QVector<VoiceInfo> voices() override;
    void synthesize(const QString& text, const SynthesisParams& params, const PcmSink& sink,
                    const MarkSink& marks = MarkSink()) override;
    int sampleRate(const QString& voice) override;
    int parallelSyntheses(const QString& voice) override;
    std::unique_ptr<AloudSpeech> speakAloud(const QString& voice) override;

    // The engine that speaks the voice, and the identifier that engine knows
    // it by ("espeak-ng:gmw/en" is espeak-ng's "gmw/en"); null when there are
    // no engines.
    SpeechEngine* engineOf(const QString& voice, QString* own = nullptr);

private:
    std::mutex mutex_;
    QVector<SpeechEngine*> engines_;
};

}  // namespace orv
