// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>

#include "speech/PcmTarget.h"
#include "speech/WavFileTarget.h"

namespace orv {

// Passes one text's sound on to the file and notes the file's length when
// the first of it came: where that text starts. Written on the voice's
// thread; read once the voice is done.
class TextStartTap : public PcmTarget {
public:
    explicit TextStartTap(WavFileTarget& file) : file_(file) {}
    void writePcm(const qint16* samples, int count) override {
        if (start_.load() < 0) start_.store(file_.dataBytes() / qint64(sizeof(qint16)));
        file_.writePcm(samples, count);
    }
    // The sample of the file at which this text's sound starts; -1 for none.
    qint64 start() const { return start_.load(); }

private:
    WavFileTarget& file_;
    std::atomic<qint64> start_{-1};
};

}  // namespace orv
