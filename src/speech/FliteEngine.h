// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "speech/SpeechEngine.h"

namespace orv {

// The speech engine on Flite, linked in-process, with the US English voices
// that were found when the program was built ("flite:slt", "flite:rms",
// "flite:awb", "flite:kal16", "flite:kal"). Each voice speaks at its own
// rate (16000 or 8000 samples a second). Flite keeps no state of its own
// between syntheses, so any number run at once.
class FliteEngine : public SpeechEngine {
public:
    FliteEngine();
    QVector<VoiceInfo> voices() override;
    // Speaks sentence by sentence, telling a mark at the start of each
    // sentence and of each word that is heard.
    void synthesize(const QString& text, const SynthesisParams& params, const PcmSink& sink,
                    const MarkSink& marks = MarkSink()) override;
    int sampleRate(const QString& voice) override;
    int parallelSyntheses(const QString& voice) override;

    // Flite's stretch of the durations for a rate of -10..10: 1 at 0, a
    // third at 10 (three times as fast), three at -10, strictly falling.
    static double DurationStretch(int rate);
    static constexpr double kFastest = 3.0;
};

}  // namespace orv
