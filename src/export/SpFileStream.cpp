/*
 * Writes synthesized sound into a WAV file as it arrives. Open() creates the file and has a
 * WavWriter write its header, writePcm() hands samples to that writer, and Close() has the writer
 * finish before it flushes and closes the file. A non-null writer_ is the open state, so opening
 * twice or writing before Open() throws, and Close() on a closed stream does nothing.
 */
#include "export/SpFileStream.h"

#include "app/Failure.h"
#include "speech/SpeechEngine.h"

namespace orv {

SpFileStream::SpFileStream() = default;

SpFileStream::~SpFileStream() {
    if (!writer_) return;
    // A stream dropped without Close() still leaves a readable file.
    try {
        Close();
    } catch (const Failure&) {
    }
}

void SpFileStream::Open(const QString& fileName, int fileMode, bool /*doEvents*/) {
    if (writer_) throw Failure(QStringLiteral("The sound file is already open"));
    if (fileMode != kCreateForWrite) {
        throw Failure(QStringLiteral("Sound files can only be created for writing (mode 3)"));
    }
    if (format_.Type != SpAudioFormat::k22kHz16BitMono) {
        throw Failure(
            QStringLiteral("Audio format %1 is not supported; use 22 (22 kHz 16-bit mono)")
                .arg(format_.Type));
    }
    file_.setFileName(fileName);
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        throw Failure(QStringLiteral("The sound file %1 could not be created (%2)")
                          .arg(fileName, file_.errorString()));
    }
    // The writer is kept only once begin() succeeds, so a failed Open() leaves the stream closed
    // and a later Open() is still allowed.
    auto writer = std::make_unique<WavWriter>(file_, SpeechEngine::kSampleRate, 1);
    try {
        writer->begin();
    } catch (const Failure&) {
        file_.close();
        throw;
    }
    writer_ = std::move(writer);
}

void SpFileStream::writePcm(const qint16* samples, int count) {
    if (!writer_) throw Failure(QStringLiteral("The sound file is not open"));
    writer_->write(samples, count);
}

void SpFileStream::Close() {
    if (!writer_) return;
    // writer_ is emptied before finish(), so even a Close() that throws leaves the stream closed,
    // and the destructor does not try again.
    const std::unique_ptr<WavWriter> writer = std::move(writer_);
    try {
        writer->finish();
    } catch (const Failure&) {
        file_.close();
        throw;
    }
    // Buffered bytes reach the disk here; a full disk shows up now.
    const bool flushed = file_.flush();
    const QString error = file_.errorString();
    file_.close();
    if (!flushed || file_.error() != QFileDevice::NoError) {
        throw Failure(QStringLiteral("The sound file %1 could not be completed (%2)")
                          .arg(file_.fileName(), error));
    }
}

}  // namespace orv
