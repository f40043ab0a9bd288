// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ToolJob.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <QTimer>

namespace orv {

namespace {

// How often an ended tool is looked for where no pidfd tells it: only on
// kernels before Linux 5.3.
constexpr int kFallbackPollMs = 20;

// A descriptor that becomes readable when the process ends; -1 where the
// kernel has no pidfd (before Linux 5.3).
int OpenPidfd(int pid) {
#ifdef SYS_pidfd_open
    return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#else
    (void)pid;
    return -1;
#endif
}

}  // namespace

ToolJob::ToolJob(QObject* parent) : QObject(parent) {}

ToolJob::~ToolJob() {
    unwatch();
    tool_.endLater();
}

void ToolJob::start(const QStringList& arguments, bool captureErrors, bool captureOutput,
                    int limitMs) {
    unwatch();
    if (!tool_.start(arguments, true, captureErrors, captureOutput)) {
        QTimer::singleShot(0, this, [this] { emit finished(tool_.result()); });
        return;
    }
    // Each wake-up takes what the tool wrote and looks whether it ended.
    auto watch = [this](int fd) {
        if (fd < 0) return std::unique_ptr<QSocketNotifier>();
        auto notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        connect(notifier.get(), &QSocketNotifier::activated, this, &ToolJob::check);
        return notifier;
    };
    errors_ = watch(tool_.errorDescriptor());
    output_ = watch(tool_.outputDescriptor());
    pidfd_ = OpenPidfd(tool_.pid());
    if (pidfd_ >= 0) {
        ended_ = watch(pidfd_);
    } else {
        poll_ = std::make_unique<QTimer>();
        connect(poll_.get(), &QTimer::timeout, this, &ToolJob::check);
        poll_->start(kFallbackPollMs);
    }
    if (limitMs >= 0) {
        deadline_ = std::make_unique<QTimer>();
        deadline_->setSingleShot(true);
        connect(deadline_.get(), &QTimer::timeout, this, [this] {
            if (!tool_.running()) return;
            // The timer telling of the limit goes once it is done telling.
            deadline_.release()->deleteLater();
            unwatch();
            tool_.endLater(true);
            emit finished(tool_.result());
        });
        deadline_->start(limitMs);
    }
}

void ToolJob::stop() {
    if (!tool_.running()) return;
    unwatch();
    tool_.endLater();
    emit finished(tool_.result());
}

void ToolJob::check() {
    if (tool_.poll()) {
        emit wrote();
        return;
    }
    // Once ended, the pipes are closed: their notifiers go first.
    unwatch();
    emit finished(tool_.result());
}

void ToolJob::unwatch() {
    errors_.reset();
    output_.reset();
    ended_.reset();
    poll_.reset();
    deadline_.reset();
    if (pidfd_ >= 0) ::close(pidfd_);
    pidfd_ = -1;
}

}  // namespace orv
