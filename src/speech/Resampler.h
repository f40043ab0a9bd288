// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>
#include <vector>

#include "speech/SpeechEngine.h"

struct soxr;

namespace orv {

// Streaming conversion of 16-bit mono sound from one rate to another, on
// libsoxr. The output of the whole input has the length the input implies,
// outputSample(input length), once finish() has flushed it: the marks of a
// text, scaled with outputSample(), stay within its sound.
class Resampler {
public:
    using Sink = SpeechEngine::PcmSink;

    // Throws Failure for a rate below 1 or when libsoxr refuses the rates.
    Resampler(int inputRate, int outputRate);
    ~Resampler();
    Resampler(const Resampler&) = delete;
    Resampler& operator=(const Resampler&) = delete;

    // Converts the samples, handing the sound that is ready to the sink;
    // false once the sink said to stop (nothing more is handed to it).
    bool write(const qint16* samples, int count, const Sink& sink);
    // Hands over the rest, up to the length the input implies.
    bool finish(const Sink& sink);

    // Where an input sample is heard in the output.
    qint64 outputSample(qint64 inputSample) const;

private:
    bool hand(const qint16* samples, qint64 count, const Sink& sink);

    soxr* soxr_ = nullptr;
    int inputRate_;
    int outputRate_;
    qint64 input_ = 0;   // samples written
    qint64 output_ = 0;  // samples handed to the sink
    bool stopped_ = false;
    std::vector<qint16> buffer_;
};

}  // namespace orv
