// SPDX-License-Identifier: GPL-3.0-or-later
// The window's mouse pointer, and what closing the window does.

#include <gtest/gtest.h>

#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QImageWriter>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "gui/MainWindow.h"
#include "gui/ReadingController.h"
#include "speech/Voice.h"
#include "support/FakeSpeech.h"

namespace orv {
namespace {

// A cursor file as Windows writes it: an icon directory of type 2 whose entry
// holds the hot spot.
QString WriteCursor(const QString& path, int hotX, int hotY) {
    // A 32x32 image with a black diagonal, written as an ICO and then patched into a cursor;
    // returns the writer's or file's error text, or an empty string on success.
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int i = 4; i < 28; ++i) image.setPixelColor(i, i, Qt::black);
    QImageWriter writer(path, "ico");
    if (!writer.write(image)) return writer.errorString();
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite)) return file.errorString();
    QByteArray data = file.readAll();
    // In the ICO header, byte 2 is the low byte of the type field, and 2 marks a cursor.
    data[2] = 2;
    // Bytes 10 to 13 are the first entry's two little-endian 16-bit fields that a cursor file uses
    // for the hot spot's x and y; the high bytes are zeroed, so only values below 256 can be
    // given.
    data[10] = static_cast<char>(hotX);
    data[11] = 0;
    data[12] = static_cast<char>(hotY);
    data[13] = 0;
    file.seek(0);
    file.write(data);
    return {};
}

class MainWindowTest : public ::testing::Test {
protected:
    // Makes the window only when called, so a test can first write files such as the cursor into
    // the program folder that startUp reads.
    MainWindow& load() {
        form = std::make_unique<MainWindow>(temp.platform());
        form->startUp();
        return *form;
    }
    void hover(QWidget* widget) { QTest::mouseMove(widget); }

    test::TempPlatform temp;
    std::unique_ptr<MainWindow> form;
};

// With the cursor file, the window takes it and a button shows a bitmap cursor with the hot spot
// 5,3 written above, while the text area shows the plain arrow.
TEST_F(MainWindowTest, HandCursorFileGivesButtonsTheHand) {
    ASSERT_EQ(WriteCursor(temp.programFolder() + QStringLiteral("/HAND-M.CUR"), 5, 3), QString());
    MainWindow& f = load();
    ASSERT_TRUE(temp.dialogs.errors().isEmpty());
    ASSERT_TRUE(f.hasCustomCursor());
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    hover(f.controls().loadTextButton);
    EXPECT_EQ(f.mousePointer(), pointer::Custom);
    EXPECT_EQ(f.cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(f.cursor().hotSpot(), QPoint(5, 3));
    hover(f.controls().textEdit->viewport());
    EXPECT_EQ(f.mousePointer(), pointer::Default);
    EXPECT_EQ(f.cursor().shape(), Qt::ArrowCursor);
}

// Without the file, the pointer state over a button is still Custom, but the shape shown is the
// arrow.
TEST_F(MainWindowTest, WithoutACursorFileButtonsShowTheArrow) {
    MainWindow& f = load();
    EXPECT_FALSE(f.hasCustomCursor());
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    hover(f.controls().choosePdfButton);
    EXPECT_EQ(f.mousePointer(), pointer::Custom);
    EXPECT_EQ(f.cursor().shape(), Qt::ArrowCursor);
}

// While the hourglass is set, it stays over the other controls; only the read button switches it
// to Custom, and the document frame turns it back to Default.
TEST_F(MainWindowTest, HourglassStaysExceptOverTheReadButton) {
    MainWindow& f = load();
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.setMousePointer(pointer::Hourglass);
    EXPECT_EQ(f.cursor().shape(), Qt::WaitCursor);
    for (QWidget* w : std::initializer_list<QWidget*>{
             f.controls().saveMp3Button, f.controls().pdfPathEdit, f.controls().textFrame}) {
        hover(w);
        EXPECT_EQ(f.mousePointer(), pointer::Hourglass) << w->objectName().toStdString();
    }
    hover(f.controls().readButton);
    EXPECT_EQ(f.mousePointer(), pointer::Custom);
    hover(f.controls().pdfFrame);
    EXPECT_EQ(f.mousePointer(), pointer::Default);
}

TEST_F(MainWindowTest, ClosingTheWindowReleasesTheReadingVoice) {
    MainWindow& f = load();
    f.reading().voice() = std::make_unique<Voice>(&temp.speech, nullptr);
    f.show();
    // close() must accept the close event, and doing so sets the reading's voice back to null.
    EXPECT_TRUE(f.close());
    EXPECT_EQ(f.reading().voice(), nullptr);
}

}  // namespace
}  // namespace orv
