// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QBuffer>
#include <QtEndian>
#include <vector>

#include "core/Failure.h"
#include "speech/WavWriter.h"

namespace orv {
namespace {

// Checks that WavWriter writes a 44-byte RIFF/WAVE header followed by little-endian 16-bit
// samples, and that a device write error comes out as a thrown Failure rather than a short file.
// The LE32 and LE16 helpers read header fields at byte offsets in the finished buffer.
// FailingDevice accepts bytes up to a fixed capacity and then returns -1 with an error string,
// which the second test expects to find in the Failure's description. Both tests call begin and
// then write, and the first also calls finish, which completes the header.
quint32 LE32(const QByteArray& b, int at) {
    return qFromLittleEndian<quint32>(b.constData() + at);
}
quint16 LE16(const QByteArray& b, int at) {
    return qFromLittleEndian<quint16>(b.constData() + at);
}

TEST(WavWriter, HeaderFieldsDescribe22kHz16BitMonoPcm) {
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    WavWriter writer(buffer, 22050, 1);
    writer.begin();
    const qint16 samples[] = {0, 1000, -1000, 32767, -32768};
    writer.write(samples, 5);
    writer.finish();
    const QByteArray b = buffer.data();
    // Five samples of two bytes each make 10 data bytes after the 44-byte header.
    ASSERT_EQ(b.size(), 44 + 10);
    EXPECT_EQ(b.left(4), QByteArray("RIFF"));
    // The RIFF size counts everything after its own 8 bytes: the 36 remaining header bytes plus
    // the 10 data bytes.
    EXPECT_EQ(LE32(b, 4), 36u + 10u);
    EXPECT_EQ(b.mid(8, 8), QByteArray("WAVEfmt "));
    EXPECT_EQ(LE32(b, 16), 16u);
    EXPECT_EQ(LE16(b, 20), 1u);      // PCM
    EXPECT_EQ(LE16(b, 22), 1u);      // mono
    EXPECT_EQ(LE32(b, 24), 22050u);  // sample rate
    EXPECT_EQ(LE32(b, 28), 44100u);  // byte rate
    EXPECT_EQ(LE16(b, 32), 2u);      // block align
    EXPECT_EQ(LE16(b, 34), 16u);     // bits per sample
    EXPECT_EQ(b.mid(36, 4), QByteArray("data"));
    EXPECT_EQ(LE32(b, 40), 10u);
    // Offsets 6 and 8 past the header are the fourth and fifth samples (index × 2), so the
    // extremes must come through unclipped and in little-endian order.
    EXPECT_EQ(qFromLittleEndian<qint16>(b.constData() + 44 + 6), 32767);
    EXPECT_EQ(qFromLittleEndian<qint16>(b.constData() + 44 + 8), -32768);
}

// A device that takes a number of bytes and then reports a full disk.
class FailingDevice : public QIODevice {
public:
    explicit FailingDevice(qint64 capacity) : capacity_(capacity) { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 size) override {
        // Once the capacity is used up, every later write fails; before that a write may take only
        // part of what it is given.
        if (written_ >= capacity_) {
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        // A short write takes only what fits, e.g. with capacity 1044, 844 written and 800 asked,
        // n is 200; the next call then fails.
        const qint64 n = qMin(size, capacity_ - written_);
        written_ += n;
        return n;
    }

private:
    qint64 capacity_;
    qint64 written_ = 0;
};

TEST(WavWriter, WriteFailureInTheMiddleIsAnErrorNotAShortFile) {
    // The 44 header bytes plus 1000 bytes leave room for the first 400 samples (800 bytes) but for
    // only 200 bytes of the second 800.
    FailingDevice device(44 + 1000);
    WavWriter writer(device, 22050, 1);
    writer.begin();
    std::vector<qint16> samples(400, 7);
    writer.write(samples.data(), 400);  // 800 bytes fit
    try {
        writer.write(samples.data(), 400);
        FAIL() << "the second write should have failed";
    } catch (const Failure& failure) {
        EXPECT_TRUE(failure.description().contains(QStringLiteral("No space left on device")));
    }
}

}  // namespace
}  // namespace orv
