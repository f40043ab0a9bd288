// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/Failure.h"
#include "core/Settings.h"
#include "support/Printing.h"

namespace orv {
namespace {

// The settings path lies in a cfg subfolder that a fresh temporary folder lacks, so the first
// write must create that folder.
class SettingsStoreTest : public ::testing::Test {
protected:
    QString path() const { return dir.path() + QStringLiteral("/cfg/Pellucor.conf"); }
    QTemporaryDir dir;
};

TEST_F(SettingsStoreTest, WriteReachesTheFileBeforeItReturns) {
    // read returns the given default while the key is absent.
    SettingsStore store(path());
    EXPECT_EQ(store.read(QStringLiteral("Volume Level"), QStringLiteral("50")),
              QStringLiteral("50"));
    store.write(QStringLiteral("Volume Level"), QStringLiteral("75"));
    store.write(QStringLiteral("Text1"), QStringLiteral("/home/a b/\"quoted\".pdf"));

    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // The store writes its keys under one section, whose header starts the file.
    EXPECT_TRUE(text.startsWith(QStringLiteral("[Orvalen]"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("75")));

    // A second store, as at the next start, reads the same strings back.
    SettingsStore next(path());
    // A separate store on the same path sees the value, so write must have put it in the file
    // rather than keeping it only in memory.
    EXPECT_EQ(next.read(QStringLiteral("Volume Level"), QString()), QStringLiteral("75"));
    // Spaces, slashes and double quotes survive the trip through the file.
    EXPECT_EQ(next.read(QStringLiteral("Text1"), QString()),
              QStringLiteral("/home/a b/\"quoted\".pdf"));
}

TEST_F(SettingsStoreTest, UnreadableStoreYieldsDefaultsAndFailedWriteThrows) {
    // A folder where the file should be: it can be neither read nor written,
    // even by root.
    ASSERT_TRUE(QDir().mkpath(path()));
    // Making a store on an unusable path does not throw: read falls back to the default, and only
    // write throws Failure.
    SettingsStore store(path());
    EXPECT_EQ(store.read(QStringLiteral("Combo1"), QStringLiteral("0")), QStringLiteral("0"));
    EXPECT_THROW(store.write(QStringLiteral("Combo1"), QStringLiteral("1")), Failure);
}

TEST(LenientNumber, TakesTheLongestLeadingDecimalNumber) {
    EXPECT_EQ(LenientWholeNumber(QStringLiteral("75abc")), 75);
    EXPECT_EQ(LenientWholeNumber(QStringLiteral("abc")), 0);
    EXPECT_EQ(LenientWholeNumber(QString()), 0);
    EXPECT_EQ(LenientWholeNumber(QStringLiteral("-3")), -3);
    EXPECT_EQ(LenientWholeNumber(QStringLiteral("  42 ")), 42);
    EXPECT_EQ(LenientWholeNumber(QStringLiteral("12.7x")), 13);
    EXPECT_EQ(LenientWholeNumber(QStringLiteral("-")), 0);
    EXPECT_EQ(LenientWholeNumber(QStringLiteral("7.")), 7);
    // LenientNumber also accepts a number that starts with the decimal point.
    EXPECT_DOUBLE_EQ(LenientNumber(QStringLiteral(".5")), 0.5);
}

// Halves round to the even whole number: 2.5 gives 2, 3.5 gives 4 and -0.5 gives 0. A value beyond
// the whole-number range throws Failure.
TEST(LenientNumber, RoundsHalvesToEvenAndOverflowsBeyondAWholeNumber) {
    EXPECT_EQ(LenientWholeNumber(QStringLiteral("2.5")), 2);
    EXPECT_EQ(LenientWholeNumber(QStringLiteral("3.5")), 4);
    EXPECT_EQ(LenientWholeNumber(QStringLiteral("-0.5")), 0);
    EXPECT_THROW(LenientWholeNumber(QStringLiteral("99999999999")), Failure);
}

}  // namespace
}  // namespace orv
