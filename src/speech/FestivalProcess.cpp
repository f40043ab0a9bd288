// SPDX-License-Identifier: GPL-3.0-or-later
#include "speech/FestivalProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QCoreApplication>

#include <QFile>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <vector>

#include "core/ProcessRunner.h"

namespace orv {

namespace {

// The most bytes of the child's standard error that are kept; drainErrors drops older bytes from
// the front once this is passed.
constexpr int kErrorTailBytes = 4096;
// How long noteGone waits for a child that closed its output to end by itself before it is killed.
constexpr int kEndingMs = 2000;

// Setting the descriptor to -1 makes a second call do nothing, so end() and noteGone may both
// close the same fields.
void CloseFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

// Milliseconds until the deadline for poll(), never negative.
int MsUntil(FestivalProcess::Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - FestivalProcess::Clock::now());
    // Clamped to 0..2^30 so the cast to int cannot overflow; a deadline already past gives 0, and
    // poll() then returns at once.
    return static_cast<int>(std::max<qint64>(0, std::min<qint64>(left.count(), 1 << 30)));
}

// Writes everything to Festival's input (a blocking pipe), which may have
// gone.
bool WriteAll(int fd, const char* data, qsizetype size) {
    return WriteToPipe(fd, data, size) == size;
}

}  // namespace

FestivalProcess::~FestivalProcess() {
    end();
}

// end() runs first, so a running child is killed and its pipes closed before the new one starts.
QString FestivalProcess::start(const QString& program, const QStringList& arguments) {
    end();
    const QByteArray path = QFile::encodeName(program);
    std::vector<QByteArray> storage{path};
    // storage owns the bytes that argv points into, so it must outlive execv; execv does not
    // search PATH, so program must already be a path.
    for (const QString& argument : arguments) storage.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& argument : storage) argv.push_back(argument.data());
    argv.push_back(nullptr);

    int in[2] = {-1, -1};
    int out[2] = {-1, -1};
    int err[2] = {-1, -1};
    // All pipes are close-on-exec, so the child keeps only the three ends that dup2 puts on its
    // standard streams; errno is saved before CloseFd can change it.
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0 ||
        ::pipe2(err, O_CLOEXEC) != 0) {
        const int error = errno;
        for (int* pipe : {in, out, err}) {
            CloseFd(pipe[0]);
            CloseFd(pipe[1]);
        }
        return QString::fromLocal8Bit(std::strerror(error));
    }
    // Taken before fork so the child can tell whether its parent died before PR_SET_PDEATHSIG was
    // set, when the death signal would never come.
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Only calls that are safe after fork() in a program with threads.
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // Exit code 127 here, as after a failed execv, is what noteGone reads as "could not be
        // run".
        if (::getppid() != parent) ::_exit(127);
        // A blocked mask is inherited across execv, so it is emptied here, and SIGPIPE is reset so
        // Festival is not left ignoring it.
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        ::signal(SIGPIPE, SIG_DFL);
        ::dup2(in[0], STDIN_FILENO);
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(err[1], STDERR_FILENO);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    // Saved before setpgid and the closes below can overwrite errno.
    const int error = errno;
    // The child joins its own group too, but a kill that comes first must
    // find the group already there.
    if (pid > 0) ::setpgid(pid, pid);
    // The parent's copies of the child's ends are closed; otherwise reading the output would never
    // see end of file when the child exits.
    CloseFd(in[0]);
    CloseFd(out[1]);
    CloseFd(err[1]);
    if (pid < 0) {
        CloseFd(in[1]);
        CloseFd(out[0]);
        CloseFd(err[0]);
        return QString::fromLocal8Bit(std::strerror(error));
    }
    pid_ = pid;
    input_ = in[1];
    output_ = out[0];
    errors_ = err[0];
    ::fcntl(errors_, F_SETFL, ::fcntl(errors_, F_GETFL) | O_NONBLOCK);
    // noteGone compares against this to tell a failed exec from a later exit.
    started_ = Clock::now();
    return {};
}

bool FestivalProcess::send(const QByteArray& scheme) {
    // A short write or a closed input both count as the child gone.
    if (input_ < 0 || !WriteAll(input_, scheme.constData(), scheme.size())) {
        noteGone();
        return false;
    }
    return true;
}

// Standard error is drained whenever it is readable, so a child that writes much there is not
// blocked on a full pipe while stdout is awaited; the loop then polls again.
FestivalProcess::Wait FestivalProcess::waitReadable(Clock::time_point deadline) {
    for (;;) {
        if (output_ < 0) return Wait::Gone;
        pollfd fds[2] = {{output_, POLLIN, 0}, {errors_, POLLIN, 0}};
        const int n = ::poll(fds, errors_ >= 0 ? 2 : 1, MsUntil(deadline));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Wait::Gone;
        if (n == 0) return Wait::TimedOut;
        if (errors_ >= 0 && fds[1].revents != 0) drainErrors();
        if (fds[0].revents != 0) return Wait::Ready;
    }
}

bool FestivalProcess::readLine(QByteArray* line, Clock::time_point deadline) {
    // Taken before any waiting, so the timeout message names the whole time the caller allowed.
    const int limitSeconds = LimitSeconds(MsUntil(deadline));
    for (;;) {
        // Bytes after the newline stay in buffered_ for the next readLine or readExact.
        const qsizetype end = buffered_.indexOf('\n');
        if (end >= 0) {
            *line = buffered_.left(end);
            buffered_.remove(0, end + 1);
            return true;
        }
        // A line that never ends is no answer.
        if (buffered_.size() > (1 << 20)) {
            problem_ =
                QCoreApplication::translate("Orvalen", "answered something that makes no sense");
            return false;
        }
        const Wait wait = waitReadable(deadline);
        if (wait == Wait::TimedOut) {
            problem_ =
                QCoreApplication::translate("Orvalen", "did not answer within %1 s and was stopped")
                    .arg(limitSeconds);
            return false;
        }
        char chunk[4096];
        // Gone becomes -1 so it takes the same path as a failed read; a read of 0 is end of file.
        const ssize_t n = wait == Wait::Ready ? ::read(output_, chunk, sizeof chunk) : -1;
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            noteGone();
            return false;
        }
        buffered_.append(chunk, static_cast<qsizetype>(n));
    }
}

bool FestivalProcess::readExact(char* data, qint64 size, Clock::time_point deadline) {
    const int limitSeconds = LimitSeconds(MsUntil(deadline));
    // Bytes readLine already read past its line are used first, since a line and the data after it
    // can arrive in one read.
    const qint64 fromBuffer = std::min<qint64>(size, buffered_.size());
    std::memcpy(data, buffered_.constData(), static_cast<size_t>(fromBuffer));
    buffered_.remove(0, fromBuffer);
    qint64 done = fromBuffer;
    while (done < size) {
        const Wait wait = waitReadable(deadline);
        if (wait == Wait::TimedOut) {
            problem_ =
                QCoreApplication::translate("Orvalen", "did not answer within %1 s and was stopped")
                    .arg(limitSeconds);
            return false;
        }
        const ssize_t n = wait == Wait::Ready
                              ? ::read(output_, data + done, static_cast<size_t>(size - done))
                              : -1;
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            noteGone();
            return false;
        }
        done += n;
    }
    return true;
}

bool FestivalProcess::alive() {
    if (pid_ <= 0) return false;
    int status = 0;
    // waitpid returns 0 while the child runs; any other result, a collected exit or an error,
    // marks the child gone.
    if (::waitpid(pid_, &status, WNOHANG) == 0) return true;
    pid_ = 0;
    return false;
}

void FestivalProcess::drainErrors() {
    char chunk[4096];
    for (;;) {
        const ssize_t n = ::read(errors_, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        // End of file closes the descriptor, so waitReadable polls standard error no more; n < 0
        // (EAGAIN) just means the pipe is empty for now.
        if (n == 0) CloseFd(errors_);
        if (n <= 0) break;
        errorTail_.append(chunk, static_cast<qsizetype>(n));
    }
    if (errorTail_.size() > kErrorTailBytes)
        errorTail_.remove(0, errorTail_.size() - kErrorTailBytes);
}

QString FestivalProcess::lastErrorLine() const {
    return LastErrorLine(errorTail_);
}

// The child closed its end or could not be written to: it has ended, or is
// about to; how it ended says why.
void FestivalProcess::noteGone() {
    // Drained first, so the message below includes what the child said last.
    if (errors_ >= 0) drainErrors();
    int status = 0;
    pid_t got = 0;
    if (pid_ > 0) {
        // It closed its output, so it is ending: its end is waited for a
        // moment (to tell a crash from our kill), then it is ended.
        const int ending = static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0));
        if (ending >= 0) {
            pollfd fd{ending, POLLIN, 0};
            ::poll(&fd, 1, kEndingMs);
            ::close(ending);
        }
        got = ::waitpid(pid_, &status, WNOHANG);
        // Still running after the wait: the group and the child itself are killed, then the exit
        // is collected blocking, so no zombie is left.
        if (got == 0) {
            ::kill(-pid_, SIGKILL);
            ::kill(pid_, SIGKILL);
            got = ::waitpid(pid_, &status, 0);
        }
        pid_ = 0;
    }
    // Exit code 127 soon after start with nothing on standard error means execv failed in the
    // child; a kill from this code shows as signal 9.
    if (got > 0 && WIFSIGNALED(status)) {
        problem_ =
            QCoreApplication::translate("Orvalen", "ended with signal %1").arg(WTERMSIG(status));
    } else if (got > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 127 &&
               Clock::now() - started_ < std::chrono::seconds(5) && errorTail_.isEmpty()) {
        problem_ = QCoreApplication::translate("Orvalen", "could not be run");
    } else if (got > 0 && WIFEXITED(status)) {
        problem_ =
            QCoreApplication::translate("Orvalen", "ended (exit code %1)").arg(WEXITSTATUS(status));
    } else {
        problem_ = QCoreApplication::translate("Orvalen", "ended");
    }
    const QString said = lastErrorLine();
    if (!said.isEmpty()) problem_ += QStringLiteral(": ") + said;
}

// Pipes are closed before the kill; errorTail_ and problem_ are kept, but buffered_ is cleared so
// a later start sees no old output.
void FestivalProcess::end() {
    CloseFd(input_);
    CloseFd(output_);
    CloseFd(errors_);
    if (pid_ > 0) {
        ::kill(-pid_, SIGKILL);
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    pid_ = 0;
    buffered_.clear();
}

}  // namespace orv
