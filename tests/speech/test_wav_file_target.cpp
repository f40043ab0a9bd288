// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <vector>

#include "core/Failure.h"
#include "core/FileUtil.h"
#include "speech/WavFileTarget.h"
#include "support/Printing.h"

namespace orv {
namespace {

// Reads a little-endian 32-bit value at byte offset `at`. In a 44-byte WAV header, offset 4 holds
// the RIFF size and offset 40 holds the data size.
quint32 LE32(const QByteArray& b, int at) {
    return qFromLittleEndian<quint32>(b.constData() + at);
}

// Returns an empty array when the file cannot be opened, so the size checks fail instead of
// reading garbage.
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(WavFileTarget, AFullDiskIsReportedWithItsReasonAtTheFirstWrite) {
    // Writes to /dev/full fail for lack of space; open writes the header, so the failure must come
    // from open itself.
    if (!QFile::exists(QStringLiteral("/dev/full"))) GTEST_SKIP() << "no /dev/full";
    WavFileTarget stream;
    try {
        stream.open(QStringLiteral("/dev/full"));
        FAIL() << "the header went to a full disk";
    } catch (const Failure& failure) {
        EXPECT_TRUE(failure.description().contains(QLatin1String("No space left on device")))
            << failure.description().toStdString();
    }
}

TEST(WavFileTarget, OpeningReplacesAnExistingFileAndClosingCompletesTheHeader) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.wav"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(10000, 'x'));
    }
    WavFileTarget stream;
    stream.open(path);
    stream.close();
    QByteArray b = ReadAll(path);
    // A bare 44-byte header shows that the 10,000-byte old file was truncated, not written over.
    ASSERT_EQ(b.size(), 44);
    // The RIFF size is 36 plus the data bytes: 36 with no data here, and 36 + 6 below for three
    // 16-bit samples.
    EXPECT_EQ(LE32(b, 4), 36u);
    EXPECT_EQ(LE32(b, 40), 0u);

    stream.open(path);
    const qint16 samples[] = {1, 2, 3};
    stream.writePcm(samples, 3);
    stream.close();
    b = ReadAll(path);
    EXPECT_EQ(b.size(), 44 + 6);
    EXPECT_EQ(LE32(b, 4), 36u + 6u);
    EXPECT_EQ(LE32(b, 40), 6u);
}

TEST(WavFileTarget, AFileNamedInLatin1IsWrittenUnderItsBytes) {
    const ScratchFolder folder(TemporaryFolder(), QStringLiteral("wav-XXXXXX"));
    // Byte 0xE9 is not valid UTF-8, so the name only round-trips if the path is kept as raw bytes.
    const QByteArray name = PathToBytes(folder.path()) + "/caf\xe9.wav";
    WavFileTarget stream;
    stream.open(PathFromBytes(name));
    stream.close();
    struct stat info {};
    // stat is given the raw bytes, which proves the file exists under exactly that name.
    ASSERT_EQ(::stat(name.constData(), &info), 0);
    EXPECT_EQ(info.st_size, 44);
}

TEST(WavFileTarget, AMissingFolderOrAClosedFileIsAnError) {
    QTemporaryDir dir;
    WavFileTarget stream;
    EXPECT_THROW(stream.open(dir.filePath(QStringLiteral("gone/out.wav"))), Failure);
    // A failed open leaves the target closed.
    EXPECT_FALSE(stream.isOpen());
    // Writing to a closed target throws even when there are zero samples to write.
    EXPECT_THROW(stream.writePcm(nullptr, 0), Failure);
}

}  // namespace
}  // namespace orv
