// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <memory>

class QSocketNotifier;

namespace orv {

struct Console;
struct Platform;

// One command of the command line, as a job under the application's event
// loop: start() sets it going and returns, finished() tells its exit status
// once, from the event loop. A stop signal (Ctrl+C, SIGTERM, SIGHUP) reaches
// it through the stop signals' descriptor, and it ends what it runs.
class Command : public QObject {
    Q_OBJECT

public:
    Command(const Platform& platform, Console& console, QObject* parent = nullptr);
    ~Command() override;

    void start();
    bool done() const { return done_; }

signals:
    void finished(int status);

protected:
    // The command's work; called by start().
    virtual void begin() = 0;
    // A stop signal came while the command runs. The command ends what runs
    // and finishes; by default at once, with InterruptedStatus().
    virtual void stopAsked();
    // Tells the status, from the event loop; only the first call counts.
    void finish(int status);

    const Platform& platform_;
    Console& console_;

private:
    void stopSignalled();

    std::unique_ptr<QSocketNotifier> stopNotifier_;
    bool done_ = false;
    bool stopAsked_ = false;
};

}  // namespace orv
