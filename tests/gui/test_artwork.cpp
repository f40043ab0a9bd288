// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QFile>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include "gui/Artwork.h"
#include "gui/Splash.h"
#include "gui/Startup.h"
#include "support/FakeSpeech.h"

namespace orv {
namespace {

const QString kProgramDir = QStringLiteral(ORVALEN_PROGRAM_DIR);

TEST(Artwork, HandCursorBesideTheProgramLoadsWithItsHotSpotOnTheFingertip) {
    const QCursor cursor = LoadCursorFile(kProgramDir + QStringLiteral("/HAND-M.CUR"));
    EXPECT_EQ(cursor.hotSpot(), QPoint(11, 1));
    const QImage image = cursor.pixmap().toImage();
    ASSERT_EQ(image.size(), QSize(32, 32));
    EXPECT_GT(qAlpha(image.pixel(11, 2)), 200);  // the fingertip
    EXPECT_EQ(qAlpha(image.pixel(31, 0)), 0);    // around the hand
    EXPECT_EQ(qAlpha(image.pixel(0, 31)), 0);
}

TEST(Artwork, CursorFileKeepsEveryPixelAndTheHotSpot) {
    // 20 pixels wide, so each row of the mask needs padding.
    QImage image(20, 24, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 20; ++x) {
            if ((x + 2 * y) % 5 == 0) image.setPixel(x, y, qRgba(10 * x, 8 * y, 200, 255));
        }
    }
    const QByteArray bytes = artwork::EncodeCursorFile(image, QPoint(7, 13));

    // The AND mask after the header and the colour rows, bottom row first,
    // each row padded to 4 bytes: a set bit wherever the image is clear.
    const int maskStart = 6 + 16 + 40 + 20 * 24 * 4;
    ASSERT_EQ(bytes.size(), maskStart + 4 * 24);
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 20; ++x) {
            const auto byte = static_cast<quint8>(bytes[maskStart + (23 - y) * 4 + x / 8]);
            const bool clear = (byte & (0x80 >> (x % 8))) != 0;
            ASSERT_EQ(clear, qAlpha(image.pixel(x, y)) == 0) << x << "," << y;
        }
    }

    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/test.cur");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();

    const QCursor cursor = LoadCursorFile(path);
    EXPECT_EQ(cursor.hotSpot(), QPoint(7, 13));
    const QImage read = cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(read.size(), image.size());
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 20; ++x) {
            ASSERT_EQ(read.pixel(x, y), image.pixel(x, y)) << x << "," << y;
        }
    }
}

TEST(Artwork, InstalledIconFilesAreTheIconTheWindowShows) {
    const QIcon icon = ApplicationIcon();
    for (int size : artwork::kIconSizes) {
        const QString path = QStringLiteral(ORVALEN_ICON_DIR "/%1x%1/apps/orvalen.png").arg(size);
        const QImage file(path);
        ASSERT_FALSE(file.isNull()) << qPrintable(path);
        EXPECT_EQ(file.size(), QSize(size, size));
        EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size))) << size;
        EXPECT_EQ(file.convertToFormat(QImage::Format_ARGB32),
                  artwork::ApplicationIconImage(size).convertToFormat(QImage::Format_ARGB32))
            << size;
    }
}

TEST(Artwork, SplashShowsTheBuiltPicture) {
    test::TempPlatform tp;
    Platform platform = tp.platform();
    platform.programFolder = kProgramDir;
    Splash splash(platform);
    ASSERT_TRUE(splash.showForAWhile());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !splash.isVisible(); }));
    EXPECT_TRUE(tp.dialogs.messages.isEmpty());
    const QSize picture = artwork::SplashPicture().size();
    EXPECT_EQ(splash.pictureLabel->pixmap().size(), picture);
    EXPECT_EQ(splash.size(), picture + QSize(0, 20));
}

}  // namespace
}  // namespace orv
