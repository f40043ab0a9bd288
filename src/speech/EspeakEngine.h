// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "speech/SpeechEngine.h"

namespace orv {

// The speech engine on espeak-ng, linked in-process. espeak-ng keeps one
// global state, so every instance shares one lock and one initialization.
class EspeakEngine : public SpeechEngine {
public:
    EspeakEngine();
    QVector<VoiceInfo> voices() override;
    void synthesize(const QString& text, const SynthesisParams& params, const PcmSink& sink,
                    const MarkSink& marks = MarkSink()) override;

    // espeak-ng's words per minute for a rate of -10..10: normal speed at 0,
    // three times that at 10, espeak-ng's slowest at -10, strictly rising.
    static int WordsPerMinute(int rate);
    static constexpr double kFastest = 3.0;
};

}  // namespace orv
