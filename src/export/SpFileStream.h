#pragma once

#include <QFile>
#include <QString>
#include <memory>

#include "export/WavWriter.h"
#include "speech/PcmTarget.h"

namespace orv {

// The audio format of a file stream. Type 22 is 22050 Hz, 16-bit, mono PCM,
// the format the speech engine produces; it is the only one offered.
class SpAudioFormat {
public:
    static constexpr int k22kHz16BitMono = 22;
    int Type = k22kHz16BitMono;
};

// A WAV file as the output of a voice: audio is written to disk as it is
// synthesized, and Close() completes the file.
class SpFileStream : public PcmTarget {
public:
    static constexpr int kCreateForWrite = 3;

    SpFileStream();
    ~SpFileStream() override;

    SpAudioFormat& Format() { return format_; }
    // Creates the file, replacing an existing one (mode 3). Throws Failure.
    void Open(const QString& fileName, int fileMode = kCreateForWrite, bool doEvents = false);
    // Writes the sizes into the header and closes the file. Throws Failure
    // when the file could not be completed.
    void Close();
    bool isOpen() const { return writer_ != nullptr; }

    // Appends samples; throws Failure when the disk does not take them.
    void writePcm(const qint16* samples, int count) override;
    qint64 dataBytes() const { return writer_ ? writer_->dataBytes() : 0; }

private:
    SpAudioFormat format_;
    QFile file_;
    std::unique_ptr<WavWriter> writer_;
};

}  // namespace orv
