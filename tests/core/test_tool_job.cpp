// SPDX-License-Identifier: GPL-3.0-or-later
// A tool run as a job: the event loop goes on, and the job says how the
// tool ended.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cerrno>
#include <csignal>
#include <optional>

#include "core/ToolEnder.h"
#include "core/ToolJob.h"
#include "support/ToolRuns.h"
#include "support/Tools.h"

namespace orv {
namespace {

TEST(ToolJob, TheLoopGoesOnWhileTheToolRunsAndItsEndIsTold) {
    ToolJob job;
    job.start({QStringLiteral("/bin/sh"), QStringLiteral("-c"),
               QStringLiteral("sleep 0.3; echo said; echo warned >&2; exit 3")},
              true, true);
    EXPECT_TRUE(job.running());
    int turns = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { ++turns; });
    tick.start(5);
    const std::optional<ToolRun> run = test::WaitForEnd(job);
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
    const std::optional<ToolRun> run = test::WaitForEnd(missing);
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
    const std::optional<ToolRun> run = test::WaitForEnd(job);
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

TEST(ToolJob, StoppingEndsWhatTheToolStartedToo) {
    QTemporaryDir dir;
    const QString pidFile = dir.filePath(QStringLiteral("child"));
    ToolJob job;
    job.start({QStringLiteral("/bin/sh"), QStringLiteral("-c"),
               QStringLiteral("sleep 60 & echo $! > \"$0\"; wait"), pidFile},
              false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile(pidFile).size() > 0; }, 10000));
    QFile file(pidFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString stat = QStringLiteral("/proc/%1/stat").arg(file.readAll().trimmed().toInt());
    job.stop();
    // Gone (a zombie until whoever took it over collects it).
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            QFile child(stat);
            return !child.open(QIODevice::ReadOnly) || child.readAll().contains(") Z ");
        },
        10000));
}

// A pipe the tool closed reads as ended at once, again and again: watched
// on, it would keep the loop spinning for as long as the tool runs.
TEST(ToolJob, AToolThatClosesItsPipesAndGoesOnIsWaitedForQuietly) {
    ToolJob job;
    int wakeUps = 0;
    QObject::connect(&job, &ToolJob::wrote, [&] { ++wakeUps; });
    job.start({QStringLiteral("/bin/sh"), QStringLiteral("-c"),
               QStringLiteral("echo bye; echo later >&2; exec >&- 2>&-; sleep 0.5; exit 2")},
              true, true);
    const std::optional<ToolRun> run = test::WaitForEnd(job);
    ASSERT_TRUE(run);
    EXPECT_EQ(run->exitCode, 2);
    EXPECT_EQ(run->output, QByteArray("bye\n"));
    EXPECT_EQ(run->errorOutput, QByteArray("later\n"));
    EXPECT_LE(wakeUps, 4);
}

// More than a pipe holds goes in as the tool takes it, and the end of the
// input reaches it.
TEST(ToolJob, AFedToolReadsAllItIsGivenAndItsEnd) {
    QByteArray data(1 << 20, '\0');
    for (int i = 0; i < data.size(); ++i) data[i] = char(i * 7 + i / 251);
    ToolJob job;
    job.start({QStringLiteral("/bin/cat")}, true, true, 10000, true);
    qsizetype sent = 0;
    int waits = 0;
    auto feed = [&] {
        for (;;) {
            const qsizetype n = job.writeInput(data.constData() + sent, data.size() - sent);
            ASSERT_GE(n, 0);
            sent += n;
            if (sent == data.size()) return job.closeInput();
            if (n == 0) return void(++waits);
        }
    };
    QObject::connect(&job, &ToolJob::inputReady, feed);
    feed();
    const std::optional<ToolRun> run = test::WaitForEnd(job);
    ASSERT_TRUE(run);
    EXPECT_EQ(run->exitCode, 0);
    EXPECT_TRUE(run->output == data);
    EXPECT_GT(waits, 0);  // the pipe was full at times
    EXPECT_EQ(job.inputDescriptor(), -1);
}

// Writing to a tool that no longer reads says so; no SIGPIPE ends the
// program, whatever it does with the signal.
TEST(ToolJob, WritingToAToolThatClosedItsInputFailsWithoutASignal) {
    const test::ScopedSignal deadly(SIGPIPE, SIG_DFL);
    ToolJob job;
    job.start({QStringLiteral("/bin/sh"), QStringLiteral("-c"),
               QStringLiteral("exec 0<&-; echo closed; exec sleep 5")},
              true, true, 10000, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return job.result().output == "closed\n"; }, 10000));
    const QByteArray some(100, 'x');
    EXPECT_EQ(job.writeInput(some.constData(), some.size()), -1);
    EXPECT_EQ(job.inputDescriptor(), -1);
    EXPECT_EQ(job.writeInput(some.constData(), some.size()), -1);
    EXPECT_TRUE(job.running());
    job.stop();
}

}  // namespace
}  // namespace orv
