// SPDX-License-Identifier: GPL-3.0-or-later
// Streaming rate conversion: the length the input implies, and the pitch
// kept.

#include <gtest/gtest.h>

#include <cmath>

#include "core/Failure.h"
#include "speech/Resampler.h"

namespace orv {
namespace {

// Builds a sine of amplitude 8000 at `hertz`, sampled at `rate`. For example, 440 Hz sampled at
// 8000 Hz repeats about every 18.2 samples, so it changes sign 880 times a second.
QVector<qint16> Tone(int rate, double hertz, int count) {
    QVector<qint16> tone(count);
    for (int i = 0; i < count; ++i) {
        tone[i] = qint16(std::lround(8000 * std::sin(2 * M_PI * hertz * i / rate)));
    }
    return tone;
}

// Counts sign changes between neighbouring samples in [from, to). A zero counts as positive, so a
// 0 next to a negative sample is one crossing.
int Crossings(const QVector<qint16>& samples, qsizetype from, qsizetype to) {
    int crossings = 0;
    for (qsizetype i = from + 1; i < to; ++i) {
        if ((samples[i - 1] < 0) != (samples[i] < 0)) ++crossings;
    }
    return crossings;
}

TEST(Resampler, ConvertsInPiecesToTheImpliedLengthKeepingThePitch) {
    for (int rate : {8000, 16000, 44100}) {
        const QVector<qint16> input = Tone(rate, 440, rate * 2 + 7);
        Resampler resampler(rate, 22050);
        QVector<qint16> output;
        const Resampler::Sink sink = [&](const qint16* data, int count) {
            for (int i = 0; i < count; ++i) output.append(data[i]);
            return true;
        };
        // Pieces of every size, as engines hand them over.
        qsizetype at = 0;
        // Piece sizes run 1, 4, 13, 40, 121, 364, 93, 280, … from piece * 3 % 1000 + 1, so both
        // tiny and large writes occur; the last piece is clipped to what is left.
        for (int piece = 1; at < input.size(); piece = piece * 3 % 1000 + 1) {
            const int count = int(std::min<qsizetype>(piece, input.size() - at));
            ASSERT_TRUE(resampler.write(input.constData() + at, count, sink));
            // The output so far may lag where the written input maps to, but never runs past it.
            EXPECT_LE(output.size(), resampler.outputSample(at + count));
            at += count;
        }
        ASSERT_TRUE(resampler.finish(sink));
        // Once finish has flushed what was held back, the output reaches exactly the mapped length
        // of the whole input.
        EXPECT_EQ(output.size(), resampler.outputSample(input.size())) << rate;
        // For example, 16007 samples at 8000 Hz imply 16007 * 22050 / 8000 ≈ 44119.3 output
        // samples, and within one of that is accepted.
        EXPECT_NEAR(double(output.size()), input.size() * 22050.0 / rate, 1.0) << rate;
        // 440 Hz still: 880 crossings a second, in the middle second.
        EXPECT_NEAR(Crossings(output, 22050 / 2, 22050 * 3 / 2), 880, 4) << rate;
    }
    // A zero input rate is refused with a Failure.
    EXPECT_THROW(Resampler(0, 22050), Failure);
}

}  // namespace
}  // namespace orv
