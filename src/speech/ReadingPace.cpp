// SPDX-License-Identifier: GPL-3.0-or-later
// How fast a voice speaks, for the times a listener has heard and has left.

#include "speech/ReadingPace.h"

#include <algorithm>

#include "speech/EspeakEngine.h"
#include "speech/FestivalEngine.h"
#include "speech/FliteEngine.h"
#include "speech/SpeechEngine.h"

namespace orv {

namespace {

// Spoken characters a second of sound at the engines' normal speed (rate
// 0), measured on the benchmark book's English prose by synthesizing it and
// counting the samples (bench_time_left prints espeak-ng's). espeak-ng's
// speed is near enough in proportion to its words a minute: at the rates
// -10, -5, 5 and 10 the book was spoken 0.47, 0.67, 1.75 and 3.0 times as
// fast as at 0, where the words a minute ask 0.46, 0.68, 1.73 and 3.0.
// Flite's and Festival's follow their duration stretch. Text with many
// headings, lists or figures is spoken slower (more pauses a character):
// the pace heard takes over from these soon.
constexpr double kEspeakNormal = 18.4;
constexpr double kEspeakNormalWpm = 175.0;
constexpr double kFliteNormal = 17.8;
constexpr double kFestivalNormal = 17.5;

}  // namespace

qint64 SpokenLength(const QString& text, qsizetype from, qsizetype to) {
    from = std::clamp<qsizetype>(from, 0, text.size());
    to = std::clamp<qsizetype>(to, from, text.size());
    qint64 count = 0;
    bool inSpace = false;
    for (qsizetype i = from; i < to; ++i) {
        const bool space = text.at(i).isSpace();
        if (!space || !inSpace) ++count;
        inSpace = space;
    }
    return count;
}

double ReadingPace::PriorFor(const QString& voice, int rate) {
    rate = std::clamp(rate, -10, 10);
    if (voice.startsWith(QLatin1String(engines::kFlitePrefix))) {
        return kFliteNormal / FliteEngine::DurationStretch(rate);
    }
    if (voice.startsWith(QLatin1String(engines::kFestivalPrefix))) {
        return kFestivalNormal * FestivalEngine::SpeedFactor(rate);
    }
    // espeak-ng's voices, and Speech Dispatcher's, which speak with
    // espeak-ng unless set up otherwise.
    return kEspeakNormal * EspeakEngine::WordsPerMinute(rate) / kEspeakNormalWpm;
}

void ReadingPace::setVoice(const QString& voice, int rate) {
    if (prior_ > 0 && voice == voice_ && rate == rate_) return;
    const double prior = PriorFor(voice, rate);
    // The same voice at another rate is likely off its prior by the same
    // factor as at the rate before.
    prior_ = prior_ > 0 && voice == voice_ ? prior * charactersPerSecond() / PriorFor(voice_, rate_)
                                           : prior;
    voice_ = voice;
    rate_ = rate;
    heardCharacters_ = 0;
    heardMs_ = 0;
    restart();
}

qint64 ReadingPace::soundMs() const {
    const qint64 now = clock_.msecs();
    return now - pausedMs_ - (pausedAt_ >= 0 ? now - pausedAt_ : 0);
}

void ReadingPace::heardAt(qint64 spoken) {
    const qint64 now = soundMs();
    if (lastSpoken_ >= 0 && spoken >= lastSpoken_) {
        heardCharacters_ += spoken - lastSpoken_;
        heardMs_ += std::max<qint64>(0, now - lastMs_);
    }
    lastSpoken_ = spoken;
    lastMs_ = now;
}

void ReadingPace::restart() {
    lastSpoken_ = -1;
}

void ReadingPace::pause() {
    if (pausedAt_ < 0) pausedAt_ = clock_.msecs();
}

void ReadingPace::resume() {
    if (pausedAt_ < 0) return;
    pausedMs_ += clock_.msecs() - pausedAt_;
    pausedAt_ = -1;
}

double ReadingPace::charactersPerSecond() const {
    const double prior = prior_ > 0 ? prior_ : PriorFor(voice_, rate_);
    // The prior counts as kPriorSeconds of sound heard at its pace: the
    // more the reading was heard, the less it matters.
    return (prior * kPriorSeconds + static_cast<double>(heardCharacters_)) /
           (kPriorSeconds + heardSeconds());
}

double ReadingPace::secondsFor(qint64 characters) const {
    return static_cast<double>(characters) / charactersPerSecond();
}

}  // namespace orv
