// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>
#include <memory>

#include "speech/AudioStream.h"

namespace orv {

// The sound output device.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // A new stream on the default output device. Throws Failure with a clear
    // description when there is no device or it cannot be opened.
    virtual std::unique_ptr<AudioStream> open() = 0;
};

inline constexpr char kNoSoundDevice[] =
    QT_TRANSLATE_NOOP("Orvalen", "No sound output device is available");

}  // namespace orv
