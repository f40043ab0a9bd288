// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>
#include <functional>

#include "speech/PcmTarget.h"

namespace orv {

// One stream of sound on the output device: 16-bit signed mono samples at
// SpeechEngine::kSampleRate. Every member may be called from any thread.
class AudioStream : public PcmTarget {
public:
    // Appends samples to what is still to be played and returns at once.
    // Throws Failure when the device has failed or gone away.
    void writePcm(const qint16* samples, int count) override = 0;
    // Blocks while more than maxBufferedMs of sound wait to be played; returns
    // early once the stream is stopped. Throws Failure when the device failed.
    virtual void waitForRoom(int maxBufferedMs) = 0;
    // Blocks until everything written has been heard (or the stream was
    // stopped). Throws Failure when the device failed.
    virtual void drain() = 0;
    // Sound stops where it is; what is buffered stays.
    virtual void pause() = 0;
    // Paused sound goes on from where it stopped.
    virtual void resume() = 0;
    // Discards what is buffered, silences the stream and wakes every waiter;
    // the stream takes nothing more. Never blocks for long.
    virtual void stop() = 0;
    // The loudness sound is played at, 0 silent .. 1 as written; heard at
    // once, not only for sound written afterwards.
    virtual void setGain(double gain) = 0;
    // True once the device failed or went away; a new stream is needed.
    virtual bool failed() const = 0;

    // How many samples were written since the stream opened.
    virtual qint64 samplesWritten() const = 0;
    // Calls reached once the sound has been played up to the given sample,
    // counted as samplesWritten() counts: at once when it has been already.
    // Calls come in the order of their samples, on whatever thread the
    // output plays from, and never while the caller holds a lock of the
    // stream's. A stream that stops drops the calls still waiting.
    virtual void notifyWhenPlayed(qint64 sample, std::function<void()> reached) = 0;
};

}  // namespace orv
