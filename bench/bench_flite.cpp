// SPDX-License-Identifier: GPL-3.0-or-later
// Flite in the program: for each voice, how many times faster than real
// time it speaks a paragraph (at its own rate, and converted to the
// program's through the engine set), how long a sentence takes to its first
// samples (and a megabyte without punctuation), and the throughput of two
// syntheses at once next to one. With the flite command on the path, its
// time for the same paragraph too.
//
//   bench_flite [REPEATS]

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <thread>
#include <vector>

#include "speech/EspeakEngine.h"
#include "speech/FliteEngine.h"
#include "speech/SpeechEngines.h"

namespace {

const char kParagraph[] =
    "It was a bright cold day in April, and the clocks were striking thirteen. "
    "The hallway smelt of boiled cabbage and old rag mats. At one end of it a coloured "
    "poster, too large for indoor display, had been tacked to the wall. It depicted simply "
    "an enormous face, more than a metre wide: the face of a man of about forty-five, with a "
    "heavy black moustache and ruggedly handsome features. Outside, even through the shut "
    "window-pane, the world looked cold. Down in the street little eddies of wind were "
    "whirling dust and torn paper into spirals.";

const char kSentence[] = "The quick brown fox jumps over the lazy dog, and then it runs away.";

struct Run {
    double seconds = 0;  // wall time
    qint64 samples = 0;
};

Run Synthesize(orv::SpeechEngine& engine, const QString& voice, const QString& text) {
    orv::SynthesisParams params;
    params.voice = voice;
    Run run;
    QElapsedTimer clock;
    clock.start();
    engine.synthesize(text, params, [&](const qint16*, int count) {
        run.samples += count;
        return true;
    });
    run.seconds = clock.nsecsElapsed() / 1e9;
    return run;
}

double FirstSamples(orv::SpeechEngine& engine, const QString& voice,
                    const QString& text = QLatin1String(kSentence)) {
    orv::SynthesisParams params;
    params.voice = voice;
    QElapsedTimer clock;
    clock.start();
    double first = -1;
    engine.synthesize(text, params, [&](const qint16*, int) {
        first = clock.nsecsElapsed() / 1e6;
        return false;
    });
    return first;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    orv::EspeakEngine espeak;
    orv::FliteEngine flite;
    orv::SpeechEngines engines;
    engines.add(&espeak);
    engines.add(&flite);
    const QString paragraph = QLatin1String(kParagraph);
    const QString command = QStandardPaths::findExecutable(QStringLiteral("flite"));
    QTemporaryDir dir;

    std::printf("%-7s %6s %9s %11s %12s %10s %10s %8s %10s\n", "voice", "rate", "sound s",
                "x realtime", "x converted", "first ms", "2 threads", "cpu/wall", "flite cmd");
    for (const orv::VoiceInfo& info : flite.voices()) {
        const QString voice = info.identifier;
        const int rate = flite.sampleRate(voice);
        std::vector<double> own;
        std::vector<double> converted;
        std::vector<double> first;
        qint64 samples = 0;
        for (int i = 0; i < repeats; ++i) {
            const Run run = Synthesize(flite, voice, paragraph);
            samples = run.samples;
            own.push_back(double(run.samples) / rate / run.seconds);
            const Run through = Synthesize(engines, voice, paragraph);
            converted.push_back(double(through.samples) / orv::SpeechEngine::kSampleRate /
                                through.seconds);
            first.push_back(FirstSamples(flite, voice));
        }
        // The same work on two threads at once, as a save's workers would.
        QElapsedTimer clock;
        clock.start();
        const std::clock_t cpuBefore = std::clock();
        std::thread other([&] {
            for (int i = 0; i < repeats; ++i) Synthesize(flite, voice, paragraph);
        });
        for (int i = 0; i < repeats; ++i) Synthesize(flite, voice, paragraph);
        other.join();
        const double wall = clock.nsecsElapsed() / 1e9;
        const double together = 2.0 * repeats * samples / rate / wall;
        // Processor time over wall time: near 2 when both ran at once.
        const double overlap = double(std::clock() - cpuBefore) / CLOCKS_PER_SEC / wall;

        double commandSpeed = -1;
        if (!command.isEmpty() && dir.isValid()) {
            QElapsedTimer timer;
            timer.start();
            QProcess::execute(command,
                              {QStringLiteral("-voice"), info.name, QStringLiteral("-t"), paragraph,
                               QStringLiteral("-o"), dir.filePath(QStringLiteral("out.wav"))});
            commandSpeed = double(samples) / rate / (timer.nsecsElapsed() / 1e9);
        }
        std::printf("%-7s %6d %9.1f %11.1f %12.1f %10.1f %10.1f %8.2f %10.1f\n",
                    qPrintable(info.name), rate, double(samples) / rate, Median(own),
                    Median(converted), Median(first), together, overlap, commandSpeed);
    }
    std::printf(
        "(x realtime: seconds of sound a second; 2 threads: the same, two syntheses "
        "at once; flite cmd: the command line's, start-up included)\n");
    // A megabyte without a sentence's end: the first sound comes as soon.
    QString words;
    while (words.size() < (1 << 20)) words += QStringLiteral("word ");
    for (const QString& text : {QString(1 << 20, QLatin1Char('m')), words}) {
        std::printf("a megabyte of \"%s...\": first samples after %.1f ms\n",
                    qPrintable(text.left(10)),
                    FirstSamples(flite, QStringLiteral("flite:slt"), text));
    }
    return 0;
}
