// SPDX-License-Identifier: GPL-3.0-or-later
// How the chapter marks of a saved MP3 file line up with its sound. A text
// of chapters is spoken by espeak-ng into a WAV file twice: as one text, and
// cut at its chapters as the save does it. Printed: how much the cut
// changes the length; how far each mark, taken from the samples written,
// lies from a mark guessed from the share of characters before it; and the
// silence from each mark to the first sound of its heading.
//
//   bench_chapter_marks [CHAPTERS]

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "BenchPlatform.h"
#include "core/ErrorReport.h"
#include "export/WavRenderJob.h"
#include "speech/EspeakEngine.h"
#include "speech/Voice.h"

namespace {

QVector<qint16> Samples(const QString& wav) {
    QFile f(wav);
    QVector<qint16> samples;
    if (!f.open(QIODevice::ReadOnly)) return samples;
    const QByteArray b = f.readAll();
    const int data = b.indexOf("data");
    for (qsizetype i = data + 8; i + 1 < b.size(); i += 2)
        samples.append(qFromLittleEndian<qint16>(b.constData() + i));
    return samples;
}

double Ms(qint64 samples) {
    return samples * 1000.0 / orv::SpeechEngine::kSampleRate;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int chapters = argc > 1 ? std::max(1, atoi(argv[1])) : 12;
    const QStringList sentences{
        QStringLiteral("The river ran slowly past the mill, grey under a low sky."),
        QStringLiteral("Nobody in the village could remember when the wheel had last turned."),
        QStringLiteral("She counted the stones on the path, one hundred and twelve of them."),
        QStringLiteral("It was late, and the lamps along the quay were lit one by one.")};
    QStringList texts;
    QVector<qsizetype> positions;
    QString whole;
    for (int c = 0; c < chapters; ++c) {
        QString chapter = QStringLiteral("Chapter %1\n\n").arg(c + 1);
        for (int s = 0; s < 4 + 3 * (c % 5); ++s) chapter += sentences[(c + s) % 4] + u' ';
        chapter += QStringLiteral("\n\n");
        positions.append(whole.size());
        whole += chapter;
        texts.append(chapter);
    }

    bench::PrintingDialogs dialogs;
    orv::EspeakEngine engine;
    std::unique_ptr<orv::Voice> voice = std::make_unique<orv::Voice>(&engine, nullptr);
    const QString folder = QDir::tempPath();
    const QString onePath = folder + QStringLiteral("/bench-marks-one.wav");
    const QString cutPath = folder + QStringLiteral("/bench-marks-cut.wav");

    auto render = [&](const QStringList& parts, const QString& path) {
        auto r = std::make_unique<orv::WavRenderJob>(
            [&](const orv::StepFailure& failure) { orv::ReportError(dialogs, failure); });
        QString result;
        QEventLoop rendered;
        QObject::connect(r.get(), &orv::WavRenderJob::finished, &rendered, [&](const QString& s) {
            result = s;
            rendered.quit();
        });
        r->start(parts, path, voice.get(), nullptr, -1);
        rendered.exec();
        if (!result.isEmpty()) std::fprintf(stderr, "rendering failed: %s\n", qPrintable(result));
        return r;
    };
    const auto one = render({whole}, onePath);
    const auto cut = render(texts, cutPath);
    const QVector<qint16> sound = Samples(cutPath);

    double worstGuess = 0, sumGuess = 0, worstQuiet = 0, sumQuiet = 0;
    for (int c = 0; c < chapters; ++c) {
        const qint64 start = cut->textStarts().value(c);
        const double guess = double(positions[c]) / whole.size() * cut->samples();
        const double off = std::abs(Ms(start) - Ms(qint64(guess)));
        worstGuess = std::max(worstGuess, off);
        sumGuess += off;
        qint64 heard = start;
        while (heard < sound.size() && std::abs(sound[heard]) < 300) ++heard;
        const double quiet = Ms(heard - start);
        worstQuiet = std::max(worstQuiet, quiet);
        sumQuiet += quiet;
    }
    std::printf("chapter marks over %d chapters, %lld characters, %.1f s of speech\n", chapters,
                static_cast<long long>(whole.size()), Ms(cut->samples()) / 1000);
    std::printf("  length spoken as one text:   %.1f ms\n", Ms(one->samples()));
    std::printf("  length cut at the chapters:  %.1f ms (%+.1f ms)\n", Ms(cut->samples()),
                Ms(cut->samples()) - Ms(one->samples()));
    std::printf("  mark vs. share-of-characters guess: mean %.0f ms, worst %.0f ms\n",
                sumGuess / chapters, worstGuess);
    std::printf("  mark to first sound of its heading: mean %.0f ms, worst %.0f ms\n",
                sumQuiet / chapters, worstQuiet);
    QFile::remove(onePath);
    QFile::remove(cutPath);
    return 0;
}
