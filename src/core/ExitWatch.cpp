// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ExitWatch.h"

#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <cerrno>
#include <csignal>

namespace orv {

namespace {

// A descriptor that becomes readable when the process ends; -1 (errno set)
// where the kernel gives none.
int OpenPidfd(int pid) {
#ifdef SYS_pidfd_open
    return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#else
    (void)pid;
    errno = ENOSYS;
    return -1;
#endif
}

int childPipe[2] = {-1, -1};
struct sigaction otherChildHandling {};

extern "C" void OnChildSignal(int signal, siginfo_t* info, void* context) {
    const int savedErrno = errno;
    if (childPipe[1] >= 0) {
        const char byte = 1;
        // Async-signal-safe; a full pipe already says enough.
        [[maybe_unused]] const ssize_t written = ::write(childPipe[1], &byte, 1);
    }
    // Whoever handled SIGCHLD before is still told.
    const struct sigaction& other = otherChildHandling;
    if (other.sa_flags & SA_SIGINFO) {
        if (other.sa_sigaction) other.sa_sigaction(signal, info, context);
    } else if (other.sa_handler != SIG_DFL && other.sa_handler != SIG_IGN) {
        other.sa_handler(signal);
    }
    errno = savedErrno;
}

// Installs the handler, again when SIGCHLD was given another handling since
// (as ResetChildSignal() and tests do).
void CatchChildSignal() {
    struct sigaction now {};
    ::sigaction(SIGCHLD, nullptr, &now);
    if ((now.sa_flags & SA_SIGINFO) && now.sa_sigaction == OnChildSignal) return;
    otherChildHandling = now;
    struct sigaction action {};
    action.sa_sigaction = OnChildSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_SIGINFO | SA_RESTART | SA_NOCLDSTOP;
    ::sigaction(SIGCHLD, &action, nullptr);
}

// The one notifier of the pipe the handler writes to, on the application's
// thread; every watch that needs it listens to it (queued from other
// threads). nullptr when the pipe cannot be made.
QSocketNotifier* ChildSignalNotifier() {
    static QPointer<QSocketNotifier> notifier;
    if (notifier) return notifier;
    if (childPipe[0] < 0 && ::pipe2(childPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        childPipe[0] = childPipe[1] = -1;
        return nullptr;
    }
    notifier = new QSocketNotifier(childPipe[0], QSocketNotifier::Read);
    // Emptied first, before the watches connected later look at their
    // processes: a child that ends meanwhile writes again.
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char buffer[64];
        while (::read(childPipe[0], buffer, sizeof buffer) > 0) {
        }
    });
    if (QCoreApplication* app = QCoreApplication::instance()) {
        notifier->moveToThread(app->thread());
        notifier->setParent(app);
    }
    return notifier;
}

}  // namespace

ExitWatch::ExitWatch(int pid, Means means, QObject* parent) : QObject(parent), pid_(pid) {
    bool gone = false;
    if (means == Means::Pidfd) {
        pidfd_ = OpenPidfd(pid);
        // Collected already (as while SIGCHLD is ignored): nothing to wait for.
        gone = pidfd_ < 0 && errno == ESRCH;
    }
    if (pidfd_ >= 0) {
        notifier_ = std::make_unique<QSocketNotifier>(pidfd_, QSocketNotifier::Read);
        connect(notifier_.get(), &QSocketNotifier::activated, this, &ExitWatch::check);
        return;
    }
    if (!gone) {
        CatchChildSignal();
        if (QSocketNotifier* childSignal = ChildSignalNotifier()) {
            childSignal_ =
                connect(childSignal, &QSocketNotifier::activated, this, &ExitWatch::check);
        }
    }
    // It may have ended before the handler was there to tell.
    QTimer::singleShot(0, this, &ExitWatch::check);
}

ExitWatch::~ExitWatch() {
    disconnect(childSignal_);
    notifier_.reset();
    if (pidfd_ >= 0) ::close(pidfd_);
}

void ExitWatch::check() {
    if (ended_) return;
    // Looked at, not collected: its owner collects it.
    siginfo_t info{};
    int result = 0;
    do {
        result = ::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT);
    } while (result < 0 && errno == EINTR);
    if (result == 0 && info.si_pid == 0) return;  // still running
    ended_ = true;
    if (notifier_) notifier_->setEnabled(false);
    disconnect(childSignal_);
    emit ended();
}

}  // namespace orv
