// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

class QIODevice;

namespace orv {

// Writes 16-bit PCM as a WAV file onto a seekable device: a header with
// placeholder sizes first, the samples as they come, and the real sizes when
// finished. Every failure to write throws Failure, so a short file is never
// taken for a complete one.
class WavWriter {
public:
    static constexpr int kHeaderBytes = 44;

    WavWriter(QIODevice& device, int sampleRate, int channels);
    void begin();
    void write(const qint16* samples, int count);
    // Fills in the RIFF and data sizes.
    void finish();
    qint64 dataBytes() const { return dataBytes_; }

private:
    void put(const char* data, qint64 size);

    QIODevice& device_;
    int sampleRate_;
    int channels_;
    qint64 dataBytes_ = 0;
};

}  // namespace orv
