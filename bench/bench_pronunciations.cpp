// SPDX-License-Identifier: GPL-3.0-or-later
// What a pronunciation list of 1,000 entries costs on a long book: reading
// the list, applying it to the whole text (and to the pieces the reading
// queues), and mapping places of the spoken text back. Prints figures;
// judges nothing.
//
//   bench_pronunciations TEXT [ROUNDS]
//
// TEXT is the book's text as the program reads it (orvalen --text); ROUNDS
// (default 5) how many times each is timed, the median printed.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>
#include <vector>

#include "BenchPlatform.h"
#include "PronunciationBench.h"
#include "speech/Pronunciations.h"

namespace {

template <typename Work>
double MedianMs(int rounds, Work work) {
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    return bench::Median(times);
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_pronunciations TEXT [ROUNDS]\n");
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "bench_pronunciations: cannot read %s\n", argv[1]);
        return 1;
    }
    const QString text = QString::fromUtf8(file.readAll());
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    const QString listText = bench::ThousandEntries(text);
    const double millions = double(text.size()) / 1e6;

    orv::PronunciationList list;
    QVector<orv::PronunciationProblem> problems;
    const double parse = MedianMs(rounds, [&] {
        problems.clear();
        list = orv::PronunciationList::Parse(listText, &problems);
    });
    orv::SpokenText spoken;
    const double whole = MedianMs(rounds, [&] { spoken = list.apply(text); });
    // The reading queues pieces of at most 100,000 characters, each applied
    // on its own.
    const double pieces = MedianMs(rounds, [&] {
        for (qsizetype at = 0; at < text.size(); at += 100000) list.apply(text.mid(at, 100000));
    });
    const orv::PronunciationList none;
    const double empty = MedianMs(rounds, [&] { none.apply(text); });
    // A place for every word the engine tells, about one in six characters.
    const int step = 6;
    long long sum = 0;
    const double map = MedianMs(rounds, [&] {
        for (int p = 0; p < spoken.text().size(); p += step) sum += spoken.sourcePosition(p);
    });
    const double lookups = double(spoken.text().size()) / step;

    std::printf("A list of %lld entries (%lld lines not taken) on %.2f million characters\n",
                static_cast<long long>(list.entries().size()),
                static_cast<long long>(problems.size()), millions);
    std::printf("  %-44s %.1f ms\n", "reading the list:", parse);
    std::printf("  %-44s %.1f ms (%.1f ms per million characters)\n",
                "applying it to the whole text:", whole, whole / millions);
    std::printf("  %-44s %.1f ms (%.1f ms per million characters)\n",
                "applying it piece by piece (100,000 chars):", pieces, pieces / millions);
    std::printf("  %-44s %.2f ms\n", "applying no list:", empty);
    std::printf("  %-44s %lld, the text %+.1f%% in length\n",
                "places changed:", static_cast<long long>(spoken.changes().size()),
                100.0 * double(spoken.text().size() - text.size()) / double(text.size()));
    std::printf("  %-44s %.0f ns each (checksum %lld)\n",
                "mapping a spoken place back:", map * 1e6 / lookups, sum % 1000);
    return 0;
}
