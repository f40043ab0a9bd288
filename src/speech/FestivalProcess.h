// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <chrono>

namespace orv {

// One Festival interpreter running as a child process, fed Scheme on its
// standard input and answering on its standard output. Every wait has a
// deadline, so a child that hangs never holds its caller for ever; what the
// child says on its standard error is kept (the end of it) for messages.
//
// Not thread-safe: one caller at a time uses a process.
class FestivalProcess {
public:
    using Clock = std::chrono::steady_clock;

    FestivalProcess() = default;
    // Kills the child (and its process group) and collects it.
    ~FestivalProcess();
    FestivalProcess(const FestivalProcess&) = delete;
    FestivalProcess& operator=(const FestivalProcess&) = delete;

    // Starts program (a full path) with its arguments in a process group of
    // its own, so a Ctrl-C meant for the program does not kill it midway;
    // it is killed when the thread that started it ends (the caller runs
    // this on a thread that lives as long as the processes should).
    // Returns "" or why it could not be started.
    QString start(const QString& program, const QStringList& arguments);

    // Each returns false when the child does not do it by the deadline or
    // has gone; problem() then says what happened.
    bool send(const QByteArray& scheme);
    bool readLine(QByteArray* line, Clock::time_point deadline);
    bool readExact(char* data, qint64 size, Clock::time_point deadline);

    // False once the child has ended (a crash while it was idle, say).
    bool alive();
    // What went wrong with the last call that returned false, as a sentence
    // part ("ended with signal 11: ...", "did not answer within 30 s").
    QString problem() const { return problem_; }
    // What the child said last on its standard error, "" for nothing.
    QString lastErrorLine() const;

private:
    enum class Wait { Ready, TimedOut, Gone };
    Wait waitReadable(Clock::time_point deadline);
    void drainErrors();
    void noteGone();
    void end();

    int pid_ = 0;
    int input_ = -1;
    int output_ = -1;
    int errors_ = -1;
    QByteArray buffered_;  // read from the output past the last line
    QByteArray errorTail_;
    QString problem_;
    Clock::time_point started_;
};

}  // namespace orv
