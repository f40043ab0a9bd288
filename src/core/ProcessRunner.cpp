// Starting the helper tools and waiting for them.

#include "core/ProcessRunner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <string>
#include <vector>

#include "core/ErrorReport.h"
#include "core/FileUtil.h"
#include "core/StopSignal.h"

extern char** environ;

namespace orv {

namespace {

constexpr int kPollIntervalMs = 100;

bool IsBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

}  // namespace

QStringList SplitCommandLine(const QString& commandLine) {
    QStringList arguments;
    const int n = commandLine.size();
    int i = 0;

    while (i < n && IsBlank(commandLine[i])) ++i;
    if (i >= n) return arguments;

    // The program name: quotes group, nothing is escaped.
    {
        QString program;
        bool quoted = false;
        for (; i < n; ++i) {
            const QChar c = commandLine[i];
            if (c == QLatin1Char('"')) {
                quoted = !quoted;
            } else if (!quoted && IsBlank(c)) {
                break;
            } else {
                program += c;
            }
        }
        arguments.append(program);
    }

    // The arguments.
    for (;;) {
        while (i < n && IsBlank(commandLine[i])) ++i;
        if (i >= n) break;

        QString argument;
        bool quoted = false;
        for (;;) {
            int backslashes = 0;
            while (i < n && commandLine[i] == QLatin1Char('\\')) {
                ++backslashes;
                ++i;
            }
            bool copy = true;
            if (i < n && commandLine[i] == QLatin1Char('"')) {
                if (backslashes % 2 == 0) {
                    if (quoted && i + 1 < n && commandLine[i + 1] == QLatin1Char('"')) {
                        ++i;  // "" inside quotes: one literal quote
                    } else {
                        copy = false;
                        quoted = !quoted;
                    }
                }
                backslashes /= 2;
            }
            argument += QString(backslashes, QLatin1Char('\\'));
            if (i >= n || (!quoted && IsBlank(commandLine[i]))) break;
            if (copy) argument += commandLine[i];
            ++i;
        }
        arguments.append(argument);
    }
    return arguments;
}

QString QuoteArgument(const QString& argument) {
    QString quoted(QLatin1Char('"'));
    int backslashes = 0;
    for (const QChar c : argument) {
        if (c == QLatin1Char('\\')) {
            ++backslashes;
            continue;
        }
        if (c == QLatin1Char('"')) {
            // Backslashes before a quote are doubled, and the quote escaped.
            quoted += QString(2 * backslashes + 1, QLatin1Char('\\'));
        } else {
            quoted += QString(backslashes, QLatin1Char('\\'));
        }
        backslashes = 0;
        quoted += c;
    }
    // Backslashes before the closing quote are doubled.
    quoted += QString(2 * backslashes, QLatin1Char('\\'));
    quoted += QLatin1Char('"');
    return quoted;
}

QString QuoteProgram(const QString& program) {
    return QLatin1Char('"') + program + QLatin1Char('"');
}

int NormalizeWindowStyle(std::optional<int> windowStyle) {
    if (!windowStyle || *windowStyle < 0 || *windowStyle > 6) return kDefaultWindowStyle;
    return *windowStyle;
}

namespace {

// Starts the program with its arguments; the process id, or the error number
// of the failed start. The tool writes to outputFd and errorFd where they
// are given.
int Spawn(const QStringList& arguments, bool hidden, int outputFd, int errorFd, pid_t* pid) {
    if (arguments.isEmpty() || arguments.first().isEmpty()) return ENOENT;

    std::vector<std::string> storage;
    storage.reserve(static_cast<std::size_t>(arguments.size()));
    for (const QString& argument : arguments)
        storage.push_back(PathToBytes(argument).toStdString());
    std::vector<char*> argv;
    for (std::string& s : storage) argv.push_back(s.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    int error = posix_spawn_file_actions_init(&actions);
    if (error != 0) return error;
    error = posix_spawnattr_init(&attributes);
    if (error != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return error;
    }
    // The tools read nothing from us. A hidden tool shows nothing either: its
    // chatter would only clutter the terminal the program was started from.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (outputFd >= 0) {
        posix_spawn_file_actions_adddup2(&actions, outputFd, STDOUT_FILENO);
    } else if (hidden) {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    }
    if (errorFd >= 0) {
        posix_spawn_file_actions_adddup2(&actions, errorFd, STDERR_FILENO);
    } else if (hidden) {
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    }
    // The tool starts with the default signal handling, whatever this
    // process blocks or ignores.
    sigset_t none;
    sigemptyset(&none);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGCHLD);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGTERM);
    sigaddset(&defaults, SIGHUP);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    // posix_spawnp looks the program up on PATH when its name has no "/",
    // and never hands the command to a shell.
    error = posix_spawnp(pid, argv[0], &actions, &attributes, argv.data(), environ);

    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return error;
}

// How much of a tool's output is kept: the end of its standard error, where
// its last words are, and the start of its standard output.
constexpr qsizetype kErrorsKept = 64 * 1024;
constexpr qsizetype kOutputKept = 4 * 1024 * 1024;

// Takes what the tool wrote into a pipe. Beyond the limit, the end is kept
// (keepEnd) or the rest is read and dropped, so the tool never waits on a
// full pipe.
void Drain(int fd, QByteArray& into, qsizetype limit, bool keepEnd) {
    if (fd < 0) return;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got > 0) {
            if (keepEnd) {
                into.append(buffer, static_cast<qsizetype>(got));
                if (into.size() > limit) into.remove(0, into.size() - limit);
            } else if (into.size() < limit) {
                into.append(buffer, std::min(static_cast<qsizetype>(got), limit - into.size()));
            }
            continue;
        }
        if (got < 0 && errno == EINTR) continue;
        return;
    }
}

// Ends a tool the program no longer waits for: politely, then for good.
// Returns its wait status.
int EndTool(pid_t pid) {
    ::kill(pid, SIGTERM);
    int status = 0;
    for (int waited = 0; waited < 100; ++waited) {
        if (waitpid(pid, &status, WNOHANG) == pid) return status;
        QThread::msleep(10);
    }
    ::kill(pid, SIGKILL);
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

}  // namespace

std::int32_t RunCommandLine(const QString& commandLine, std::optional<int> windowStyle) {
    return RunAndWait(SplitCommandLine(commandLine), NormalizeWindowStyle(windowStyle) == 0);
}

std::int32_t RunAndWait(const QStringList& arguments, bool hidden) {
    return RunTool(arguments, hidden, false).exitCode;
}

QString LastErrorLine(const QByteArray& errorOutput) {
    const QStringList lines =
        QString::fromLocal8Bit(errorOutput).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
        const QString trimmed = line->trimmed();
        if (!trimmed.isEmpty()) return trimmed;
    }
    return {};
}

QString ToolProblem(const QString& programFolder, const QString& name, const QString& role) {
    const QString path = JoinPath(programFolder, name);
    const QByteArray bytes = PathToBytes(path);
    struct stat link {};
    if (::lstat(bytes.constData(), &link) != 0) {
        return QStringLiteral("%1 %2 is missing from %3").arg(role, name, programFolder);
    }
    struct stat target {};
    if (::stat(bytes.constData(), &target) != 0) {
        return QStringLiteral("%1 %2 in %3 is a link to %4, which does not exist")
            .arg(role, name, programFolder,
                 QFile::symLinkTarget(path).isEmpty() ? QStringLiteral("nothing")
                                                      : QFile::symLinkTarget(path));
    }
    if (!S_ISREG(target.st_mode) || ::access(bytes.constData(), X_OK) != 0) {
        return QStringLiteral("%1 %2 in %3 cannot be run").arg(role, name, programFolder);
    }
    return {};
}

ToolRun RunTool(const QStringList& arguments, bool hidden, bool captureErrors, bool captureOutput) {
    ToolRun run;
    int errors[2] = {-1, -1};
    int output[2] = {-1, -1};
    if (captureErrors && ::pipe2(errors, O_CLOEXEC) != 0) errors[0] = errors[1] = -1;
    if (captureOutput && ::pipe2(output, O_CLOEXEC) != 0) output[0] = output[1] = -1;
    pid_t pid = 0;
    const int error = Spawn(arguments, hidden, output[1], errors[1], &pid);
    // The tool has its own copies of the write ends.
    for (int* ends : {errors, output}) {
        if (ends[1] >= 0) ::close(ends[1]);
        if (ends[0] >= 0) ::fcntl(ends[0], F_SETFL, O_NONBLOCK);
    }
    auto drain = [&] {
        Drain(errors[0], run.errorOutput, kErrorsKept, true);
        Drain(output[0], run.output, kOutputKept, false);
    };
    auto closeReadEnds = [&] {
        for (const int fd : {errors[0], output[0]}) {
            if (fd >= 0) ::close(fd);
        }
    };
    if (error != 0) {
        closeReadEnds();
        run.exitCode = kLaunchFailureBase + error;
        return run;
    }

    // Exit codes on Linux are 0..255, so no process can end with a code that
    // reads as "still running": the loop ends exactly when the process does.
    // A process killed by a signal counts as 128 + the signal's number, as a
    // shell would report it.
    auto exitCodeOf = [](int status) {
        return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
    };
    bool running = true;
    // Every poll waits first, so even a tool that ends at once takes one
    // interval, and the loop leaves as soon as the exit is seen.
    do {
        // The poll interval is spent in an event loop rather than asleep, so
        // the window answers at once while the tool runs. A handler the user
        // fires meanwhile reports its own failures.
        {
            const UserEventScope userEvents;
            QElapsedTimer waited;
            waited.start();
            QEventLoop pause;
            QTimer::singleShot(kPollIntervalMs, &pause, &QEventLoop::quit);
            pause.exec();
            // Once the application is quitting, event loops return at once:
            // the rest of the interval is slept, not spun.
            const qint64 left = kPollIntervalMs - waited.elapsed();
            if (left > 0 && StopSignal() == 0) QThread::msleep(static_cast<unsigned long>(left));
        }
        drain();
        int status = 0;
        const pid_t result = waitpid(pid, &status, WNOHANG);
        if (result == pid) {
            if (WIFEXITED(status) || WIFSIGNALED(status)) {
                run.exitCode = exitCodeOf(status);
                running = false;
            }
        } else if (result < 0 && errno != EINTR) {
            // The process cannot be watched (someone else collected it): it
            // runs on unobserved and the result stays 0.
            running = false;
        } else if (StopSignal() != 0) {
            run.exitCode = exitCodeOf(EndTool(pid));
            run.stopped = true;
            running = false;
        }
    } while (running);
    drain();
    closeReadEnds();
    return run;
}

}  // namespace orv
