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
    QSignalSpy expired(&timer, &SleepTimer::expired);
    timer.start(60000);  // fades for its last 10 s
    now = 30000;         // not playing yet: nothing counts
    EXPECT_EQ(timer.remainingMs(), 60000);
    timer.setRunning(true);
    now += 20000;
    timer.setRunning(false);
    now += 100000;
    EXPECT_EQ(timer.remainingMs(), 40000);
    timer.cancel();

    // On the real clock: a short timer fades its last quarter, then ends;
    // cancelled during the fade, the volume comes back.
    SleepTimer real;
    QSignalSpy realFading(&real, &SleepTimer::fadeStarted);
    QSignalSpy realFades(&real, &SleepTimer::fadeChanged);
    QSignalSpy realExpired(&real, &SleepTimer::expired);
    real.setRunning(true);
    real.start(800);
    ASSERT_TRUE(realFading.wait(3000));
    EXPECT_TRUE(realExpired.isEmpty());
    ASSERT_TRUE(realExpired.wait(3000));
    EXPECT_DOUBLE_EQ(realFades.last().at(0).toDouble(), 0.0);
    EXPECT_FALSE(real.active());
    real.start(800);
    ASSERT_TRUE(QTest::qWaitFor([&] { return realFading.size() == 2; }, 3000));
    real.cancel();
    EXPECT_DOUBLE_EQ(realFades.last().at(0).toDouble(), 1.0);

    // A place ends the other kind of timer.
    timer.startUntil(500);
    timer.heardAt(499);
    EXPECT_TRUE(expired.isEmpty());
    timer.heardAt(500);
    EXPECT_EQ(expired.size(), 1);
}

}  // namespace
}  // namespace orv
