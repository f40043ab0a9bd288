// SPDX-License-Identifier: GPL-3.0-or-later
// Covers as the command line has them: with no QGuiApplication at all.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>

#include "document/CoverImage.h"

namespace orv {
namespace {

TEST(ConsoleCovers, PicturesAreCheckedAndConvertedWithoutAGuiApplication) {
    ASSERT_FALSE(QCoreApplication::instance()->inherits("QGuiApplication"));
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkRed);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(image.save(&buffer, "JPEG"));  // the JPEG plugin is there
    QString problem;
    auto cover = CoverFromBytes(jpeg, &problem);
    ASSERT_TRUE(cover) << problem.toStdString();
    EXPECT_EQ(cover->mimeType, QLatin1String("image/jpeg"));
    // A GIF, one pixel, becomes a PNG.
    cover = CoverFromBytes(QByteArray::fromHex("47494638396101000100800000000000ffffff21f904010000"
                                               "00002c00000000010001000002024401003b"),
                           &problem);
    ASSERT_TRUE(cover) << problem.toStdString();
    EXPECT_EQ(cover->mimeType, QLatin1String("image/png"));
    EXPECT_EQ(QImage::fromData(cover->data, "PNG").size(), QSize(1, 1));
}

}  // namespace
}  // namespace orv
