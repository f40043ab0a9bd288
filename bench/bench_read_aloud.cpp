// SPDX-License-Identifier: GPL-3.0-or-later
// Time from the read button's handler starting a reading to the first sound
// handed to the sound output, for a short and a very long text, and the peak
// memory of reading the long one. Prints figures; judges nothing.

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <vector>

#include "BenchPlatform.h"
#include "gui/MainWindow.h"
#include "gui/ReadingController.h"
#include "speech/AudioOutput.h"
#include "speech/EspeakEngine.h"
#include "speech/QtAudioOutput.h"
#include "speech/Voice.h"

namespace {

using bench::Clock;
using bench::Median;
using bench::Percentile;
using bench::StatusKb;
using bench::TimedOutput;
using bench::Wait;

// The text of a book: varied sentences, about 3000 characters a page.
QString Pages(int pages) {
    static const char* const sentences[] = {
        "The committee met again on Tuesday to review the figures for the spring quarter. ",
        "Nobody expected the river to rise so quickly, least of all the ferryman. ",
        "In the second chapter we turn to the question of measurement and its limits. ",
        "She folded the letter twice, put it in her coat, and walked out into the rain. ",
        "Table 4 lists the results; the differences are small but consistent. ",
        "It was, as the old saying goes, a long way to go for a short answer. ",
    };
    QString text;
    text.reserve(pages * 3100);
    int i = 0;
    for (int page = 0; page < pages; ++page) {
        const qsizetype end = text.size() + 3000;
        while (text.size() < end) text += QLatin1String(sentences[i++ % 6]);
        text += QLatin1Char('\n');
    }
    return text;
}

// Writing "5" to this Linux file resets the process's peak resident size (VmHWM), so the peak read
// later covers only the reading that follows; if the file cannot be opened, the peak counts from
// the process's start.
void ResetPeakMemory() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly)) clear.write("5");
}

// handlerMs is how long toggleReading took to return; main treats a negative firstSoundMs as no
// sound within the 10 s deadline.
struct Run {
    double firstSoundMs = -1;
    double handlerMs = 0;
};

// One click on "Start Reading" with the text already in the box.
Run StartReading(orv::MainWindow& form, TimedOutput& output) {
    // Clearing the timestamp first makes the polling loop wait for a sound from this click, not
    // the previous run's.
    output.first = 0;
    const Clock::time_point start = Clock::now();
    form.toggleReading();
    Run run;
    run.handlerMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    // The loop polls every 100 µs and stops at the first sound or after 10 s.
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(10);
    while (output.first.load() == 0 && Clock::now() < deadline) QThread::usleep(100);
    run.firstSoundMs = output.msSince(start);
    return run;
}

}  // namespace

int main(int argc, char* argv[]) {
    // Must be set before QApplication is built; it lets the benchmark run without a display, and a
    // platform the caller set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // atoi gives 0 for text that is not a number, and std::max turns that into 1, so neither count
    // can be zero.
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
    const int seconds = argc > 2 ? std::max(1, atoi(argv[2])) : 10;

    // The book file holds only a PDF header and is closed at the end of the block, before the form
    // is given its path.
    QTemporaryDir dir;
    const QString pdf = dir.path() + QStringLiteral("/book.pdf");
    {
        QFile file(pdf);
        if (!file.open(QIODevice::WriteOnly)) return 1;
        file.write("%PDF-1.4\n");
    }
    bench::WindowPlatform parts;
    orv::EspeakEngine engine;
    orv::QtAudioOutput sound;
    // TimedOutput wraps the real output; opening and stopping it once checks that a sound server
    // answers, and an exception ends the run with status 1.
    TimedOutput output(sound);
    try {
        output.open()->stop();
    } catch (const std::exception& e) {
        std::fprintf(stderr,
                     "no sound output: %s (start a sound server first, see bench/README.md)\n",
                     e.what());
        return 1;
    }

    // Giving the platform the wrapper rather than the sound output itself is what lets
    // StartReading see the first sound handed on.
    const orv::Platform platform = parts.platform(&engine, &output, dir.path(), dir.path());

    int status = 0;
    {
        // The form lives in this block so it is destroyed before sound.shutdown() runs.
        orv::MainWindow form(platform);
        form.startUp();
        form.controls().pdfPathEdit->setText(pdf);
        // Warm up the engine and the sound server connection once.
        form.controls().textEdit->setPlainText(QStringLiteral("Ready."));
        // The warm-up run's figures are discarded.
        StartReading(form, output);
        Wait(300);

        std::printf(
            "reading aloud: time from the click's handler to the first sound handed to "
            "the sound output (%d runs each)\n",
            runs);
        // One page is about 3,000 characters, so the long text is about 3 million characters.
        for (int pages : {1, 1000}) {
            const QString text = Pages(pages);
            QElapsedTimer fill;
            fill.start();
            form.controls().textEdit->setPlainText(text);
            const qint64 fillMs = fill.elapsed();
            std::vector<double> first;
            std::vector<double> handler;
            for (int i = 0; i < runs; ++i) {
                form.textChanged();  // back to "Start Reading", as an edit does
                const Run run = StartReading(form, output);
                // A run without sound is left out of the medians and makes the exit status 1, but
                // the remaining runs still go on.
                if (run.firstSoundMs < 0) {
                    std::fprintf(stderr, "no sound within 10 s\n");
                    status = 1;
                    continue;
                }
                first.push_back(run.firstSoundMs);
                handler.push_back(run.handlerMs);
                Wait(200);
            }
            // When every run failed, no line is printed for this length.
            if (first.empty()) continue;
            std::printf(
                "  %4d page(s), %8lld characters: first sound %7.2f ms median "
                "(min %.2f, max %.2f); handler returned after %7.2f ms median; "
                "filling the text box took %lld ms\n",
                pages, static_cast<long long>(text.size()), Median(first),
                *std::min_element(first.begin(), first.end()),
                *std::max_element(first.begin(), first.end()), Median(handler),
                static_cast<long long>(fillMs));
        }

        // Memory: read the 1000-page text aloud for a while.
        form.textChanged();
        // Resetting the voice and waiting 300 ms means the baseline is taken after the timing
        // runs' reading has been stopped.
        form.reading().voice().reset();
        Wait(300);
        const long before = StatusKb("VmRSS:");
        ResetPeakMemory();
        form.toggleReading();
        long lastRss = 0;
        for (int s = 0; s < seconds; ++s) {
            Wait(1000);
            lastRss = StatusKb("VmRSS:");
        }
        const long peak = StatusKb("VmHWM:");
        // StatusKb gives kilobytes; for example before 102400 and peak 153600 print 100.0 MB,
        // 150.0 MB and +50.0 MB.
        std::printf(
            "memory reading the 1000-page text aloud for %d s: %.1f MB before, peak "
            "%.1f MB during (+%.1f MB), %.1f MB at the end\n",
            seconds, before / 1024.0, peak / 1024.0, (peak - before) / 1024.0, lastRss / 1024.0);
        form.reading().voice().reset();
    }
    sound.shutdown();
    // Any report through the test dialogs makes the exit status 1, even when every figure was
    // printed.
    if (parts.dialogs.reports > 0) status = 1;
    return status;
}
