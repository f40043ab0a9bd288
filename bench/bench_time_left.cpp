// SPDX-License-Identifier: GPL-3.0-or-later
// How well the time left of a book is foreseen. The book's text is spoken
// by espeak-ng as a save speaks it, segment after segment into samples;
// its sentence marks, placed on the sound's time line, are what a reading
// would have heard. At 10%, 50% and 90% of the text the pace learned from
// what was heard until then foresees the sound still to come; printed are
// the true seconds left, the estimate, its error, and the error of the
// engine's prior alone.
//
//   bench_time_left TEXT_FILE [RATE [VOICE]]

#include <QFile>
#include <QString>
#include <QVector>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/Failure.h"
#include "speech/EspeakEngine.h"
#include "speech/ReadingPace.h"
#include "speech/Voice.h"

namespace {

// The sound's own time line stands in for the clock.
class SoundClock : public orv::PaceClock {
public:
    qint64 msecs() const override { return ms; }
    qint64 ms = 0;
};

struct Heard {
    int position = 0;   // in the text
    qint64 sample = 0;  // from the start of the book's sound
};

// Save segments are this long, so synthesis runs as a save's does.
constexpr int kSegment = 1500;

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: bench_time_left TEXT_FILE [RATE [VOICE]]\n");
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "bench_time_left: cannot read %s\n", argv[1]);
        return 1;
    }
    const QString text = QString::fromUtf8(file.readAll());
    const int rate = argc > 2 ? std::atoi(argv[2]) : 0;
    const QString voice = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral("gmw/en");

    orv::EspeakEngine engine;
    const orv::SynthesisParams params{voice, 100, rate};
    const double sampleRate = engine.sampleRate(voice);
    QVector<Heard> heard;
    qint64 samples = 0;
    const auto started = std::chrono::steady_clock::now();
    try {
        for (int at = 0; at < text.size();) {
            const int end = orv::Voice::segmentEnd(text, at, kSegment);
            const qint64 base = samples;
            engine.synthesize(
                text.mid(at, end - at), params,
                [&](const qint16*, int count) {
                    samples += count;
                    return true;
                },
                [&](const orv::SpeechMark& mark) {
                    if (mark.kind != orv::SpeechMark::Kind::Sentence) return;
                    heard.append({at + mark.position, base + mark.sample});
                });
            at = end;
        }
    } catch (const orv::Failure& failure) {
        std::fprintf(stderr, "bench_time_left: %s\n", qPrintable(failure.description()));
        return 1;
    }
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const double total = samples / sampleRate;
    const qint64 spokenAll = orv::SpokenLength(text, 0, text.size());
    std::printf("text: %lld characters (%lld spoken), %lld sentence marks\n",
                static_cast<long long>(text.size()), static_cast<long long>(spokenAll),
                static_cast<long long>(heard.size()));
    std::printf("sound: %.0f s (%.2f h) at rate %d with %s, synthesized in %.1f s\n", total,
                total / 3600, rate, qPrintable(voice), wall);
    const double prior = orv::ReadingPace::PriorFor(voice, rate);
    std::printf("pace: prior %.2f, whole book %.2f spoken characters a second\n", prior,
                spokenAll / total);

    SoundClock clock;
    orv::ReadingPace pace(clock);
    pace.setVoice(voice, rate);
    qint64 spoken = 0;
    int last = 0;
    const double points[] = {0.10, 0.50, 0.90};
    int next = 0;
    std::printf("%-6s %12s %12s %8s %12s %8s\n", "heard", "true left s", "estimate s", "error",
                "prior only", "error");
    for (const Heard& mark : heard) {
        if (next == 3) break;
        spoken += orv::SpokenLength(text, last, mark.position);
        last = mark.position;
        clock.ms = std::llround(mark.sample * 1000.0 / sampleRate);
        pace.heardAt(spoken);
        if (spoken < points[next] * spokenAll) continue;
        const double left = total - mark.sample / sampleRate;
        const double estimate = pace.secondsFor(spokenAll - spoken);
        const double priorOnly = (spokenAll - spoken) / prior;
        std::printf("%5.0f%% %12.0f %12.0f %+7.1f%% %12.0f %+7.1f%%\n", points[next] * 100, left,
                    estimate, (estimate - left) * 100 / left, priorOnly,
                    (priorOnly - left) * 100 / left);
        ++next;
    }
    return 0;
}
