// SPDX-License-Identifier: GPL-3.0-or-later
// The window while it saves a book as MP3 and reads aloud at the same time:
// how late its event loop runs (a 10 ms timer that records its own
// lateness), the longest gap between two turns of the loop (a 1 ms timer
// that records the time between its runs), and the time from pressing F5 to
// the first sound of a reading started meanwhile. Prints figures; judges
// nothing.
//
//   QT_QPA_PLATFORM=offscreen bench_busy_window [-read-book] BOOK.pdf
//
// The reading is of a short text of its own; with -read-book the book is
// opened in the window first and the readings are of its whole text, the
// book read and saved at once.
// pdftotext and lame are the ones in the program folder (beside this
// program); the sound goes to the sound server.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "BenchPlatform.h"
#include "gui/MainWindow.h"
#include "gui/ReadingController.h"
#include "speech/EspeakEngine.h"
#include "speech/QtAudioOutput.h"
#include "speech/Voice.h"

namespace {

using bench::Clock;
using bench::Percentile;
using bench::StatusKb;

// How often the probes ask to run, and how often F5 is pressed.
constexpr int kProbeMs = 10;
constexpr int kTurnProbeMs = 1;
constexpr int kPressEveryMs = 4000;

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool readBook = argc == 3 && qstrcmp(argv[1], "-read-book") == 0;
    if (argc != 2 && !readBook) {
        std::fprintf(stderr, "usage: bench_busy_window [-read-book] BOOK.pdf\n");
        return 2;
    }
    const QString book = QString::fromLocal8Bit(argv[argc - 1]);
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath(QStringLiteral("out")));
    qputenv("TEMP", QFile::encodeName(dir.path()));

    bench::WindowPlatform parts;
    orv::EspeakEngine engine;
    orv::QtAudioOutput sound;
    bench::TimedOutput output(sound);
    try {
        output.open()->stop();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "no sound output: %s (start a sound server first)\n", e.what());
        return 1;
    }
    const orv::Platform platform =
        parts.platform(&engine, &output, QCoreApplication::applicationDirPath(), dir.path());

    int status = 0;
    {
        orv::MainWindow form(platform);
        form.startUp();
        form.controls().outputFolderEdit->setText(dir.filePath(QStringLiteral("out")) +
                                                  QLatin1Char('/'));
        if (!readBook) {
            form.controls().pdfPathEdit->setText(book);
            form.controls().textEdit->setPlainText(
                QStringLiteral("A reading started while the book is saved. ").repeated(40));
        }

        // The probe: each run notes how much later than asked it came.
        std::vector<double> lateness;
        QElapsedTimer sinceProbe;
        QTimer probe;
        QObject::connect(&probe, &QTimer::timeout, [&] {
            lateness.push_back(std::max(0.0, sinceProbe.nsecsElapsed() / 1e6 - kProbeMs));
            sinceProbe.restart();
        });
        // The loop's turns: a precise 1 ms timer runs on nearly every turn
        // (without spinning a core as a 0 ms one would), so the time between
        // its runs is the longest the loop went without turning.
        std::vector<double> gaps;
        QElapsedTimer sinceTurn;
        QTimer turns;
        turns.setTimerType(Qt::PreciseTimer);
        QObject::connect(&turns, &QTimer::timeout, [&] {
            gaps.push_back(sinceTurn.nsecsElapsed() / 1e6);
            sinceTurn.restart();
        });

        // F5 every few seconds: a new reading each time, its first sound
        // timed from the press.
        std::vector<double> firstSound;
        std::vector<double> handlers;  // how long the F5 handler took
        Clock::time_point pressed;
        bool waiting = false;
        QTimer press;
        QObject::connect(&press, &QTimer::timeout, [&] {
            if (waiting) return;
            form.textChanged();  // back to "Start Reading", as an edit does
            output.first = 0;
            pressed = Clock::now();
            waiting = true;
            QElapsedTimer handler;
            handler.start();
            form.toggleReading();
            handlers.push_back(handler.nsecsElapsed() / 1e6);
        });
        QTimer listen;
        QObject::connect(&listen, &QTimer::timeout, [&] {
            if (!waiting) return;
            const double ms = output.msSince(pressed);
            if (ms >= 0) {
                firstSound.push_back(ms);
                waiting = false;
            }
        });

        QElapsedTimer saving;
        QElapsedTimer opening;
        double openedSeconds = -1;
        const auto start = [&] {
            sinceProbe.start();
            probe.start(kProbeMs);
            sinceTurn.start();
            turns.start(kTurnProbeMs);
            press.start(kPressEveryMs);
            listen.start(1);
            saving.start();
            // The save runs beside the window; its end is looked for.
            form.saveAsMp3();
        };
        bool started = false;
        QTimer::singleShot(0, [&] {
            if (!readBook) {
                started = true;
                start();
                return;
            }
            opening.start();
            form.openPdf(book);
        });
        QTimer ended;
        QObject::connect(&ended, &QTimer::timeout, [&] {
            if (!started) {
                // The book's whole text first, then the save and the readings.
                if (parts.dialogs.reports > 0) {
                    std::fprintf(stderr, "the book could not be opened\n");
                    QCoreApplication::exit(1);
                    return;
                }
                if (form.isTakingOutText() || form.controls().textEdit->document()->isEmpty())
                    return;
                openedSeconds = opening.elapsed() / 1000.0;
                started = true;
                start();
                return;
            }
            if (form.isSaving()) return;
            probe.stop();
            turns.stop();
            press.stop();
            QCoreApplication::quit();
        });
        ended.start(50);
        const bool opened = app.exec() == 0;
        const double savedSeconds = saving.elapsed() / 1000.0;
        const bool readingLives = form.reading().voice() != nullptr;
        form.reading().voice().reset();

        const int late = static_cast<int>(
            std::count_if(lateness.begin(), lateness.end(), [](double ms) { return ms > 50; }));
        std::printf("the window while it saves %s (%.1f s)\n", qPrintable(book), savedSeconds);
        if (readBook)
            std::printf("  %-44s %.1f s, %d characters\n",
                        "the book opened first (its whole text):", openedSeconds,
                        static_cast<int>(form.controls().textEdit->document()->characterCount()));
        std::printf(
            "  %-44s %.1f ms longest, %.1f ms at the 99th percentile, %d of %d over 50 ms\n",
            "event-loop stalls (a 10 ms timer):",
            lateness.empty() ? -1.0 : *std::max_element(lateness.begin(), lateness.end()),
            Percentile(lateness, 0.99), late, static_cast<int>(lateness.size()));
        std::printf("  %-44s %.1f ms longest, %.1f ms at the 99th percentile, %d turns\n",
                    "longest gap between event-loop turns:",
                    gaps.empty() ? -1.0 : *std::max_element(gaps.begin(), gaps.end()),
                    Percentile(gaps, 0.99), static_cast<int>(gaps.size()));
        std::printf(
            "  %-44s %.1f ms median, %.1f ms longest (%d presses)\n",
            "F5 to the first sound during the save:", Percentile(firstSound, 0.5),
            firstSound.empty() ? -1.0 : *std::max_element(firstSound.begin(), firstSound.end()),
            static_cast<int>(firstSound.size()));
        std::printf("  %-44s %.1f ms median, %.1f ms longest\n",
                    "the F5 handler itself (opens a sound stream):", Percentile(handlers, 0.5),
                    handlers.empty() ? -1.0 : *std::max_element(handlers.begin(), handlers.end()));
        std::printf("  %-44s %s\n", "the last reading after the save:",
                    readingLives ? "still there" : "ended by the save");
        if (!opened || firstSound.empty() || !readingLives) status = 1;
    }
    sound.shutdown();
    return status;
}
