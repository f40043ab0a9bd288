// SPDX-License-Identifier: GPL-3.0-or-later
// The built program under the things that happen to a program: signals, a
// pipe for a document, a closed standard output, file names that are not
// UTF-8. Each test runs a copy of the program in a folder of its own, with
// tools that can be made to wait.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <vector>

#include "support/Pdfs.h"

// Declared by hand because start() builds the child's environment from an edited copy of the
// test's own.
extern char** environ;

namespace orv {
namespace {

// Each test gets a fresh folder. The program is copied into prog, with pdftotext and lame linked
// beside it. A test can swap one of those links for a script, and the tests rely on the program
// running the tools it finds next to itself.
class RunningProgram : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* sub : {"prog", "tmp", "out", "config", "run"}) {
            QDir().mkpath(path(QLatin1String(sub)));
        }
        ::chmod(QFile::encodeName(path(QStringLiteral("run"))).constData(), 0700);
        // The program is copied rather than linked, so its own folder is prog and the tools beside
        // it are the ones it sees.
        ASSERT_TRUE(QFile::copy(QStringLiteral(ORVALEN_PROGRAM_DIR "/orvalen"),
                                path(QStringLiteral("prog/orvalen"))));
        // The link results are not checked; a missing system tool shows up later as a failed run.
        QFile::link(QStringLiteral("/usr/bin/pdftotext"), path(QStringLiteral("prog/pdftotext")));
        QFile::link(QStringLiteral("/usr/bin/lame"), path(QStringLiteral("prog/lame")));
        test::WriteTextPdf(path(QStringLiteral("book.pdf")), {QStringLiteral("A short book.")});
    }

    QString path(const QString& name) const { return dir.filePath(name); }
    QByteArray bytes(const QString& name) const { return QFile::encodeName(path(name)); }

    // A tool that notes its process id and then waits a minute.
    void waitingTool(const char* name) {
        const QString tool = path(QStringLiteral("prog/") + QLatin1String(name));
        QFile::remove(tool);
        QFile file(tool);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The script writes its own pid ($$) to tool.pid and then execs sleep. The sleeper keeps
        // that pid, so the test can signal it or probe it.
        file.write("#!/bin/sh\necho $$ > '" + bytes(QStringLiteral("tool.pid")) +
                   "'\nexec sleep 60\n");
        file.close();
        // Without the owner-execute bit the program could not start the script.
        file.setPermissions(file.permissions() | QFile::ExeOwner);
    }

    // Starts the program with these arguments (bytes, as a shell passes
    // them) and its standard output on the given descriptor.
    pid_t start(const std::vector<QByteArray>& arguments, int stdoutFd = -1) {
        // The inherited TEMP, TMPDIR and XDG folder variables are dropped and then pointed into
        // the test folder. Temporary files, configuration and saved state therefore stay private
        // to each test.
        std::vector<QByteArray> env;
        for (char** e = environ; *e; ++e) {
            const QByteArray entry(*e);
            if (!entry.startsWith("TEMP=") && !entry.startsWith("TMPDIR=") &&
                !entry.startsWith("XDG_CONFIG_HOME=") && !entry.startsWith("XDG_STATE_HOME=")) {
                env.push_back(entry);
            }
        }
        env.push_back("TEMP=" + bytes(QStringLiteral("tmp")));
        env.push_back("XDG_CONFIG_HOME=" + bytes(QStringLiteral("config")));
        // A reading keeps its place: in the test's folder, not the user's.
        env.push_back("XDG_STATE_HOME=" + bytes(QStringLiteral("state")));
        // The offscreen platform lets the window mode start without a display.
        env.push_back("QT_QPA_PLATFORM=offscreen");
        // An existing runtime folder is kept; only when none is set does the private run folder
        // stand in for it.
        if (!qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) {
            env.push_back("XDG_RUNTIME_DIR=" + bytes(QStringLiteral("run")));
        }
        // program is read here on each call, so a test can switch it (to prog2) between starts.
        // bytes() makes it an absolute path.
        std::vector<QByteArray> argv{bytes(program)};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        std::vector<char*> args;
        // These pointers point into the QByteArrays in argv and env, which live until this
        // function returns, past posix_spawn.
        for (QByteArray& a : argv) args.push_back(a.data());
        args.push_back(nullptr);
        std::vector<char*> envp;
        for (QByteArray& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Standard input is /dev/null, so the program never waits on the test's terminal.
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        // With no descriptor given, standard output is inherited from the test process.
        if (stdoutFd >= 0) posix_spawn_file_actions_adddup2(&actions, stdoutFd, STDOUT_FILENO);
        // O_TRUNC empties stderr.txt on every start, so errors() shows only the latest run.
        errPath = path(QStringLiteral("stderr.txt"));
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO,
                                         QFile::encodeName(errPath).constData(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = 0;
        // posix_spawn (not spawnp) runs args[0] as a path, and it returns 0 on success. On failure
        // pid stays 0.
        EXPECT_EQ(posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data()), 0);
        posix_spawn_file_actions_destroy(&actions);
        return pid;
    }

    // The exit status, 128 + N for a death by signal N, or -1 when the
    // program is still running after the guard time (it hangs).
    static int finish(pid_t pid, int guardMs = 20000) {
        // The loop polls with WNOHANG every 20 ms instead of blocking, so a hung program is
        // noticed once the guard time passes.
        QElapsedTimer clock;
        clock.start();
        int status = 0;
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (clock.elapsed() > guardMs) {
                ::kill(pid, SIGKILL);
                // After SIGKILL the process is reaped, so no zombie is left behind. The -1 tells a
                // hang apart from any real status.
                waitpid(pid, &status, 0);
                return -1;
            }
            QThread::msleep(20);
        }
        // A shell-style status: death by SIGTERM (15) gives 128 + 15 = 143.
        return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
    }

    // Waits until the waiting tool has started; its process id.
    pid_t toolStarted() {
        QFile pidFile(path(QStringLiteral("tool.pid")));
        // The loop waits up to 1000 × 10 ms, about ten seconds, for a non-empty tool.pid. If the
        // file never appears, the function returns 0, and callers assert on that.
        for (int i = 0; i < 1000 && !(pidFile.exists() && pidFile.size() > 0); ++i) {
            QThread::msleep(10);
        }
        if (!pidFile.open(QIODevice::ReadOnly)) return 0;
        // trimmed drops echo's newline before the number is parsed.
        return static_cast<pid_t>(pidFile.readAll().trimmed().toInt());
    }
    QStringList leftIn(const QString& sub) const {
        // Hidden is included so dot-named part files are counted too.
        return QDir(path(sub)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
    QString errors() const {
        QFile file(errPath);
        return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
    }
    // Starts the program, sends it the signal once its tool runs, and checks
    // that both ended and the private temporary files went.
    void expectEndsOnSignal(const std::vector<QByteArray>& arguments, int signal) {
        const pid_t pid = start(arguments);
        const pid_t tool = toolStarted();
        ASSERT_GT(tool, 0) << errors().toStdString();
        ::kill(pid, signal);
        EXPECT_EQ(finish(pid), 128 + signal) << errors().toStdString();
        // kill with signal 0 only checks whether the process exists. A non-zero result means the
        // tool has been ended as well.
        EXPECT_NE(::kill(tool, 0), 0) << "the tool still runs";
        // The private temporary folder must be empty again after the signal.
        EXPECT_EQ(leftIn(QStringLiteral("tmp")), QStringList());
    }

    QTemporaryDir dir;
    QString errPath;
    QString program = QStringLiteral("prog/orvalen");
};

TEST_F(RunningProgram, EachStopSignalEndsASaveAndItsToolAndCleansUp) {
    waitingTool("lame");
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        // The old pid file is removed each round; otherwise toolStarted would at once return the
        // previous round's dead tool.
        QFile::remove(path(QStringLiteral("tool.pid")));
        expectEndsOnSignal({"--save-mp3", "--out", bytes(QStringLiteral("out")),
                            bytes(QStringLiteral("book.pdf"))},
                           signal);
        // No partial MP3 may stay behind in the output folder either.
        EXPECT_EQ(leftIn(QStringLiteral("out")), QStringList());
    }
}

// Here the text extractor is the tool that waits, so the signal reaches the window mode while it
// is taking out the text.
TEST_F(RunningProgram, TheWindowEndsOnSIGTERMWhileItTakesOutTheText) {
    waitingTool("pdftotext");
    expectEndsOnSignal({bytes(QStringLiteral("book.pdf"))}, SIGTERM);
}

TEST_F(RunningProgram, APipeGivenAsADocumentOrAReportIsRefusedAtOnce) {
    // A FIFO stands in for the document. Opening it for reading would block with no writer, so the
    // refusal must come from checking the file's type.
    ASSERT_EQ(mkfifo(bytes(QStringLiteral("pipe.pdf")).constData(), 0600), 0);
    for (const char* mode : {"--save-mp3", "--speak"}) {
        // Both modes must end at once with status 1 and name the reason.
        const pid_t pid = start({mode, bytes(QStringLiteral("pipe.pdf"))});
        EXPECT_EQ(finish(pid), 1) << mode;
        EXPECT_TRUE(errors().contains(QLatin1String("Not a regular file")))
            << errors().toStdString();
    }
    // A report no one reads from would hold the run before its first document.
    const pid_t pid = start({"--save-mp3", "--report", bytes(QStringLiteral("pipe.pdf")), "--out",
                             bytes(QStringLiteral("out")), bytes(QStringLiteral("book.pdf"))});
    EXPECT_EQ(finish(pid), 1);
    EXPECT_TRUE(errors().contains(QLatin1String("a named pipe that nothing reads from")))
        << errors().toStdString();
}

TEST_F(RunningProgram, NamesThatAreNotUtf8ReachTheFilesAsTheyAre) {
    // é is written as the single byte 0xE9, which is not valid UTF-8.
    const QByteArray latin1 = bytes(QStringLiteral("caf")) + "\xe9.pdf";
    ASSERT_TRUE(QFile::copy(path(QStringLiteral("book.pdf")), path(QStringLiteral("plain.pdf"))));
    // The rename uses raw bytes, so no text encoding step can change the name.
    ASSERT_EQ(::rename(bytes(QStringLiteral("plain.pdf")).constData(), latin1.constData()), 0);
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    // The test's copy of the write end is closed right after the start. read() then sees
    // end-of-file once the program exits.
    const pid_t pid = start({"--save-mp3", "--out", bytes(QStringLiteral("out")), latin1}, out[1]);
    ::close(out[1]);
    QByteArray printed;
    char buffer[4096];
    // The pipe is drained before finish(), so the program cannot block on a full pipe.
    for (ssize_t got; (got = ::read(out[0], buffer, sizeof buffer)) > 0;)
        printed.append(buffer, got);
    ::close(out[0]);
    EXPECT_EQ(finish(pid), 0) << errors().toStdString();
    const QByteArray mp3 = bytes(QStringLiteral("out/caf")) + "\xe9.mp3";
    struct stat info {};
    EXPECT_EQ(::stat(mp3.constData(), &info), 0);
    // The printed path must be the exact bytes of the name plus a newline.
    EXPECT_EQ(printed, mp3 + '\n');
    // And the saved file is found whole by its name, so a batch goes on.
    EXPECT_EQ(finish(start({"--save-mp3", "--skip-existing", "--out", bytes(QStringLiteral("out")),
                            latin1})),
              0);
    // A second run with --skip-existing must recognise the earlier file under its non-UTF-8 name.
    EXPECT_TRUE(errors().contains(QLatin1String("skipped"))) << errors().toStdString();
}

TEST_F(RunningProgram, AClosedStandardOutputIsReportedByASaveAndEndsTheTextQuietly) {
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    ::close(out[0]);  // nobody reads: every write to it fails
    // Standard output is a pipe whose read end is already closed.
    const pid_t pid = start(
        {"--save-mp3", "--out", bytes(QStringLiteral("out")), bytes(QStringLiteral("book.pdf"))},
        out[1]);
    ::close(out[1]);
    EXPECT_EQ(finish(pid), 1) << errors().toStdString();
    EXPECT_TRUE(errors().contains(QLatin1String("standard output"))) << errors().toStdString();
    // The save itself succeeds and only the printing of its path fails, so status 1 still leaves
    // book.mp3 in place.
    EXPECT_EQ(leftIn(QStringLiteral("out")), QStringList{QStringLiteral("book.mp3")});

    // The text's reader gone (| head): ended as SIGPIPE ends a GNU tool.
    ASSERT_EQ(::pipe(out), 0);
    ::close(out[0]);
    // The --text mode must die by SIGPIPE (13 → 141) with nothing on standard error, as a tool
    // does under "| head".
    const pid_t text = start({"--text", bytes(QStringLiteral("book.pdf"))}, out[1]);
    ::close(out[1]);
    EXPECT_EQ(finish(text), 128 + SIGPIPE);
    EXPECT_EQ(errors(), QString());
}

// Batches on many machines append to one report: each run's lines stay
// whole lines, none lost to another's, however the runs overlap.
TEST_F(RunningProgram, RunsAtOnceShareOneReportLineByLine) {
    // Four runs of three documents each must leave 4 × 3 = 12 report lines.
    constexpr int kRuns = 4;
    std::vector<QByteArray> documents;
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
        QFile file(path(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("A few words to say.");
        documents.push_back(bytes(QLatin1String(name)));
    }
    // O_CLOEXEC keeps the descriptor out of unrelated children. The dup2 in start() gives each
    // child a copy on descriptor 1, and dup2 clears the close-on-exec flag on that copy.
    const int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    std::vector<pid_t> runs;
    for (int i = 0; i < kRuns; ++i) {
        // Each run has its own output folder, so only the report is shared.
        const QString out = QStringLiteral("out/%1").arg(i);
        QDir().mkpath(path(out));
        std::vector<QByteArray> arguments{"--save-mp3",
                                          "--jobs",
                                          "1",
                                          "--out",
                                          bytes(out),
                                          "--report",
                                          bytes(QStringLiteral("report.jsonl"))};
        arguments.insert(arguments.end(), documents.begin(), documents.end());
        runs.push_back(start(arguments, devNull));
    }
    // The guard is 120 seconds, since the four runs compete for the machine.
    for (const pid_t pid : runs) EXPECT_EQ(finish(pid, 120000), 0) << errors().toStdString();
    ::close(devNull);

    QFile report(path(QStringLiteral("report.jsonl")));
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    const QByteArray all = report.readAll();
    EXPECT_TRUE(all.endsWith('\n'));
    // The report must end in a newline. trimmed() then split() gives no empty last entry.
    const QList<QByteArray> lines = all.trimmed().split('\n');
    ASSERT_EQ(lines.size(), kRuns * int(documents.size()));
    for (const QByteArray& line : lines) {
        // A line broken or mixed with another would not parse, which gives an empty object and
        // fails the status check.
        const QJsonObject entry = QJsonDocument::fromJson(line).object();
        EXPECT_EQ(entry.value(QStringLiteral("status")).toString(), QStringLiteral("saved"))
            << line.toStdString();
        EXPECT_GT(entry.value(QStringLiteral("audio_seconds")).toDouble(), 0);
        EXPECT_EQ(entry.value(QStringLiteral("outputs")).toArray().size(), 1);
    }
}

// A run killed outright leaves its unfinished files; the next run into the
// same folders takes them away, and leaves a live run's and the user's own.
TEST_F(RunningProgram, WhatARunKilledOutrightLeftTheNextRunTakesAway) {
    // This file is shaped like a part file but was made by no run; the final check expects it to
    // survive.
    const QString mine = QStringLiteral(".orvalen-mine01.part");
    QFile planted(path(QStringLiteral("out/") + mine));
    ASSERT_TRUE(planted.open(QIODevice::WriteOnly));
    planted.close();
    const auto without = [](QStringList list, const QStringList& gone) {
        for (const QString& name : gone) list.removeAll(name);
        return list;
    };
    waitingTool("lame");
    const std::vector<QByteArray> save{"--save-mp3", "--out", bytes(QStringLiteral("out")),
                                       bytes(QStringLiteral("book.pdf"))};
    // Both the program and its tool are killed outright, so neither gets a chance to clean up.
    const pid_t killed = start(save);
    const pid_t killedTool = toolStarted();
    ASSERT_GT(killedTool, 0) << errors().toStdString();
    ::kill(killed, SIGKILL);
    ::kill(killedTool, SIGKILL);
    EXPECT_EQ(finish(killed), 128 + SIGKILL);
    // What the killed run left in both folders, apart from the planted file, must not be empty.
    const QStringList deadOut = without(leftIn(QStringLiteral("out")), {mine});
    const QStringList deadTmp = leftIn(QStringLiteral("tmp"));
    ASSERT_FALSE(deadOut.isEmpty());
    ASSERT_FALSE(deadTmp.isEmpty());

    QFile::remove(path(QStringLiteral("tool.pid")));
    // The live run waits in the scripted lame. Its own new files are found by removing everything
    // already known.
    const pid_t live = start(save);
    const pid_t liveTool = toolStarted();
    ASSERT_GT(liveTool, 0) << errors().toStdString();
    const QStringList liveOut = without(leftIn(QStringLiteral("out")), deadOut + QStringList{mine});
    const QStringList liveTmp = without(leftIn(QStringLiteral("tmp")), deadTmp);
    ASSERT_FALSE(liveOut.isEmpty());

    // The next run, with an encoder that works.
    QDir().mkpath(path(QStringLiteral("prog2")));
    // prog2 gets the real lame, because prog's lame is still the waiting script. Switching program
    // makes the next start use it.
    ASSERT_TRUE(
        QFile::copy(path(QStringLiteral("prog/orvalen")), path(QStringLiteral("prog2/orvalen"))));
    QFile::link(QStringLiteral("/usr/bin/pdftotext"), path(QStringLiteral("prog2/pdftotext")));
    QFile::link(QStringLiteral("/usr/bin/lame"), path(QStringLiteral("prog2/lame")));
    program = QStringLiteral("prog2/orvalen");
    EXPECT_EQ(finish(start(save)), 0) << errors().toStdString();
    // Expected in the output folder: the live run's files, the planted file and the new MP3. The
    // killed run's files must be gone.
    QStringList expected = liveOut + QStringList{mine, QStringLiteral("book.mp3")};
    expected.sort();
    EXPECT_EQ(leftIn(QStringLiteral("out")), expected);
    // Only the live run's temporary entries may remain, so the killed run's entries were removed.
    EXPECT_EQ(leftIn(QStringLiteral("tmp")), liveTmp);

    ::kill(live, SIGTERM);
    // The live run still answers SIGTERM after another run cleaned the folders around it.
    EXPECT_EQ(finish(live), 128 + SIGTERM);
    ::kill(liveTool, SIGKILL);
}

}  // namespace
}  // namespace orv
