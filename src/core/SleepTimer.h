// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

namespace orv {

// Ends a reading after so much listening, or where it reaches a place in
// the text (the next chapter's start). Time counts only while the reading
// plays: a paused reading keeps what is left. The last seconds of a timed
// end fade out, so the reading does not break off mid-word at full volume.
class SleepTimer : public QObject {
    Q_OBJECT

public:
    // Milliseconds from any start, never going back.
    using Clock = std::function<qint64()>;

    explicit SleepTimer(QObject* parent = nullptr);
    // Tests give a clock of their own; the default is the monotonic clock.
    void setClock(Clock clock);

    // Ends after durationMs of listening, the last fadeMs(durationMs) fading;
    // replaces any end set before.
    void start(qint64 durationMs);
    // Ends once the reading is heard at or past the position.
    void startUntil(qint64 position);
    void cancel();
    bool active() const { return mode_ != Mode::Off; }
    bool untilPosition() const { return mode_ == Mode::Position; }
    // Listening time left; 0 when no time is counted.
    qint64 remainingMs() const;

    // The reading plays (time counts) or not.
    void setRunning(bool running);
    // The reading was heard at the position.
    void heardAt(qint64 position);

    // How long the end of a timer of the duration fades: 10 seconds, less
    // for a short one.
    static qint64 FadeMs(qint64 durationMs);

signals:
    void fadeStarted();
    // The volume factor of the fade, from 1 down to 0.
    void fadeChanged(double fade);
    // The end is reached; the timer is off.
    void expired();

private:
    enum class Mode { Off, Time, Position };
    qint64 listened() const;
    void tick();
    void expire();

    Clock clock_;
    QTimer timer_;
    Mode mode_ = Mode::Off;
    qint64 duration_ = 0;
    qint64 fadeMs_ = 0;
    qint64 listened_ = 0;  // before the stretch now running
    qint64 since_ = 0;     // when that stretch began
    bool running_ = false;
    bool fading_ = false;
    qint64 endPosition_ = 0;
};

}  // namespace orv
