// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Command.h"

#include <unistd.h>

#include <QSocketNotifier>

#include "cli/CommandSupport.h"
#include "core/StopSignal.h"

namespace orv {

Command::Command(const Platform& platform, Console& console, QObject* parent)
    : QObject(parent), platform_(platform), console_(console) {}

Command::~Command() = default;

void Command::start() {
    if (const int fd = StopSignalDescriptor(); fd >= 0) {
        stopNotifier_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        connect(stopNotifier_.get(), &QSocketNotifier::activated, this, &Command::stopSignalled);
    }
    // A signal that came before is told by the descriptor, from the loop.
    begin();
}

void Command::stopSignalled() {
    // The bytes only wake us; what counts is whether a signal is noted (a
    // byte may be left from a run that has forgotten its signal).
    char bytes[64];
    while (::read(StopSignalDescriptor(), bytes, sizeof bytes) > 0) {
    }
    if (StopSignal() == 0 || done_ || stopAsked_) return;
    stopAsked_ = true;
    stopAsked();
}

void Command::stopAsked() {
    finish(InterruptedStatus());
}

void Command::finish(int status) {
    if (done_) return;
    done_ = true;
    // Not deleted here: this may run from its own signal.
    if (stopNotifier_) stopNotifier_->setEnabled(false);
    QMetaObject::invokeMethod(
        this, [this, status] { emit finished(status); }, Qt::QueuedConnection);
}

}  // namespace orv
