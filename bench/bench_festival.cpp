// SPDX-License-Identifier: GPL-3.0-or-later
// The Festival engine with its HTS voice: the first sound of a fresh engine
// (a process started and its voice loaded), the first sound of one sentence
// in a warm process, and how many times real time one caller and several
// callers at once synthesize.
//
//   bench_festival [VOICE] [CALLERS]

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <cstdio>
#include <thread>
#include <vector>

#include "speech/FestivalEngine.h"

namespace {

const QString kSentence = QStringLiteral(
    "The quick brown fox jumps over the lazy dog, and then it runs away into the forest.");

// Milliseconds to the first samples; the seconds of sound in *sound.
double FirstSamplesMs(orv::FestivalEngine& engine, const orv::SynthesisParams& params,
                      const QString& text, double* sound) {
    QElapsedTimer timer;
    timer.start();
    double first = -1;
    qint64 samples = 0;
    engine.synthesize(text, params, [&](const qint16*, int count) {
        if (first < 0) first = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        samples += count;
        return true;
    });
    if (sound) *sound = static_cast<double>(samples) / engine.sampleRate(params.voice);
    return first;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    orv::SynthesisParams params;
    params.voice = argc > 1 ? QString::fromLocal8Bit(argv[1])
                            : QStringLiteral("festival:cmu_us_slt_arctic_hts");
    const int most = argc > 2 ? std::atoi(argv[2]) : QThread::idealThreadCount();
    QString paragraph;
    for (int i = 0; i < 8; ++i) paragraph += kSentence + QLatin1Char(' ');

    orv::FestivalEngine engine;
    std::printf("voice %s at %d Hz, %d at once\n", qPrintable(params.voice),
                engine.sampleRate(params.voice), engine.parallelSyntheses(params.voice));
    {
        orv::FestivalEngine fresh;
        std::printf("first samples of a fresh engine:     %7.1f ms\n",
                    FirstSamplesMs(fresh, params, QStringLiteral("Hello."), nullptr));
    }
    double sound = 0;
    for (int i = 0; i < 3; ++i) {
        const double first = FirstSamplesMs(engine, params, kSentence, &sound);
        std::printf("first samples of a sentence, warm:   %7.1f ms (%.2f s of sound)\n", first,
                    sound);
    }
    for (int callers = 1; callers <= most; ++callers) {
        std::vector<double> sounds(static_cast<size_t>(callers));
        QElapsedTimer timer;
        timer.start();
        std::vector<std::thread> threads;
        for (int c = 0; c < callers; ++c) {
            threads.emplace_back([&, c] {
                FirstSamplesMs(engine, params, paragraph, &sounds[static_cast<size_t>(c)]);
            });
        }
        for (std::thread& thread : threads) thread.join();
        double total = 0;
        for (const double s : sounds) total += s;
        const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
        std::printf("%d at once: %.1f s of sound in %.2f s, %.1f times real time\n", callers, total,
                    seconds, total / seconds);
    }
    // The engine's processes are children of one of this program's threads.
    for (const QString& task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs)) {
        QFile children(QStringLiteral("/proc/self/task/%1/children").arg(task));
        if (!children.open(QIODevice::ReadOnly)) continue;
        for (const QByteArray& pid : children.readAll().split(' ')) {
            QFile status(QStringLiteral("/proc/%1/status").arg(QString::fromLatin1(pid)));
            if (pid.trimmed().isEmpty() || !status.open(QIODevice::ReadOnly)) continue;
            for (const QByteArray& line : status.readAll().split('\n')) {
                if (line.startsWith("VmHWM")) {
                    std::printf("process %s: %s\n", pid.constData(), line.simplified().constData());
                }
            }
        }
    }
    return 0;
}
