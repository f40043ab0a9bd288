// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QString>

namespace orv {

// The characters of text from..to as a voice speaks them: a run of white
// space counts as one, so line breaks and indents weigh nothing.
qint64 SpokenLength(const QString& text, qsizetype from, qsizetype to);

// The milliseconds since some start, for measuring how long sound played.
class PaceClock {
public:
    virtual ~PaceClock() = default;
    virtual qint64 msecs() const = 0;
};

// The program's clock: a monotonic timer started when it is made.
class SteadyPaceClock : public PaceClock {
public:
    SteadyPaceClock() { timer_.start(); }
    qint64 msecs() const override { return timer_.elapsed(); }

private:
    QElapsedTimer timer_;
};

// How fast a voice speaks, in spoken characters a second of sound: first
// what the engine does at the rate (measured once), then more and more
// what this reading was heard to do. The reading tells it where its sound
// is as it goes (heardAt), with the time of the clock; pauses in between
// are left out. Times left are the characters left at that pace.
class ReadingPace {
public:
    explicit ReadingPace(const PaceClock& clock) : clock_(clock) {}

    // The engine's own speed with the voice (an identifier of VoiceInfo)
    // at the rate (-10..10): characters a second of sound.
    static double PriorFor(const QString& voice, int rate);
    // The prior weighs as much as this many seconds of heard sound.
    static constexpr double kPriorSeconds = 30.0;

    // The voice and rate spoken with. Another rate keeps what was learned
    // of the voice, scaled to the new rate, but trusts it as a prior again;
    // another voice starts from its own prior.
    void setVoice(const QString& voice, int rate);
    const QString& voice() const { return voice_; }
    int rate() const { return rate_; }

    // The sound reached the place `spoken` characters into the text being
    // read (any count that grows as it is heard). A place behind the one
    // before, or the first after restart(), starts a new stretch.
    void heardAt(qint64 spoken);
    // The reading moved or started again: the next place heard starts a
    // new stretch, and the text jumped over is not counted as heard.
    void restart();
    // The sound is paused: the time until resume() is not counted.
    void pause();
    void resume();
    bool paused() const { return pausedAt_ >= 0; }

    // Characters a second, as learned so far.
    double charactersPerSecond() const;
    // The seconds of sound that many spoken characters take.
    double secondsFor(qint64 characters) const;
    // What was learned from: characters heard and their seconds of sound.
    qint64 heardCharacters() const { return heardCharacters_; }
    double heardSeconds() const { return heardMs_ / 1000.0; }

private:
    // The clock's time with the pauses taken out.
    qint64 soundMs() const;

    const PaceClock& clock_;
    QString voice_;
    int rate_ = 0;
    double prior_ = 0;  // characters a second before anything was heard
    qint64 heardCharacters_ = 0;
    qint64 heardMs_ = 0;
    qint64 lastSpoken_ = -1;  // -1: the next place heard starts a stretch
    qint64 lastMs_ = 0;
    qint64 pausedMs_ = 0;   // all paused time so far
    qint64 pausedAt_ = -1;  // the clock when the pause began, -1 unpaused
};

}  // namespace orv
