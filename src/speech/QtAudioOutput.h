// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include "speech/AudioOutput.h"

namespace orv {

// Sound through Qt Multimedia on the default output device. The sinks live
// on an audio thread of their own with its own event loop, so sound goes on
// while the window is busy. shutdown() (or the destructor) stops and destroys
// every sink; it must run before the application object goes away.
class QtAudioOutput : public AudioOutput {
public:
    QtAudioOutput();
    ~QtAudioOutput() override;
    QtAudioOutput(const QtAudioOutput&) = delete;
    QtAudioOutput& operator=(const QtAudioOutput&) = delete;

    std::unique_ptr<AudioStream> open() override;
    // Stops every sink and ends the audio thread. Streams still held become
    // silent and failed; open() fails from then on.
    void shutdown();

    struct Shared;

private:
    std::shared_ptr<Shared> shared_;
};

}  // namespace orv
