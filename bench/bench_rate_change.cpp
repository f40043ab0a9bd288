// SPDX-License-Identifier: GPL-3.0-or-later
// What a listener hears when the rate slider moves during a reading: the
// sentence being heard ends at its rate, the next starts at the new one.
// Reads with the real espeak-ng engine and sound output into the sound
// server's sink and records its monitor: the silence between the last sound
// of the old rate and the first of the new, next to the silence between the
// same two sentences when nothing changes, and any sound of the old voice
// after the sentence it was heard in (a repeated start). Prints figures;
// judges nothing. Needs ORVALEN_TEST_SINK (scripts/sound-server.sh).

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <vector>

#include "BenchPlatform.h"
#include "gui/MainWindow.h"
#include "gui/ReadingController.h"
#include "speech/EspeakEngine.h"
#include "speech/QtAudioOutput.h"

namespace {

constexpr int kRate = 22050;
constexpr int kWindow = kRate / 200;  // 5 ms

const QString kText = QStringLiteral(
    "The first sentence is read at the rate it began with. The second sentence comes "
    "after it, and may be faster. The third one ends the reading.");

// Stretches of sound and of silence (5 ms windows quieter than 50).
struct Stretch {
    bool sound;
    double start;  // seconds
    double length;
};

std::vector<Stretch> Stretches(const QVector<qint16>& samples) {
    std::vector<Stretch> stretches;
    for (qsizetype at = 0; at + kWindow <= samples.size(); at += kWindow) {
        int peak = 0;
        for (qsizetype i = at; i < at + kWindow; ++i)
            peak = std::max(peak, std::abs(int(samples[i])));
        const bool sound = peak >= 50;
        if (stretches.empty() || stretches.back().sound != sound) {
            stretches.push_back({sound, double(at) / kRate, 0});
        }
        stretches.back().length += double(kWindow) / kRate;
    }
    return stretches;
}

struct Heard {
    double onsetMs = -1;    // the second sentence's first sound, from the first sound heard
    double silenceMs = -1;  // the quiet before it, after the first sentence's last sound
    // A short burst cut off before it: the old voice's start of the second
    // sentence, heard before the new voice says it again.
    double cutOffMs = 0;
};

// The first quiet stretch of 150 ms or more after speech began is the one
// between the first two sentences.
Heard Between(const std::vector<Stretch>& stretches) {
    Heard heard;
    size_t i = 0;
    while (i < stretches.size() && !stretches[i].sound) ++i;
    if (i >= stretches.size()) return heard;
    const double first = stretches[i].start;
    for (; i < stretches.size(); ++i) {
        if (!stretches[i].sound && stretches[i].length >= 0.15) break;
    }
    if (i + 1 >= stretches.size()) return heard;
    heard.silenceMs = stretches[i].length * 1000;
    size_t next = i + 1;
    // A burst under 60 ms, then 40 ms or more of quiet, is a start cut off.
    if (next + 2 < stretches.size() && stretches[next].length < 0.06 &&
        stretches[next + 1].length >= 0.04) {
        heard.cutOffMs = stretches[next].length * 1000;
        heard.silenceMs += (stretches[next].length + stretches[next + 1].length) * 1000;
        next += 2;
    }
    heard.onsetMs = (stretches[next].start - first) * 1000;
    return heard;
}

// Reads the text, moving the rate slider to `to` during the first sentence
// when `change`; returns the recording of the sink.
QVector<qint16> Read(bool change, int to, const QString& folder) {
    const QString sink = qEnvironmentVariable("ORVALEN_TEST_SINK");
    const QString raw = folder + QStringLiteral("/monitor.raw");
    QProcess recorder;
    recorder.setStandardOutputFile(raw);
    recorder.start(
        QStringLiteral("parecord"),
        {QStringLiteral("--raw"), QStringLiteral("--device=") + sink + QStringLiteral(".monitor"),
         QStringLiteral("--rate=22050"), QStringLiteral("--channels=1"),
         QStringLiteral("--format=s16le"), QStringLiteral("--latency-msec=20")});
    recorder.waitForStarted(5000);
    bench::Wait(500);

    const QString pdf = folder + QStringLiteral("/book.pdf");
    QFile marker(pdf);
    if (marker.open(QIODevice::WriteOnly)) marker.write("%PDF-1.4\n");
    marker.close();
    bench::WindowPlatform parts;
    orv::EspeakEngine speech;
    orv::QtAudioOutput sound;
    const orv::Platform platform = parts.platform(&speech, &sound, folder, folder);
    {
        orv::MainWindow form(platform);
        form.show();
        form.controls().volumeSlider->setValue(100);
        form.controls().rateSlider->setValue(0);
        form.controls().pdfPathEdit->setText(pdf);
        form.controls().textEdit->setPlainText(kText);
        bool moved = false;
        QObject::connect(&form.reading(), &orv::ReadingController::heardAt, &form, [&] {
            if (!change || moved) return;
            moved = true;
            QTimer::singleShot(400, &form, [&] { form.controls().rateSlider->setValue(to); });
        });
        form.controls().readButton->click();
        bench::Wait(9000);
        form.releaseVoices();
    }
    sound.shutdown();
    bench::Wait(300);
    recorder.terminate();
    recorder.waitForFinished(5000);
    if (qEnvironmentVariableIsSet("BENCH_KEEP"))
        QFile::copy(raw,
                    qEnvironmentVariable("BENCH_KEEP") +
                        (change ? QStringLiteral("-changed.raw") : QStringLiteral("-same.raw")));
    QFile file(raw);
    QVector<qint16> samples;
    if (!file.open(QIODevice::ReadOnly)) return samples;
    const QByteArray bytes = file.readAll();
    samples.resize(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.constData(), size_t(samples.size()) * 2);
    return samples;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("ORVALEN_TEST_SINK")) {
        std::fprintf(stderr, "no test sink: source scripts/sound-server.sh first\n");
        return 1;
    }
    const int to = argc > 1 ? std::atoi(argv[1]) : 6;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 3;
    QTemporaryDir dir;
    std::vector<double> same, changed, onsetSame, onsetChanged, cutOff;
    for (int run = 0; run < runs; ++run) {
        const Heard before = Between(Stretches(Read(false, to, dir.path())));
        const Heard after = Between(Stretches(Read(true, to, dir.path())));
        same.push_back(before.silenceMs);
        changed.push_back(after.silenceMs);
        onsetSame.push_back(before.onsetMs);
        onsetChanged.push_back(after.onsetMs);
        cutOff.push_back(after.cutOffMs);
    }
    std::printf("Rate 0 -> %d during the first sentence, %d runs (medians)\n", to, runs);
    std::printf("  %-56s %.0f ms\n",
                "silence between the sentences, rate unchanged:", bench::Median(same));
    std::printf("  %-56s %.0f ms\n",
                "silence between the sentences, rate changed:", bench::Median(changed));
    std::printf("  %-56s %.0f ms\n",
                "gap added by the change:", bench::Median(changed) - bench::Median(same));
    std::printf("  %-56s %.0f / %.0f ms\n",
                "second sentence heard after the first sound at:", bench::Median(onsetSame),
                bench::Median(onsetChanged));
    std::printf("  %-56s %.0f ms (longest)\n",
                "old voice's start of the sentence, cut off:", bench::Percentile(cutOff, 1));
    return 0;
}
