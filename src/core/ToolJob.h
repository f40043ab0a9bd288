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
    // finishes with its result marked timedOut. With feedInput the tool
    // reads what writeInput() gives it.
    void start(const QStringList& arguments, bool captureErrors, bool captureOutput = false,
               int limitMs = -1, bool feedInput = false);
    bool running() const { return tool_.running(); }
    // Lets the running tool yield the processor (a nice value of steps).
    bool lowerPriority(int steps) { return tool_.lowerPriority(steps); }
    // Ends the running tool without waiting for it; it finishes at once
    // with its result marked stopped.
    void stop();
    const ToolRun& result() const { return tool_.result(); }

    // Gives the fed tool as much as its input takes now: the bytes taken;
    // when fewer than size, inputReady() says when more fits. -1 when the
    // tool takes no more (it closed its input or ended).
    qsizetype writeInput(const char* data, qsizetype size);
    // No more input: the tool reads the end of its file.
    void closeInput();
    // The write end of the fed tool's input, or -1.
    int inputDescriptor() const { return tool_.inputDescriptor(); }

signals:
    void finished(const orv::ToolRun& run);
    // The running tool wrote to a pipe it is watched on: result() has it.
    void wrote();
    // The fed tool's input, full at the last writeInput(), takes more (or
    // its reader has gone, which the next writeInput() tells).
    void inputReady();

private:
    void check();
    void unwatch();

    ToolProcess tool_;
    std::unique_ptr<ExitWatch> ended_;
    std::unique_ptr<QSocketNotifier> errors_;
    std::unique_ptr<QSocketNotifier> output_;
    std::unique_ptr<QSocketNotifier> input_;
    std::unique_ptr<QTimer> deadline_;
};

}  // namespace orv
