// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

namespace orv {

// Somewhere a voice's speech can go instead of the sound output: 16-bit
// signed mono samples at SpeechEngine::kSampleRate, handed over in order as
// they are synthesized. A WAV file stream is one.
class PcmTarget {
public:
    virtual ~PcmTarget() = default;
    // Called on the voice's speaking thread, one call at a time. Throws
    // Failure when the samples cannot be taken (a disk that is full, ...);
    // the speech that was under way then stops.
    virtual void writePcm(const qint16* samples, int count) = 0;
};

}  // namespace orv
