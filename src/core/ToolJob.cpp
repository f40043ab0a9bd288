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
                    int limitMs, bool feedInput) {
    unwatch();
    if (!tool_.start(arguments, true, captureErrors, captureOutput, feedInput)) {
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
    if (tool_.inputDescriptor() >= 0) {
        // Woken only while something waits for room in the pipe.
        input_ = std::make_unique<QSocketNotifier>(tool_.inputDescriptor(), QSocketNotifier::Write);
        input_->setEnabled(false);
        connect(input_.get(), &QSocketNotifier::activated, this, [this] {
            input_->setEnabled(false);
            emit inputReady();
        });
    }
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

qsizetype ToolJob::writeInput(const char* data, qsizetype size) {
    const qsizetype written = tool_.writeInput(data, size);
    if (written < 0) {
        input_.reset();
    } else if (written < size && input_) {
        input_->setEnabled(true);
    }
    return written;
}

void ToolJob::closeInput() {
    input_.reset();
    tool_.closeInput();
}

void ToolJob::check() {
    if (tool_.update()) {
        // A pipe the tool closed has nothing more to tell.
        if (errors_ && tool_.errorDescriptor() < 0) errors_.reset();
        if (output_ && tool_.outputDescriptor() < 0) output_.reset();
        if (input_ && tool_.inputDescriptor() < 0) input_.reset();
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
    input_.reset();
    ended_.reset();
    deadline_.reset();
}

}  // namespace orv
