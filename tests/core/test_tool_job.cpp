// SPDX-License-Identifier: GPL-3.0-or-later
// A tool run as a job: the event loop goes on, and the job says how the
// tool ended.

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cerrno>
#include <csignal>
#include <optional>

#include "core/ToolEnder.h"
#include "core/ToolJob.h"

namespace orv {
namespace {

// Runs the event loop until the job finished (or 10 s passed); how many
// times the loop went round meanwhile goes to turns.
std::optional<ToolRun> RunJob(ToolJob& job, int* turns = nullptr) {
    std::optional<ToolRun> result;
    QEventLoop loop;
    QObject::connect(&job, &ToolJob::finished, &loop, [&](const ToolRun& run) {
        result = run;
        loop.quit();
    });
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (turns) ++*turns;
    });
    tick.start(5);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    return result;
}

TEST(ToolJob, TheLoopGoesOnWhileTheToolRunsAndItsEndIsTold) {
    ToolJob job;
    job.start({QStringLiteral("/bin/sh"), QStringLiteral("-c"),
               QStringLiteral("sleep 0.3; echo said; echo warned >&2; exit 3")},
              true, true);
    EXPECT_TRUE(job.running());
    int turns = 0;
    const std::optional<ToolRun> run = RunJob(job, &turns);
    ASSERT_TRUE(run);
    EXPECT_EQ(run->exitCode, 3);
    EXPECT_EQ(run->output, QByteArray("said\n"));
    EXPECT_EQ(run->errorOutput, QByteArray("warned\n"));
    EXPECT_GT(turns, 5);  // the loop ran while the tool slept
    EXPECT_FALSE(job.running());
}

TEST(ToolJob, AMissingToolIsToldFromTheLoopAndAStoppedOneIsMarked) {
    ToolJob missing;
    bool told = false;
    QObject::connect(&missing, &ToolJob::finished, [&] { told = true; });
    missing.start({QStringLiteral("/no/such/tool")}, true);
    EXPECT_FALSE(told);  // never from inside start()
    const std::optional<ToolRun> run = RunJob(missing);
    ASSERT_TRUE(run);
    EXPECT_FALSE(run->started());

    ToolJob sleeper;
    sleeper.start({QStringLiteral("/bin/sleep"), QStringLiteral("30")}, false);
    std::optional<ToolRun> stopped;
    QObject::connect(&sleeper, &ToolJob::finished, [&](const ToolRun& r) { stopped = r; });
    sleeper.stop();
    ASSERT_TRUE(stopped);
    EXPECT_TRUE(stopped->stopped);
    EXPECT_FALSE(sleeper.running());
}

TEST(ToolJob, AToolPastItsLimitIsEndedAndToldAsLateNotStopped) {
    ToolJob job;
    job.start({QStringLiteral("/bin/sleep"), QStringLiteral("30")}, true, false, 200);
    const std::optional<ToolRun> run = RunJob(job);
    ASSERT_TRUE(run);
    EXPECT_TRUE(run->timedOut);
    EXPECT_FALSE(run->stopped);  // the program goes on
    EXPECT_FALSE(job.running());
    EXPECT_EQ(ToolRunProblem(QStringLiteral("sleep"), *run, 200),
              QStringLiteral("sleep took longer than 1 s and was stopped"));
}

// Stopping a tool never waits for it: it is asked to end, killed once its
// grace is over when it does not, and collected from the loop.
TEST(ToolJob, AStoppedToolIsEndedAwayFromTheCallerEvenWhenItIgnoresTheRequest) {
    QTemporaryDir dir;
    const QString pidFile = dir.filePath(QStringLiteral("pid"));
    ToolJob job;
    job.start(
        {QStringLiteral("/bin/sh"), QStringLiteral("-c"),
         QStringLiteral("trap '' TERM; echo $$ > '%1'; while :; do sleep 0.05; done").arg(pidFile)},
        false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile(pidFile).size() > 0; }, 10000));
    QFile file(pidFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const int pid = file.readAll().trimmed().toInt();
    ASSERT_GT(pid, 0);
    const int ending = ToolEnder::Ending();  // others' tools may still be going
    job.stop();
    EXPECT_FALSE(job.running());
    EXPECT_EQ(ToolEnder::Ending(), ending + 1);  // not waited for
    EXPECT_EQ(::kill(pid, 0), 0);
    ASSERT_TRUE(QTest::qWaitFor([] { return ToolEnder::Ending() == 0; }, 10000));
    errno = 0;
    EXPECT_EQ(::kill(pid, 0), -1);
    EXPECT_EQ(errno, ESRCH);
}

}  // namespace
}  // namespace orv
