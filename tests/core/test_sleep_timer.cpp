// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "core/SleepTimer.h"

namespace orv {
namespace {

TEST(SleepTimerTest, OnlyPlayingTimeCountsAndTheLastStretchFadesToTheEnd) {
    qint64 now = 0;
    SleepTimer timer;
    timer.setClock([&] { return now; });
    QSignalSpy fading(&timer, &SleepTimer::fadeStarted);
    QSignalSpy fades(&timer, &SleepTimer::fadeChanged);
    QSignalSpy expired(&timer, &SleepTimer::expired);
    timer.start(60000);  // fades for its last 10 s
    now = 30000;         // not playing yet: nothing counts
    EXPECT_EQ(timer.remainingMs(), 60000);
    timer.setRunning(true);
    now += 20000;
    timer.setRunning(false);
    now += 100000;
    EXPECT_EQ(timer.remainingMs(), 40000);
    timer.setRunning(true);
    now += 35000;  // into the fade: the next tick finds it
    ASSERT_TRUE(fading.wait(3000));
    ASSERT_FALSE(fades.isEmpty());
    EXPECT_DOUBLE_EQ(fades.last().at(0).toDouble(), 0.5);
    EXPECT_TRUE(expired.isEmpty());
    now += 5000;
    ASSERT_TRUE(expired.wait(3000));
    EXPECT_DOUBLE_EQ(fades.last().at(0).toDouble(), 0.0);
    EXPECT_FALSE(timer.active());

    // Cancelled during the fade, the volume comes back; a place ends the
    // other kind of timer.
    timer.start(60000);
    now += 55000;
    ASSERT_TRUE(QTest::qWaitFor([&] { return fading.size() == 2; }, 3000));
    timer.cancel();
    EXPECT_DOUBLE_EQ(fades.last().at(0).toDouble(), 1.0);
    timer.startUntil(500);
    timer.heardAt(499);
    EXPECT_EQ(expired.size(), 1);
    timer.heardAt(500);
    EXPECT_EQ(expired.size(), 2);
}

}  // namespace
}  // namespace orv
