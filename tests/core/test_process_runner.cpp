// SPDX-License-Identifier: GPL-3.0-or-later
// How a tool's run ended: its exit code, a start that failed, and what the
// program can learn of it.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <QtCore/qtestsupport_core.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <limits>
#include <optional>

#include "core/ExitWatch.h"
#include "core/ProcessRunner.h"
#include "core/StopSignal.h"
#include "support/Printing.h"
#include "support/ToolRuns.h"
#include "support/Tools.h"

namespace orv {
namespace {

QStringList Shell(const char* script) {
    return {QStringLiteral("/bin/sh"), QStringLiteral("-c"), QString::fromUtf8(script)};
}

// The exit code of the tool run as a job; the lowest number when it never
// ended.
std::int32_t ExitCode(const QStringList& arguments) {
    const std::optional<ToolRun> run = test::RunToEnd(arguments);
    return run ? run->exitCode : std::numeric_limits<std::int32_t>::min();
}

TEST(ToolRun, GivesTheExitCodeOrANegativeCodeForAToolThatCannotStart) {
    EXPECT_EQ(ExitCode(Shell("exit 3")), 3);
    EXPECT_EQ(ExitCode(Shell("kill -9 $$")), 128 + 9);

    EXPECT_EQ(ExitCode({QStringLiteral("/no/such/tool"), QStringLiteral("x")}),
              kLaunchFailureBase + ENOENT);
    EXPECT_EQ(ExitCode({QStringLiteral("no-such-tool-on-the-path")}), kLaunchFailureBase + ENOENT);
    EXPECT_EQ(ExitCode({QString()}), kLaunchFailureBase + ENOENT);
    QTemporaryDir dir;
    const QString plain = dir.path() + QStringLiteral("/not-a-program");
    QFile(plain).open(QIODevice::WriteOnly);
    const std::optional<ToolRun> run = test::RunToEnd({plain});
    ASSERT_TRUE(run);
    EXPECT_EQ(run->exitCode, kLaunchFailureBase + EACCES);
    EXPECT_FALSE(run->started());
}

TEST(ToolRun, ArgumentsReachTheToolWithoutAShell) {
    QTemporaryDir dir;
    const QString odd = dir.path() + QStringLiteral("/$(touch pwned); \"q\" `x` *");
    EXPECT_EQ(ExitCode({QStringLiteral("touch"), odd}), 0);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QFileInfo(odd).fileName()});
}

TEST(ToolRun, AToolWhoseEndCannotBeLearntCountsAsFailed) {
    // While SIGCHLD is ignored the system collects every tool that ends, and
    // its exit code with it.
    const test::ScopedSignal ignored(SIGCHLD, SIG_IGN);
    for (const char* script : {"exit 0", "exit 3"}) {
        const std::optional<ToolRun> run = test::RunToEnd(Shell(script));
        ASSERT_TRUE(run) << script;
        EXPECT_EQ(run->exitCode, kStatusLost) << script;
        EXPECT_TRUE(run->started());
    }
}

TEST(ToolRun, SeesExitCodesAgainOnceTheChildSignalIsReset) {
    const test::ScopedSignal ignored(SIGCHLD, SIG_IGN);
    ResetChildSignal();
    EXPECT_EQ(ExitCode(Shell("exit 3")), 3);
}

volatile std::sig_atomic_t othersTold = 0;
extern "C" void CountChildSignal(int) {
    ++othersTold;
}

// Where there is no pidfd, SIGCHLD tells of the end; whoever handled the
// signal before is still told.
TEST(ExitWatch, TellsOfAnEndThroughTheChildSignalAndLeavesItToTheOwner) {
    const test::ScopedSignal others(SIGCHLD, CountChildSignal);
    ToolProcess early;
    ASSERT_TRUE(early.start(Shell("exit 4"), true, false));
    // Ended before anything watched it.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        siginfo_t info{};
        return ::waitid(P_PID, static_cast<id_t>(early.pid()), &info,
                        WEXITED | WNOHANG | WNOWAIT) == 0 &&
               info.si_pid != 0;
    }));
    othersTold = 0;
    ToolProcess late;
    ASSERT_TRUE(late.start(Shell("sleep 0.3; exit 5"), true, false));
    ExitWatch earlyWatch(early.pid(), ExitWatch::Means::ChildSignal);
    ExitWatch lateWatch(late.pid(), ExitWatch::Means::ChildSignal);
    EXPECT_FALSE(earlyWatch.hasEnded());  // told from the loop only
    EXPECT_TRUE(QTest::qWaitFor([&] { return earlyWatch.hasEnded(); }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return lateWatch.hasEnded(); }));
    EXPECT_FALSE(early.update());
    EXPECT_FALSE(late.update());
    EXPECT_EQ(early.result().exitCode, 4);
    EXPECT_EQ(late.result().exitCode, 5);
    EXPECT_GE(othersTold, 1);
}

}  // namespace
}  // namespace orv
