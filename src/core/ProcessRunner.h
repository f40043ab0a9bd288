// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace orv {

// Added to the error number of a start that failed: 0x80040000 read as a
// signed 32-bit number, so a failed start always gives a negative result.
inline constexpr std::int32_t kLaunchFailureBase = -2147221504;

// The exit code of a tool that ran but whose end could not be learnt: the
// system collected its status before the program could (as it does while
// SIGCHLD is ignored). Whether it did its work is unknown, so it counts as a
// failure, never as success.
inline constexpr std::int32_t kStatusLost = -1;

// How a tool's run ended.
struct ToolRun {
    // The tool's exit code (128 + the signal for one killed by a signal),
    // kLaunchFailureBase + errno when it could not be started, or
    // kStatusLost when how it ended could not be learnt.
    std::int32_t exitCode = 0;
    // What the tool wrote to its standard error (at most 64 KiB, the end
    // kept), when it was asked for.
    QByteArray errorOutput;
    // What the tool wrote to its standard output (at most 4 MiB, the start
    // kept), when it was asked for.
    QByteArray output;
    // The program is stopping (StopSignal()): the tool was ended early.
    bool stopped = false;
    // The tool ran past its time limit and was ended.
    bool timedOut = false;

    bool started() const { return exitCode >= 0 || statusLost(); }
    bool statusLost() const { return exitCode == kStatusLost; }
};

// Writes into a pipe whose reader may have gone, without the SIGPIPE that
// would end a program that does not ignore it. On a blocking descriptor it
// writes everything; on a non-blocking one as much as the pipe takes now.
// The bytes written (0 when the pipe is full), or -1 when nothing more can
// be written (the reader has gone: errno is EPIPE).
qsizetype WriteToPipe(int fd, const char* data, qsizetype size);

// A tool running as a process of its own. Nothing here waits for it: its
// owner (ToolJob) is woken when the tool writes or ends and then takes what
// it wrote and its end with update(). The tool starts in a process group of
// its own, so ending it also ends what it started. A hidden tool's standard
// output goes nowhere; its standard error is kept in the result when
// captureErrors is set, else it goes nowhere too. With captureOutput, its
// standard output is kept in the result, whether it is hidden or not. With
// feedInput, its standard input is a pipe its owner writes (writeInput());
// otherwise it reads nothing. Never shows a message and never throws.
class ToolProcess {
public:
    ToolProcess() = default;
    // A tool still running is ended without waiting for it (endLater()).
    ~ToolProcess();
    ToolProcess(const ToolProcess&) = delete;
    ToolProcess& operator=(const ToolProcess&) = delete;

    // Starts the program with its arguments, never through a shell. False
    // when it could not be started; result() then says why.
    bool start(const QStringList& arguments, bool hidden, bool captureErrors,
               bool captureOutput = false, bool feedInput = false);
    // Takes what the tool wrote and sees whether it has ended, without
    // waiting; true while it runs.
    bool update();
    bool running() const { return pid_ > 0; }
    // Lets the running tool yield the processor to the program and to what
    // the user does (a nice value of steps); false when it could not.
    bool lowerPriority(int steps);
    // Ends the tool without waiting for it (see ToolEnder): it is asked to
    // end now and no longer counts as running; its result is marked stopped,
    // or timedOut when late, with the exit code of the SIGTERM it was sent,
    // as how it really ends is not waited for.
    void endLater(bool late = false);
    // How the run went: the exit code once it ended, and what the tool wrote
    // so far.
    const ToolRun& result() const { return run_; }
    // For an event loop to watch: the running tool's process id, and the
    // read ends of its standard error and output pipes (-1 when not
    // captured, once the tool closed its end, or once it ended).
    int pid() const { return pid_; }
    int errorDescriptor() const { return errors_; }
    int outputDescriptor() const { return output_; }
    // The non-blocking write end of the tool's standard input, when it was
    // asked for; -1 once closed, once the tool stopped reading, or once it
    // ended.
    int inputDescriptor() const { return input_; }
    // Writes as much as the tool's input takes now (WriteToPipe()): the
    // bytes taken, 0 when the pipe is full, -1 when the tool takes no more.
    qsizetype writeInput(const char* data, qsizetype size);
    // No more input: the tool reads the end of its file.
    void closeInput();

private:
    void ended(std::int32_t exitCode);
    void drain();
    void closePipes();

    int pid_ = 0;
    int errors_ = -1;
    int output_ = -1;
    int input_ = -1;
    ToolRun run_;
};

// Why the tool of that name in the program folder cannot be run, or "" when
// it can; role names it for the user ("the MP3 encoder"). Says whether it is
// missing, a link to nothing, or not runnable, and names the folder.
QString ToolProblem(const QString& programFolder, const QString& name, const QString& role);

// The last line a tool wrote to its standard error that says something,
// without a trailing line break; "" when there is none.
QString LastErrorLine(const QByteArray& errorOutput);

// Why a tool's run did not do its work, for a message: "pdftohtml took
// longer than 30 s and was stopped", "... was ended by signal 11", "...
// could not be started (...)", "... failed (exit code 1: its last words)";
// "" for a run that ended well. limitMs is the limit it ran with.
QString ToolRunProblem(const QString& tool, const ToolRun& run, int limitMs);

// A time limit in whole seconds, rounded up, for messages.
int LimitSeconds(int limitMs);

}  // namespace orv
