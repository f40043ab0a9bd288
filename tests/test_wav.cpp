/*
 * Unit tests for writing WAV audio, driven through two types: WavWriter, which writes a header,
 * samples and a finish step to any QIODevice, and WavFileTarget, which opens a path with a format
 * and mode and is written with writePcm and Close. The tests read back the bytes and check the
 * 44-byte header field by field. A small QIODevice that runs out of room simulates a full disk.
 * Errors are expected as thrown Failure objects.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include "core/Failure.h"
#include "speech/WavFileTarget.h"
#include "speech/WavWriter.h"

namespace orv {
namespace {

// Reads an unsigned little-endian value at byte offset at; callers check the array's size first so
// the read stays inside it.
quint32 LE32(const QByteArray& b, int at) {
    return qFromLittleEndian<quint32>(b.constData() + at);
}
quint16 LE16(const QByteArray& b, int at) {
    return qFromLittleEndian<quint16>(b.constData() + at);
}

// An unreadable file gives an empty array, so the size checks that follow fail instead of reading
// past the end.
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Five mono 16-bit samples make 10 data bytes, so the RIFF size is 36 + 10 and the byte rate is
// 22050 × 2 = 44100; offsets 44 + 6 and 44 + 8 are samples 3 and 4, the extreme values.
TEST(WavWriterTest, HeaderFieldsDescribe22kHz16BitMonoPcm) {
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    WavWriter writer(buffer, 22050, 1);
    writer.begin();
    const qint16 samples[] = {0, 1000, -1000, 32767, -32768};
    writer.write(samples, 5);
    writer.finish();
    const QByteArray b = buffer.data();
    ASSERT_EQ(b.size(), 44 + 10);
    EXPECT_EQ(b.left(4), QByteArray("RIFF"));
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
    EXPECT_EQ(qFromLittleEndian<qint16>(b.constData() + 44 + 6), 32767);
    EXPECT_EQ(qFromLittleEndian<qint16>(b.constData() + 44 + 8), -32768);
}

// With no samples, only the header is written: the RIFF size is 36 and the data size is 0.
TEST(WavWriterTest, FileWithoutSamplesIsAValidEmptyWav) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("empty.wav"));
    WavFileTarget stream;
    stream.Format().Type = 22;
    stream.Open(path, 3, false);
    stream.Close();
    const QByteArray b = ReadAll(path);
    ASSERT_EQ(b.size(), 44);
    EXPECT_EQ(LE32(b, 4), 36u);
    EXPECT_EQ(LE32(b, 40), 0u);
}

// A device that takes a number of bytes and then reports a full disk.
class FailingDevice : public QIODevice {
public:
    // The device opens itself, so WavWriter can write to it without the test opening it.
    explicit FailingDevice(qint64 capacity) : capacity_(capacity) { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    // Accepts bytes until capacity_ is used up, taking only part of a write that crosses the
    // limit. Once it is full, it sets the error string and returns -1.
    qint64 writeData(const char*, qint64 size) override {
        if (written_ >= capacity_) {
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        const qint64 n = qMin(size, capacity_ - written_);
        written_ += n;
        return n;
    }

private:
    qint64 capacity_;
    qint64 written_ = 0;
};

TEST(WavWriterTest, WriteFailureInTheMiddleIsAnErrorNotAShortFile) {
    // The room is 1044 bytes: the 44-byte header, the first 800-byte write, then only 200 bytes of
    // the second write.
    FailingDevice device(44 + 1000);
    WavWriter writer(device, 22050, 1);
    writer.begin();
    // 400 samples at two bytes each come to 800 bytes per write.
    std::vector<qint16> samples(400, 7);
    writer.write(samples.data(), 400);  // 800 bytes fit
    try {
        writer.write(samples.data(), 400);
        FAIL() << "the second write should have failed";
    } catch (const Failure& failure) {
        EXPECT_TRUE(failure.description().contains(QStringLiteral("No space left on device")));
    }
}

TEST(SpFileStreamTest, FullDiskIsReportedWhenTheFileIsCompleted) {
    if (!QFile::exists(QStringLiteral("/dev/full"))) GTEST_SKIP() << "no /dev/full";
    WavFileTarget stream;
    stream.Open(QStringLiteral("/dev/full"));
    const std::vector<qint16> samples(100, 1);
    // The block passes if either writePcm or Close throws.
    EXPECT_THROW(
        {
            stream.writePcm(samples.data(), 100);
            stream.Close();
        },
        Failure);
}

TEST(SpFileStreamTest, OpeningReplacesAnExistingFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.wav"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // A 10000-byte file is already there, so a 50-byte result shows that the old content was
        // cut off and not only overwritten at the start.
        old.write(QByteArray(10000, 'x'));
    }
    WavFileTarget stream;
    stream.Open(path);
    const qint16 samples[] = {1, 2, 3};
    stream.writePcm(samples, 3);
    stream.Close();
    const QByteArray b = ReadAll(path);
    EXPECT_EQ(b.size(), 44 + 6);
    EXPECT_EQ(LE32(b, 40), 6u);
}

TEST(SpFileStreamTest, MissingFolderUnsupportedFormatAndModeAreErrors) {
    QTemporaryDir dir;
    WavFileTarget stream;
    EXPECT_THROW(stream.Open(dir.filePath(QStringLiteral("gone/out.wav"))), Failure);
    WavFileTarget wrongMode;
    // Mode 0 is expected to be refused.
    EXPECT_THROW(wrongMode.Open(dir.filePath(QStringLiteral("a.wav")), 0), Failure);
    WavFileTarget wrongFormat;
    wrongFormat.Format().Type = 39;
    EXPECT_THROW(wrongFormat.Open(dir.filePath(QStringLiteral("b.wav"))), Failure);
    // This stream was never opened, because its Open threw, so writing to it must fail too.
    EXPECT_THROW(stream.writePcm(nullptr, 0), Failure);  // not open
}

}  // namespace
}  // namespace orv
