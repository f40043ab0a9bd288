// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <cerrno>
#include <csignal>

#include "core/ProcessRunner.h"
#include "core/StopSignal.h"
#include "support/Printing.h"
#include "support/Tools.h"

namespace orv {
namespace {

QStringList Shell(const char* script) {
    return {QStringLiteral("/bin/sh"), QStringLiteral("-c"), QString::fromUtf8(script)};
}

TEST(RunTool, GivesTheExitCodeOrANegativeCodeForAToolThatCannotStart) {
    EXPECT_EQ(RunTool(Shell("exit 3"), true, false).exitCode, 3);
    EXPECT_EQ(RunTool(Shell("kill -9 $$"), true, false).exitCode, 128 + 9);

    EXPECT_EQ(RunTool({QStringLiteral("/no/such/tool"), QStringLiteral("x")}, true, false).exitCode,
              kLaunchFailureBase + ENOENT);
    EXPECT_EQ(RunTool({QStringLiteral("no-such-tool-on-the-path")}, true, false).exitCode,
              kLaunchFailureBase + ENOENT);
    EXPECT_EQ(RunTool({QString()}, true, false).exitCode, kLaunchFailureBase + ENOENT);
    QTemporaryDir dir;
    const QString plain = dir.path() + QStringLiteral("/not-a-program");
    QFile(plain).open(QIODevice::WriteOnly);
    const ToolRun run = RunTool({plain}, false, false);
    EXPECT_EQ(run.exitCode, kLaunchFailureBase + EACCES);
    EXPECT_FALSE(run.started());
}

TEST(RunTool, ArgumentsReachTheToolWithoutAShell) {
    QTemporaryDir dir;
    const QString odd = dir.path() + QStringLiteral("/$(touch pwned); \"q\" `x` *");
    EXPECT_EQ(RunTool({QStringLiteral("touch"), odd}, true, false).exitCode, 0);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QFileInfo(odd).fileName()});
}

TEST(RunTool, AToolThatEndsAtOnceStillLetsPendingEventsRun) {
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    EXPECT_EQ(RunTool({QStringLiteral("/bin/true")}, true, false).exitCode, 0);
    EXPECT_TRUE(ran);
}

TEST(RunTool, TimersFireWhileALongToolRuns) {
    // The tool waits for a file that only the timer makes, so the call can
    // only end if the timer fired during the wait (or after 30 s, failing).
    QTemporaryDir dir;
    const QString go = dir.path() + QStringLiteral("/go");
    QTimer::singleShot(50, [&] { QFile(go).open(QIODevice::WriteOnly); });
    const QString script = QStringLiteral(
        "i=0; while [ ! -e \"$0\" ]; do i=$((i+1)); [ $i -gt 600 ] && exit 1; sleep 0.05; done");
    EXPECT_EQ(RunTool({QStringLiteral("/bin/sh"), QStringLiteral("-c"), script, go}, true, false)
                  .exitCode,
              0);
}

TEST(ToolProcess, RunsWhileTheCallerWorksAndKeepsWhatItSaid) {
    ToolProcess tool;
    ASSERT_TRUE(tool.start({QStringLiteral("/bin/sh"), QStringLiteral("-c"),
                            QStringLiteral("echo working >&2; sleep 0.2; exit 4")},
                           true, true));
    EXPECT_TRUE(tool.poll());
    while (tool.poll()) QThread::msleep(5);
    EXPECT_EQ(tool.result().exitCode, 4);
    EXPECT_EQ(tool.result().errorOutput, "working\n");
    EXPECT_FALSE(tool.result().stopped);

    ToolProcess missing;
    EXPECT_FALSE(missing.start({QStringLiteral("/no/such/tool")}, true, true));
    EXPECT_EQ(missing.result().exitCode, kLaunchFailureBase + ENOENT);
    EXPECT_FALSE(missing.poll());
}

TEST(ToolProcess, EndingToolsEndsWhatTheyStartedAndThoseThatIgnoreTheRequest) {
    QTemporaryDir dir;
    const QString child = dir.path() + QStringLiteral("/child");
    ToolProcess polite;
    ToolProcess stubborn;
    // The first leaves a child of its own behind; the second ignores SIGTERM.
    ASSERT_TRUE(polite.start({QStringLiteral("/bin/sh"), QStringLiteral("-c"),
                              QStringLiteral("sleep 60 & echo $! > \"$0\"; wait"), child},
                             true, false));
    const QString deaf = dir.path() + QStringLiteral("/deaf");
    ASSERT_TRUE(stubborn.start({QStringLiteral("/bin/sh"), QStringLiteral("-c"),
                                QStringLiteral("trap '' TERM; touch \"$0\"; sleep 60"), deaf},
                               true, false));
    while (QFile(child).size() == 0 || !QFile::exists(deaf)) QThread::msleep(5);
    EXPECT_TRUE(polite.poll());
    EXPECT_TRUE(stubborn.poll());
    EndTools({&polite, &stubborn}, 200);
    EXPECT_FALSE(polite.running());
    EXPECT_FALSE(stubborn.running());
    EXPECT_TRUE(polite.result().stopped);
    EXPECT_EQ(polite.result().exitCode, 128 + SIGTERM);
    EXPECT_EQ(stubborn.result().exitCode, 128 + SIGKILL);
    QFile pidFile(child);
    ASSERT_TRUE(pidFile.open(QIODevice::ReadOnly));
    // The child is gone too (a zombie until whoever took it over collects it).
    const QString stat = QStringLiteral("/proc/%1/stat").arg(pidFile.readAll().trimmed().toInt());
    auto alive = [&] {
        QFile file(stat);
        return file.open(QIODevice::ReadOnly) && !file.readAll().contains(") Z ");
    };
    for (int i = 0; i < 200 && alive(); ++i) QThread::msleep(10);
    EXPECT_FALSE(alive());
}

TEST(ToolProcess, AToolWhoseEndCannotBeLearntCountsAsFailed) {
    // While SIGCHLD is ignored the system collects every tool that ends, and
    // its exit code with it.
    const test::ScopedSignal ignored(SIGCHLD, SIG_IGN);
    for (const char* script : {"exit 0", "exit 3"}) {
        const ToolRun run = RunTool(Shell(script), true, false);
        EXPECT_EQ(run.exitCode, kStatusLost) << script;
        EXPECT_TRUE(run.started());
    }
    // One that has to be killed is not taken for a success either.
    ToolProcess stubborn;
    ASSERT_TRUE(stubborn.start(
        {QStringLiteral("/bin/sh"), QStringLiteral("-c"), QStringLiteral("trap '' TERM; sleep 60")},
        true, false));
    stubborn.end(100);
    EXPECT_EQ(stubborn.result().exitCode, kStatusLost);
}

TEST(RunTool, SeesExitCodesAgainOnceTheChildSignalIsReset) {
    const test::ScopedSignal ignored(SIGCHLD, SIG_IGN);
    ResetChildSignal();
    EXPECT_EQ(RunTool(Shell("exit 3"), true, false).exitCode, 3);
}

}  // namespace
}  // namespace orv
