// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <memory>

class QSocketNotifier;

namespace orv {

// Tells the event loop that a child process ended, without collecting it:
// its owner collects it (waitpid) once told. The end is learnt through the
// process's pidfd, or, where there is none (kernels before Linux 5.3, or a
// sandbox that forbids pidfd_open), through SIGCHLD, whose handler only
// writes to a pipe the loop watches. Either way nothing is polled.
//
// Lives on the thread that made it; ended() comes from its event loop,
// never from inside the constructor.
class ExitWatch : public QObject {
    Q_OBJECT

public:
    enum class Means {
        Pidfd,        // the pidfd where the kernel gives one, else SIGCHLD
        ChildSignal,  // SIGCHLD in any case
    };

    // pid is a child of this process, not yet collected.
    explicit ExitWatch(int pid, Means means = Means::Pidfd, QObject* parent = nullptr);
    ~ExitWatch() override;

    // Whether ended() came.
    bool hasEnded() const { return ended_; }

signals:
    // The process ended (or is no longer a child to wait for); once.
    void ended();

private:
    void check();

    int pid_;
    int pidfd_ = -1;
    bool ended_ = false;
    std::unique_ptr<QSocketNotifier> notifier_;
    QMetaObject::Connection childSignal_;
};

}  // namespace orv
