#pragma once

#include "speech/SpeechEngine.h"

namespace orv {

// The speech engine on espeak-ng, linked in-process. espeak-ng keeps one
// global state, so every instance shares one lock and one initialization.
class EspeakEngine : public SpeechEngine {
public:
    EspeakEngine();
    QVector<VoiceInfo> voices() override;
    void synthesize(const QString& text, const SynthesisParams& params,
                    const PcmSink& sink) override;

    // espeak-ng's words per minute for a rate of -10..10.
    static int WordsPerMinute(int rate);
};

}  // namespace orv
