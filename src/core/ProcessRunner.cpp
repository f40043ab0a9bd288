// SPDX-License-Identifier: GPL-3.0-or-later
// Starting the helper tools and learning how they ended.

#include "core/ProcessRunner.h"

#include <QCoreApplication>

#include <fcntl.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <string>
#include <vector>

#include "core/FileUtil.h"
#include "core/ToolEnder.h"

extern char** environ;

namespace orv {

namespace {

// Starts the program with its arguments; the process id, or the error number
// of the failed start. The tool reads inputFd and writes to outputFd and
// errorFd where they are given.
int Spawn(const QStringList& arguments, bool hidden, int inputFd, int outputFd, int errorFd,
          pid_t* pid) {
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
    // A tool reads nothing from us unless it is fed. A hidden tool shows
    // nothing either: its chatter would only clutter the terminal the
    // program was started from.
    if (inputFd >= 0) {
        posix_spawn_file_actions_adddup2(&actions, inputFd, STDIN_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    }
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
    // A group of its own: ending the tool ends whatever it started too (a
    // wrapper script's encoder), and the terminal's Ctrl+C reaches only this
    // program, which ends its tools itself and cleans up after them.
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(
        &attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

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
// full pipe. False once the tool closed its end: the pipe has nothing more
// to give, and watching it would only wake the loop for nothing.
bool Drain(int fd, QByteArray& into, qsizetype limit, bool keepEnd) {
    if (fd < 0) return true;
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
        return got < 0;
    }
}

// Exit codes on Linux are 0..255, so no process can end with a code that
// reads as "still running". A process killed by a signal counts as 128 + the
// signal's number, as a shell would report it.
std::int32_t ExitCodeOf(int status) {
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

}  // namespace

qsizetype WriteToPipe(int fd, const char* data, qsizetype size) {
    // SIGPIPE is held back on this thread and, when the write raised it,
    // taken before it is let go.
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    sigset_t old;
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &old);
    sigset_t pending;
    sigpending(&pending);
    const bool wasPending = sigismember(&pending, SIGPIPE) == 1;
    qsizetype written = 0;
    while (written < size) {
        const ssize_t n = ::write(fd, data + written, static_cast<size_t>(size - written));
        if (n > 0) {
            written += n;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        const int error = n < 0 ? errno : EPIPE;
        if (error == EPIPE && !wasPending) {
            const timespec now{0, 0};
            sigtimedwait(&pipeSignal, nullptr, &now);
        }
        written = -1;
        errno = error;
        break;
    }
    const int error = errno;
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    errno = error;
    return written;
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

int LimitSeconds(int limitMs) {
    return (std::max(limitMs, 0) + 999) / 1000;
}

QString ToolRunProblem(const QString& tool, const ToolRun& run, int limitMs) {
    if (run.timedOut) {
        return QCoreApplication::translate("Orvalen", "%1 took longer than %2 s and was stopped")
            .arg(tool)
            .arg(LimitSeconds(limitMs));
    }
    if (!run.started()) {
        return QCoreApplication::translate("Orvalen", "%1 could not be started (%2)")
            .arg(tool, ErrnoText(run.exitCode - kLaunchFailureBase));
    }
    if (run.statusLost()) {
        return QCoreApplication::translate("Orvalen",
                                           "%1 ran, but how it ended could not be learnt")
            .arg(tool);
    }
    if (run.stopped) return QCoreApplication::translate("Orvalen", "%1 was stopped").arg(tool);
    if (run.exitCode >= 128) {
        return QCoreApplication::translate("Orvalen", "%1 was ended by signal %2")
            .arg(tool)
            .arg(run.exitCode - 128);
    }
    if (run.exitCode == 0) return {};
    const QString last = LastErrorLine(run.errorOutput);
    return QCoreApplication::translate("Orvalen", "%1 failed (exit code %2%3)")
        .arg(tool)
        .arg(run.exitCode)
        .arg(last.isEmpty() ? QString() : QStringLiteral(": ") + last);
}

QString ToolProblem(const QString& programFolder, const QString& name, const QString& role) {
    const QString path = JoinPath(programFolder, name);
    // Roles are English keys; those marked for translation are said in the
    // user's language.
    const QString said =
        role.isEmpty() ? role : QCoreApplication::translate("Orvalen", role.toUtf8().constData());
    const QByteArray bytes = PathToBytes(path);
    struct stat link {};
    if (::lstat(bytes.constData(), &link) != 0) {
        return QCoreApplication::translate("Orvalen", "%1 %2 is missing from %3")
            .arg(said, name, programFolder);
    }
    struct stat target {};
    if (::stat(bytes.constData(), &target) != 0) {
        return QCoreApplication::translate("Orvalen",
                                           "%1 %2 in %3 is a link to %4, which does not exist")
            .arg(said, name, programFolder,
                 QFile::symLinkTarget(path).isEmpty()
                     ? QCoreApplication::translate("Orvalen", "nothing")
                     : QFile::symLinkTarget(path));
    }
    if (!S_ISREG(target.st_mode) || ::access(bytes.constData(), X_OK) != 0) {
        return QCoreApplication::translate("Orvalen", "%1 %2 in %3 cannot be run")
            .arg(said, name, programFolder);
    }
    return {};
}

ToolProcess::~ToolProcess() {
    endLater();
    closePipes();
}

void ToolProcess::closePipes() {
    for (int* fd : {&errors_, &output_, &input_}) {
        if (*fd >= 0) ::close(*fd);
        *fd = -1;
    }
}

void ToolProcess::drain() {
    auto take = [](int& fd, QByteArray& into, qsizetype limit, bool keepEnd) {
        if (!Drain(fd, into, limit, keepEnd)) {
            ::close(fd);
            fd = -1;
        }
    };
    take(errors_, run_.errorOutput, kErrorsKept, true);
    take(output_, run_.output, kOutputKept, false);
}

bool ToolProcess::start(const QStringList& arguments, bool hidden, bool captureErrors,
                        bool captureOutput, bool feedInput) {
    run_ = ToolRun();
    int errors[2] = {-1, -1};
    int output[2] = {-1, -1};
    int input[2] = {-1, -1};
    if (captureErrors && ::pipe2(errors, O_CLOEXEC) != 0) errors[0] = errors[1] = -1;
    if (captureOutput && ::pipe2(output, O_CLOEXEC) != 0) output[0] = output[1] = -1;
    if (feedInput && ::pipe2(input, O_CLOEXEC) != 0) {
        // A tool meant to be fed that would read nothing could only fail.
        run_.exitCode = kLaunchFailureBase + errno;
        for (int fd : {errors[0], errors[1], output[0], output[1]}) {
            if (fd >= 0) ::close(fd);
        }
        return false;
    }
    pid_t pid = 0;
    const int error = Spawn(arguments, hidden, input[0], output[1], errors[1], &pid);
    // The tool has its own copies of its ends.
    for (int* ends : {errors, output}) {
        if (ends[1] >= 0) ::close(ends[1]);
        if (ends[0] >= 0) ::fcntl(ends[0], F_SETFL, O_NONBLOCK);
    }
    if (input[0] >= 0) ::close(input[0]);
    if (input[1] >= 0) ::fcntl(input[1], F_SETFL, O_NONBLOCK);
    errors_ = errors[0];
    output_ = output[0];
    input_ = input[1];
    if (error != 0) {
        closePipes();
        run_.exitCode = kLaunchFailureBase + error;
        return false;
    }
    pid_ = pid;
    return true;
}

qsizetype ToolProcess::writeInput(const char* data, qsizetype size) {
    if (input_ < 0) return -1;
    const qsizetype written = WriteToPipe(input_, data, size);
    // A tool that closed its input takes nothing more.
    if (written < 0) closeInput();
    return written;
}

void ToolProcess::closeInput() {
    if (input_ >= 0) ::close(input_);
    input_ = -1;
}

bool ToolProcess::lowerPriority(int steps) {
    return running() && ::setpriority(PRIO_PROCESS, static_cast<id_t>(pid_), steps) == 0;
}

void ToolProcess::ended(std::int32_t exitCode) {
    run_.exitCode = exitCode;
    pid_ = 0;
    drain();
    closePipes();
}

bool ToolProcess::update() {
    if (!running()) return false;
    drain();
    int status = 0;
    const pid_t result = waitpid(pid_, &status, WNOHANG);
    if (result == pid_ && (WIFEXITED(status) || WIFSIGNALED(status))) {
        ended(ExitCodeOf(status));
    } else if (result < 0 && errno != EINTR) {
        // The tool's status is gone (the system collected it): it may have
        // failed, so it never counts as having done its work.
        ended(kStatusLost);
    }
    return running();
}

void ToolProcess::endLater(bool late) {
    if (!running()) return;
    const int pid = pid_;
    ended(128 + SIGTERM);
    run_.stopped = !late;
    run_.timedOut = late;
    ToolEnder::End(pid);
}

}  // namespace orv
