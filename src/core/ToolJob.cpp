// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ToolJob.h"

#include <QSocketNotifier>
#include <QTimer>

#include "core/ExitWatch.h"

namespace orv {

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
    ended_ = std::make_unique<ExitWatch>(tool_.pid());
    connect(ended_.get(), &ExitWatch::ended, this, &ToolJob::check);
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
    if (tool_.update()) {
        // A pipe the tool closed has nothing more to tell.
        if (errors_ && tool_.errorDescriptor() < 0) errors_.reset();
        if (output_ && tool_.outputDescriptor() < 0) output_.reset();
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
    deadline_.reset();
}

}  // namespace orv
