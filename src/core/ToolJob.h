// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QStringList>
#include <memory>

#include "core/ProcessRunner.h"

class QSocketNotifier;
class QTimer;

namespace orv {

class ExitWatch;

// A tool run as a job beside the event loop: nothing waits for it. The
// loop is woken when the tool writes to a pipe it is watched on and when it
// ends (ExitWatch), and finished() says how the run went. The tool runs hidden, in
// a process group of its own, like ToolProcess's. Stopping it, its time
// limit and destroying the job end it without waiting (ToolEnder).
class ToolJob : public QObject {
    Q_OBJECT

public:
    explicit ToolJob(QObject* parent = nullptr);
    // A tool still running is ended (SIGTERM now, SIGKILL after a second,
    // away from the caller); finished() is not emitted then.
    ~ToolJob() override;

    // Starts the tool. A tool that cannot be started finishes at once
    // (finished() is emitted from the event loop, never from inside start()).
    // One still running after limitMs (when not negative) is ended and
    // finishes with its result marked timedOut.
    void start(const QStringList& arguments, bool captureErrors, bool captureOutput = false,
               int limitMs = -1);
    bool running() const { return tool_.running(); }
    // Lets the running tool yield the processor (a nice value of steps).
    bool lowerPriority(int steps) { return tool_.lowerPriority(steps); }
    // Ends the running tool without waiting for it; it finishes at once
    // with its result marked stopped.
    void stop();
    const ToolRun& result() const { return tool_.result(); }

signals:
    void finished(const orv::ToolRun& run);
    // The running tool wrote to a pipe it is watched on: result() has it.
    void wrote();

private:
    void check();
    void unwatch();

    ToolProcess tool_;
    std::unique_ptr<ExitWatch> ended_;
    std::unique_ptr<QSocketNotifier> errors_;
    std::unique_ptr<QSocketNotifier> output_;
    std::unique_ptr<QTimer> deadline_;
};

}  // namespace orv
