// SPDX-License-Identifier: GPL-3.0-or-later
#include "speech/WavWriter.h"

#include <QCoreApplication>
#include <QFileDevice>
#include <QIODevice>
#include <QtEndian>
#include <limits>

#include "core/Failure.h"

namespace orv {

namespace {

// Builds the message for a failed write or seek from the device's own error text, with the file
// name put in front when the device is a file that has one.
QString WriteError(QIODevice& device) {
    QString reason = device.errorString();
    if (auto* file = qobject_cast<QFileDevice*>(&device); file && !file->fileName().isEmpty()) {
        reason = file->fileName() + QStringLiteral(": ") + reason;
    }
    return QCoreApplication::translate("Orvalen", "The sound file could not be written (%1)")
        .arg(reason);
}

void PutLE32(char* at, quint32 value) {
    qToLittleEndian(value, at);
}
void PutLE16(char* at, quint16 value) {
    qToLittleEndian(value, at);
}

}  // namespace

WavWriter::WavWriter(QIODevice& device, int sampleRate, int channels)
    : device_(device), sampleRate_(sampleRate), channels_(channels) {}

// QIODevice::write may take fewer bytes than offered, so the rest is offered again until all of it
// is written; a result of 0 or less throws, so a device that stops taking bytes cannot loop
// forever.
void WavWriter::put(const char* data, qint64 size) {
    qint64 done = 0;
    while (done < size) {
        const qint64 n = device_.write(data + done, size - done);
        if (n <= 0) throw Failure(WriteError(device_));
        done += n;
    }
}

// Lays out the standard 44-byte PCM WAV header: RIFF chunk, 16-byte fmt chunk, then the data chunk
// header, all little-endian.
void WavWriter::begin() {
    char header[kHeaderBytes];
    const quint16 blockAlign = static_cast<quint16>(channels_ * 2);
    memcpy(header, "RIFF", 4);
    // The RIFF size counts everything after its first 8 bytes, so 44 - 8 = 36 while the data chunk
    // is still empty.
    PutLE32(header + 4, 36);  // sizes are filled in by finish()
    memcpy(header + 8, "WAVEfmt ", 8);
    PutLE32(header + 16, 16);  // PCM format chunk
    PutLE16(header + 20, 1);   // PCM
    PutLE16(header + 22, static_cast<quint16>(channels_));
    PutLE32(header + 24, static_cast<quint32>(sampleRate_));
    // Byte rate is the sample rate times the bytes per frame: at 22050 Hz mono that is 22050 * 2 =
    // 44100 bytes a second.
    PutLE32(header + 28, static_cast<quint32>(sampleRate_) * blockAlign);
    PutLE16(header + 32, blockAlign);
    PutLE16(header + 34, 16);
    memcpy(header + 36, "data", 4);
    PutLE32(header + 40, 0);
    dataBytes_ = 0;
    put(header, kHeaderBytes);
}

void WavWriter::write(const qint16* samples, int count) {
    if (count <= 0) return;
    const qint64 bytes = static_cast<qint64>(count) * 2;
    // RIFF sizes are 32 bits: stop before a file no player can read.
    if (dataBytes_ + bytes > std::numeric_limits<quint32>::max() - kHeaderBytes) {
        throw Failure(QCoreApplication::translate(
            "Orvalen", "The sound file would exceed the 4 GB limit of WAV files"));
    }
    // WAV samples are little-endian: on a little-endian host the caller's buffer goes out as it
    // is; otherwise a swapped copy is made first.
    if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
        put(reinterpret_cast<const char*>(samples), bytes);
    } else {
        QByteArray le(static_cast<int>(bytes), Qt::Uninitialized);
        qToLittleEndian<qint16>(samples, count, le.data());
        put(le.constData(), bytes);
    }
    dataBytes_ += bytes;
}

void WavWriter::finish() {
    char size[4];
    // For example, 1000 data bytes give a RIFF size of 36 + 1000 = 1036.
    PutLE32(size, static_cast<quint32>(36 + dataBytes_));
    if (!device_.seek(4)) throw Failure(WriteError(device_));
    put(size, 4);
    PutLE32(size, static_cast<quint32>(dataBytes_));
    if (!device_.seek(40)) throw Failure(WriteError(device_));
    put(size, 4);
    // Seeks back past the last sample so the device's position is at the end of the data again
    // after the header was patched.
    if (!device_.seek(kHeaderBytes + dataBytes_)) throw Failure(WriteError(device_));
}

}  // namespace orv
