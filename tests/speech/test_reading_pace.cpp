// SPDX-License-Identifier: GPL-3.0-or-later
// The pace of a voice: the engine's prior, what the reading teaches it,
// pauses and jumps left out, and the spoken characters it counts.

#include <gtest/gtest.h>

#include <cmath>

#include "speech/ReadingPace.h"

namespace orv {
namespace {

class FakeClock : public PaceClock {
public:
    qint64 msecs() const override { return ms; }
    qint64 ms = 0;
};

// Hears `seconds` of sound at `pace` characters a second, a mark a second.
void Hear(ReadingPace& pace, FakeClock& clock, qint64& spoken, int seconds, double cps) {
    for (int i = 0; i < seconds; ++i) {
        clock.ms += 1000;
        spoken += static_cast<qint64>(cps);
        pace.heardAt(spoken);
    }
}

TEST(ReadingPace, ThePriorRisesWithTheRateAndDiffersByEngine) {
    const double normal = ReadingPace::PriorFor(QStringLiteral("gmw/en"), 0);
    EXPECT_GT(normal, 10);
    EXPECT_LT(normal, 20);
    for (int rate = -10; rate < 10; ++rate) {
        EXPECT_LT(ReadingPace::PriorFor(QStringLiteral("gmw/en"), rate),
                  ReadingPace::PriorFor(QStringLiteral("gmw/en"), rate + 1));
    }
    EXPECT_NEAR(ReadingPace::PriorFor(QStringLiteral("gmw/en"), 10) / normal, 3.0, 0.1);
    EXPECT_NE(ReadingPace::PriorFor(QStringLiteral("flite:slt"), 0), normal);

    FakeClock clock;
    ReadingPace pace(clock);
    pace.setVoice(QStringLiteral("flite:slt"), 4);
    EXPECT_DOUBLE_EQ(pace.charactersPerSecond(),
                     ReadingPace::PriorFor(QStringLiteral("flite:slt"), 4));
    EXPECT_DOUBLE_EQ(pace.secondsFor(1000), 1000 / pace.charactersPerSecond());
}

TEST(ReadingPace, TheHeardPaceTakesOverTheMoreIsHeard) {
    FakeClock clock;
    ReadingPace pace(clock);
    pace.setVoice(QStringLiteral("gmw/en"), 0);
    const double prior = pace.charactersPerSecond();
    const double truth = std::round(prior * 1.4);
    qint64 spoken = 0;
    pace.heardAt(spoken);
    Hear(pace, clock, spoken, 10, truth);
    const double early = pace.charactersPerSecond();
    EXPECT_GT(early, prior);
    EXPECT_LT(early, truth);
    Hear(pace, clock, spoken, 1200, truth);
    EXPECT_GT(pace.charactersPerSecond(), early);
    EXPECT_NEAR(pace.charactersPerSecond(), truth, truth * 0.02);

    // Another rate of the same voice keeps its bias, scaled; another voice
    // starts from its own prior.
    const double bias = pace.charactersPerSecond() / prior;
    pace.setVoice(QStringLiteral("gmw/en"), 5);
    EXPECT_NEAR(pace.charactersPerSecond(),
                ReadingPace::PriorFor(QStringLiteral("gmw/en"), 5) * bias, 1e-9);
    EXPECT_EQ(pace.heardCharacters(), 0);
    pace.setVoice(QStringLiteral("flite:slt"), 5);
    EXPECT_DOUBLE_EQ(pace.charactersPerSecond(),
                     ReadingPace::PriorFor(QStringLiteral("flite:slt"), 5));
}

TEST(ReadingPace, PausesAndJumpsAreNotHeard) {
    FakeClock clock;
    ReadingPace pace(clock);
    pace.setVoice(QStringLiteral("gmw/en"), 0);
    const double truth = 20;
    qint64 spoken = 0;
    pace.heardAt(spoken);
    Hear(pace, clock, spoken, 100, truth);
    pace.pause();
    clock.ms += 600000;
    pace.resume();
    Hear(pace, clock, spoken, 100, truth);
    EXPECT_EQ(pace.heardCharacters(), 4000);
    EXPECT_DOUBLE_EQ(pace.heardSeconds(), 200);

    // A move far on, and a mark behind the last, start a stretch afresh.
    pace.restart();
    clock.ms += 5000;
    spoken += 50000;
    pace.heardAt(spoken);
    pace.heardAt(10);
    EXPECT_EQ(pace.heardCharacters(), 4000);
    EXPECT_DOUBLE_EQ(pace.heardSeconds(), 200);
}

TEST(ReadingPace, SpokenLengthCountsARunOfWhiteSpaceOnce) {
    const QString text = QStringLiteral("One,\n\n  two.\tThree");
    EXPECT_EQ(SpokenLength(text, 0, text.size()), 15);
    EXPECT_EQ(SpokenLength(text, 3, 9), 3);  // ",", one space, "t"
    EXPECT_EQ(SpokenLength(text, -5, 1000), 15);
    EXPECT_EQ(SpokenLength(text, 9, 3), 0);
}

}  // namespace
}  // namespace orv
