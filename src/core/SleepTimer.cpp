// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/SleepTimer.h"

#include <QElapsedTimer>
#include <algorithm>
#include <memory>

namespace orv {

namespace {

// The cap on a fade, reached by any timer of 40 seconds or more.
constexpr qint64 kLongestFadeMs = 10000;
// How often the fade factor is updated while fading.
constexpr qint64 kFadeStepMs = 50;

}  // namespace

SleepTimer::SleepTimer(QObject* parent) : QObject(parent) {
    // Held by a shared_ptr so each copy of the lambda keeps the same started timer alive.
    auto elapsed = std::make_shared<QElapsedTimer>();
    elapsed->start();
    clock_ = [elapsed] { return elapsed->elapsed(); };
    // Single-shot: each tick() schedules the next wake-up itself.
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &SleepTimer::tick);
}

void SleepTimer::setClock(Clock clock) {
    clock_ = std::move(clock);
}

// A quarter of the duration, capped: 20 s fades for 5000 ms, 60 s for 10000 ms, and a negative
// duration for 0.
qint64 SleepTimer::FadeMs(qint64 durationMs) {
    return std::clamp<qint64>(durationMs / 4, 0, kLongestFadeMs);
}

void SleepTimer::start(qint64 durationMs) {
    // Cancelling first ends any fade under way, bringing the volume factor back to 1.
    cancel();
    mode_ = Mode::Time;
    duration_ = std::max<qint64>(0, durationMs);
    fadeMs_ = FadeMs(duration_);
    listened_ = 0;
    // running_ is kept, so a reading already playing starts counting from now.
    since_ = clock_();
    tick();
}

void SleepTimer::startUntil(qint64 position) {
    cancel();
    mode_ = Mode::Position;
    endPosition_ = position;
}

void SleepTimer::cancel() {
    timer_.stop();
    const bool faded = fading_;
    mode_ = Mode::Off;
    fading_ = false;
    // Restores full volume only when a fade had lowered it.
    if (faded) emit fadeChanged(1.0);
}

qint64 SleepTimer::listened() const {
    return listened_ + (running_ ? clock_() - since_ : 0);
}

qint64 SleepTimer::remainingMs() const {
    if (mode_ != Mode::Time) return 0;
    return std::max<qint64>(0, duration_ - listened());
}

void SleepTimer::setRunning(bool running) {
    if (running == running_) return;
    const qint64 now = clock_();
    // Closes the stretch that was counting before the state changes.
    if (running_) listened_ += now - since_;
    since_ = now;
    running_ = running;
    if (mode_ != Mode::Time) return;
    if (running) {
        tick();
    } else {
        // Nothing counts while the reading rests.
        timer_.stop();
    }
}

void SleepTimer::heardAt(qint64 position) {
    if (mode_ == Mode::Position && position >= endPosition_) expire();
}

void SleepTimer::tick() {
    if (mode_ != Mode::Time) return;
    const qint64 left = remainingMs();
    // A paused timer at zero waits; it expires only once the reading plays again.
    if (left <= 0 && running_) return expire();
    if (left <= fadeMs_ && running_) {
        if (!fading_) {
            fading_ = true;
            emit fadeStarted();
        }
        // For example, 2500 ms left of a 5000 ms fade gives 0.5.
        emit fadeChanged(double(left) / double(fadeMs_));
        // Steps never overshoot the end, so the last tick lands at zero left.
        timer_.start(int(std::min(kFadeStepMs, left)));
        return;
    }
    if (!running_) return;
    // Nothing to do until the fade starts; whoever asks is told remainingMs().
    timer_.start(int(std::max<qint64>(1, left - fadeMs_)));
}

void SleepTimer::expire() {
    timer_.stop();
    mode_ = Mode::Off;
    // The volume is taken to 0 before expired() is emitted.
    if (fading_) emit fadeChanged(0.0);
    fading_ = false;
    emit expired();
}

}  // namespace orv
