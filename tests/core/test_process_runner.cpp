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

QStringList L(std::initializer_list<const char*> items) {
    QStringList list;
    for (const char* item : items) list << QString::fromUtf8(item);
    return list;
}

TEST(SplitCommandLine, FollowsTheWindowsQuotingRules) {
    EXPECT_EQ(SplitCommandLine(QStringLiteral("  tool  a\tb  ")), L({"tool", "a", "b"}));
    EXPECT_EQ(SplitCommandLine(QStringLiteral("\"/my tools/x\" \"a b\" c")),
              L({"/my tools/x", "a b", "c"}));
    // Backslashes count only before a quote.
    EXPECT_EQ(SplitCommandLine(QStringLiteral(R"(x a\"b a\\"b c" a\\\"b a\\b)")),
              L({"x", R"(a"b)", R"(a\b c)", R"(a\"b)", R"(a\\b)"}));
    EXPECT_EQ(SplitCommandLine(QStringLiteral(R"(x "a""b" "" "end\\")")),
              L({"x", R"(a"b)", "", R"(end\)"}));
    // The program name takes no escapes; quotes only group.
    EXPECT_EQ(SplitCommandLine(QStringLiteral(R"("C:\dir\" a)")), L({R"(C:\dir\)", "a"}));
    EXPECT_EQ(SplitCommandLine(QStringLiteral("t $(touch x);`y` >z")),
              L({"t", "$(touch", "x);`y`", ">z"}));
    EXPECT_TRUE(SplitCommandLine(QStringLiteral(" \t ")).isEmpty());
}

TEST(SplitCommandLine, GivesBackEveryQuotedArgumentUnchanged) {
    const QStringList tricky = L({"plain", "with space", R"(say "hi")", R"(ends\)", R"(a\\"b\)",
                                  "$(touch x);`y`", "-leading", "new\nline", "", R"(\\)"});
    QString line = QuoteProgram(QStringLiteral("/bin/tool"));
    for (const QString& argument : tricky) line += QLatin1Char(' ') + QuoteArgument(argument);
    EXPECT_EQ(SplitCommandLine(line), QStringList{QStringLiteral("/bin/tool")} + tricky);
    EXPECT_EQ(QuoteArgument(QStringLiteral("/home/a b.pdf")), QStringLiteral("\"/home/a b.pdf\""));
}

TEST(RunCommandLine, GivesBackTheToolsExitCodeWhateverTheWindowStyle) {
    const QString exit3 = QStringLiteral("/bin/sh -c \"exit 3\"");
    EXPECT_EQ(RunCommandLine(exit3), 3);
    EXPECT_EQ(RunCommandLine(exit3, 0), 3);
    EXPECT_EQ(RunCommandLine(exit3, 7), 3);
    EXPECT_EQ(
        RunAndWait({QStringLiteral("/bin/sh"), QStringLiteral("-c"), QStringLiteral("kill -9 $$")},
                   true),
        128 + 9);
}

TEST(RunAndWait, AProgramThatCannotStartGivesANegativeCode) {
    EXPECT_EQ(RunAndWait({QStringLiteral("/no/such/tool"), QStringLiteral("x")}, true),
              kLaunchFailureBase + ENOENT);
    EXPECT_EQ(RunCommandLine(QStringLiteral("no-such-tool-on-the-path"), 0),
              kLaunchFailureBase + ENOENT);
    EXPECT_EQ(RunCommandLine(QString(), 0), kLaunchFailureBase + ENOENT);
    QTemporaryDir dir;
    const QString plain = dir.path() + QStringLiteral("/not-a-program");
    QFile(plain).open(QIODevice::WriteOnly);
    EXPECT_EQ(RunAndWait({plain}, false), kLaunchFailureBase + EACCES);
}

TEST(RunCommandLine, ArgumentsReachTheToolWithoutAShell) {
    QTemporaryDir dir;
    const QString odd = dir.path() + QStringLiteral("/$(touch pwned); \"q\" `x` *");
    EXPECT_EQ(RunCommandLine(QStringLiteral("touch ") + QuoteArgument(odd), 0), 0);
    EXPECT_TRUE(QFile::exists(odd));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QFileInfo(odd).fileName()});
}

TEST(RunAndWait, AToolThatEndsAtOnceStillLetsPendingEventsRun) {
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    EXPECT_EQ(RunAndWait({QStringLiteral("/bin/true")}, true), 0);
    EXPECT_TRUE(ran);
}

TEST(RunAndWait, TimersFireWhileALongToolRuns) {
    // The tool waits for a file that only the timer makes, so the call can
    // only end if the timer fired during the wait (or after 30 s, failing).
    QTemporaryDir dir;
    const QString go = dir.path() + QStringLiteral("/go");
    QTimer::singleShot(50, [&] { QFile(go).open(QIODevice::WriteOnly); });
    const QString script = QStringLiteral(
        "i=0; while [ ! -e \"$0\" ]; do i=$((i+1)); [ $i -gt 600 ] && exit 1; sleep 0.05; done");
    EXPECT_EQ(RunAndWait({QStringLiteral("/bin/sh"), QStringLiteral("-c"), script, go}, true), 0);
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
        const ToolRun run =
            RunTool({QStringLiteral("/bin/sh"), QStringLiteral("-c"), QString::fromUtf8(script)},
                    true, false);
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
    EXPECT_EQ(RunTool({QStringLiteral("/bin/sh"), QStringLiteral("-c"), QStringLiteral("exit 3")},
                      true, false)
                  .exitCode,
              3);
}

}  // namespace
}  // namespace orv
