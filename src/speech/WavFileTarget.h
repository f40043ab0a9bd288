// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFile>
#include <QString>
#include <memory>

#include "speech/PcmTarget.h"
#include "speech/WavWriter.h"

namespace orv {

// A WAV file as the output of a voice: audio is written to disk as it is
// synthesized, in the engine's own format (22050 Hz, 16-bit, mono PCM), and
// close() completes the file.
class WavFileTarget : public PcmTarget {
public:
    WavFileTarget();
    ~WavFileTarget() override;

    // Creates the file, replacing an existing one. Throws Failure.
    void open(const QString& fileName);
    // Writes the sizes into the header and closes the file. Throws Failure
    // when the file could not be completed.
    void close();
    bool isOpen() const { return writer_ != nullptr; }

    // Appends samples; throws Failure when the disk does not take them.
    void writePcm(const qint16* samples, int count) override;
    qint64 dataBytes() const { return writer_ ? writer_->dataBytes() : 0; }

private:
    QFile file_;
    QString fileName_;
    std::unique_ptr<WavWriter> writer_;
};

}  // namespace orv
