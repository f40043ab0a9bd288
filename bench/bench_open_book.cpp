// SPDX-License-Identifier: GPL-3.0-or-later
// Opening a big book: the whole text taken out by PdfTextJob against one
// pdftotext run; the window from openPdf() to the first text in the box, F5
// at that moment to the first sound, the event loop's longest stall while
// the rest comes, and the peak memory; and start-up with a remembered big
// document against a remembered small one. Prints figures side by side, a
// column for each document; judges nothing.
//
//   QT_QPA_PLATFORM=offscreen bench_open_book [-runs N] SMALL.pdf BOOK.pdf...
//
// Each window run and each start-up runs in a fresh process of this
// program (-window BOOK.pdf, -start-up BOOK.pdf), so its memory and its
// first sound owe nothing to the runs before. pdftotext is the program
// folder's (beside this program); the sound goes to the sound server.

#include <sys/resource.h>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "BenchPlatform.h"
#include "core/ErrorReport.h"
#include "core/Settings.h"
#include "document/PdfText.h"
#include "gui/MainWindow.h"
#include "gui/ReadingController.h"
#include "speech/EspeakEngine.h"
#include "speech/QtAudioOutput.h"
#include "speech/Voice.h"

namespace {

using bench::Clock;
using bench::Median;
using bench::Percentile;
using bench::StatusKb;
using bench::Wait;

constexpr int kProbeMs = 10;

// The CPU time (user and system) of the child processes that ended so far.
double ChildrenCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
}

// The machine's one-minute load average.
QString Load() {
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll().split(' ').value(0))
                                          : QStringLiteral("?");
}

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A child's figures, one "name value" a line on its standard output.
void Put(const char* name, double value) {
    std::printf("%s %.3f\n", name, value);
}

// The platform of a window run: the real engine and sound output, no
// splash, settings in a folder of the run's own.
struct Window {
    bench::WindowPlatform parts;
    orv::EspeakEngine engine;
    orv::QtAudioOutput sound;
    bench::TimedOutput output{sound};
    QTemporaryDir settings;
    orv::Platform platform() {
        orv::Platform p = parts.platform(&engine, &output, QCoreApplication::applicationDirPath(),
                                         settings.path());
        p.splashSeconds = 0;
        return p;
    }
    bool soundWorks() {
        try {
            output.open()->stop();
            return true;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "no sound output: %s (start a sound server first)\n", e.what());
            return false;
        }
    }
};

// One window: openPdf(), the first text in the box, a click on the read
// button at that moment, its first sound, the stalls until the whole text
// is in, and the peak memory.
int WindowRun(const QString& pdf) {
    Window w;
    if (!w.soundWorks()) return 1;
    int status = 0;
    {
        orv::MainWindow form(w.platform());
        form.startUp();
        // The engine and the sound server's connection warm, as in a
        // window that has read something before.
        form.controls().textEdit->setPlainText(QStringLiteral("Ready."));
        form.toggleReading();
        Wait(300);
        form.reading().voice().reset();
        form.controls().textEdit->setPlainText(QString());
        Wait(100);

        Clock::time_point opened;
        double firstText = -1, firstSound = -1, whole = -1;
        Clock::time_point pressed;
        bool clicked = false;
        QObject::connect(form.controls().textEdit, &QPlainTextEdit::textChanged, [&] {
            if (firstText >= 0 || form.controls().textEdit->document()->isEmpty()) return;
            firstText = MsSince(opened);
            // The press comes as the user's would: once the box has the
            // text and the handler that put it there has returned.
            QTimer::singleShot(0, [&] {
                form.textChanged();
                w.output.first = 0;
                pressed = Clock::now();
                clicked = true;
                form.controls().readButton->click();
            });
        });

        // Beside every stall, the one that held the whole text's arrival
        // (the window's handling of the finished extraction) on its own.
        std::vector<double> lateness;
        double lastStall = -1;
        QElapsedTimer sinceProbe;
        QTimer probe;
        QObject::connect(&probe, &QTimer::timeout, [&] {
            const double late = std::max(0.0, sinceProbe.nsecsElapsed() / 1e6 - kProbeMs);
            lateness.push_back(late);
            if (lastStall < 0 && !form.isTakingOutText()) lastStall = late;
            sinceProbe.restart();
        });
        QEventLoop loop;
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, [&] {
            if (clicked && firstSound < 0) firstSound = w.output.msSince(pressed);
            if (whole < 0 && !form.isTakingOutText()) whole = MsSince(opened);
            if (whole >= 0 && (firstSound >= 0 || MsSince(opened) > whole + 10000)) loop.quit();
        });
        QTimer::singleShot(0, [&] {
            sinceProbe.start();
            probe.start(kProbeMs);
            look.start(1);
            opened = Clock::now();
            form.openPdf(pdf);
        });
        loop.exec();
        probe.stop();
        look.stop();

        Put("first-text", firstText);
        Put("first-sound", firstSound);
        Put("whole-text", whole);
        Put("stall-max",
            lateness.empty() ? -1 : *std::max_element(lateness.begin(), lateness.end()));
        Put("stall-p99", Percentile(lateness, 0.99));
        Put("stall-last", lastStall);
        Put("stalls-over-50",
            static_cast<double>(std::count_if(lateness.begin(), lateness.end(),
                                              [](double ms) { return ms > 50; })));
        Put("box-chars",
            static_cast<double>(form.controls().textEdit->document()->characterCount()));
        Put("vmhwm-mb", StatusKb("VmHWM:") / 1024.0);
        Put("vmrss-mb", StatusKb("VmRSS:") / 1024.0);
        form.reading().voice().reset();
        if (firstText < 0 || firstSound < 0 || w.parts.dialogs.reports > 0) status = 1;
    }
    w.sound.shutdown();
    return status;
}

// One start-up with the document remembered: startUp() to startedUp(), to
// the first text in the box, and to the whole text.
int StartUpRun(const QString& pdf) {
    Window w;
    if (!w.soundWorks()) return 1;
    const orv::Platform platform = w.platform();
    orv::SettingsStore(platform.settingsFile).write(QLatin1String(orv::keys::PdfPath), pdf);
    int status = 0;
    {
        orv::MainWindow form(platform);
        Clock::time_point start;
        double startedUp = -1, firstText = -1, whole = -1;
        QObject::connect(&form, &orv::MainWindow::startedUp, [&] { startedUp = MsSince(start); });
        QObject::connect(form.controls().textEdit, &QPlainTextEdit::textChanged, [&] {
            if (firstText < 0 && !form.controls().textEdit->document()->isEmpty())
                firstText = MsSince(start);
        });
        QEventLoop loop;
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, [&] {
            if (startedUp >= 0 && !form.isTakingOutText()) {
                whole = MsSince(start);
                loop.quit();
            }
        });
        QTimer::singleShot(0, [&] {
            look.start(1);
            start = Clock::now();
            form.startUp();
        });
        loop.exec();
        Put("started-up", startedUp);
        Put("first-text", firstText);
        Put("whole-text", whole);
        if (startedUp < 0 || firstText < 0 || w.parts.dialogs.reports > 0) status = 1;
    }
    w.sound.shutdown();
    return status;
}

// Runs this program again on one document; its figures, or none when it
// failed.
QMap<QString, double> Child(const char* mode, const QString& pdf) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QLatin1String(mode), pdf});
    child.waitForFinished(-1);
    QMap<QString, double> figures;
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        std::fprintf(stderr, "bench_open_book %s %s failed\n", mode, qPrintable(pdf));
        return figures;
    }
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() == 2) figures[QString::fromLatin1(parts[0])] = parts[1].toDouble();
    }
    return figures;
}

// The median of a figure over several children.
double MedianOf(const std::vector<QMap<QString, double>>& runs, const char* name) {
    std::vector<double> values;
    for (const auto& run : runs)
        if (run.contains(QLatin1String(name))) values.push_back(run[QLatin1String(name)]);
    return Median(values);
}

double MaxOf(const std::vector<QMap<QString, double>>& runs, const char* name) {
    double most = -1;
    for (const auto& run : runs)
        if (run.contains(QLatin1String(name))) most = std::max(most, run[QLatin1String(name)]);
    return most;
}

// One pdftotext run over the whole document, as a user would type it.
// Its CPU time goes to cpuMs.
double PdftotextMs(const QString& pdf, const QString& out, double& cpuMs) {
    QProcess tool;
    const double cpuBefore = ChildrenCpuMs();
    const Clock::time_point start = Clock::now();
    tool.start(QCoreApplication::applicationDirPath() + QStringLiteral("/pdftotext"), {pdf, out});
    tool.waitForFinished(-1);
    const double ms = MsSince(start);
    cpuMs = ChildrenCpuMs() - cpuBefore;
    return tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0 ? ms : -1;
}

struct JobRun {
    double firstPagesMs = -1;
    double wholeMs = -1;
    double cpuMs = 0;  // of its tools
    orv::PdfText text;
};

// PdfTextJob from start() to finished(); processes 0 keeps its default.
JobRun TimeJob(const QString& pdf, int processes) {
    bench::PrintingDialogs dialogs;
    orv::PdfTextJob job(QCoreApplication::applicationDirPath());
    QObject::connect(&job, &orv::PdfTextJob::stepFailed,
                     [&](const orv::StepFailure& failure) { orv::ReportError(dialogs, failure); });
    if (processes > 0) job.setProcesses(processes);
    JobRun run;
    QEventLoop loop;
    Clock::time_point start;
    QObject::connect(&job, &orv::PdfTextJob::pagesCame, [&](const QString&) {
        if (run.firstPagesMs < 0) run.firstPagesMs = MsSince(start);
    });
    QObject::connect(&job, &orv::PdfTextJob::finished, [&](const orv::PdfText& text) {
        run.wholeMs = MsSince(start);
        run.text = text;
        loop.quit();
    });
    const double cpuBefore = ChildrenCpuMs();
    start = Clock::now();
    job.start(pdf);
    loop.exec();
    run.cpuMs = ChildrenCpuMs() - cpuBefore;
    return run;
}

// The columns: a label, then one figure for each document.
void Row(const char* label, const std::vector<QString>& cells) {
    std::printf("  %-52s", label);
    for (const QString& cell : cells) std::printf(" %22s", qPrintable(cell));
    std::printf("\n");
}

QString Ms(double ms) {
    return ms < 0 ? QStringLiteral("-") : QString::number(ms, 'f', 1) + QStringLiteral(" ms");
}

QString Ratio(double a, double b) {
    return a < 0 || b <= 0 ? QStringLiteral("-") : QString::number(a / b, 'f', 3);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() == 2 && args[0] == QLatin1String("-window")) return WindowRun(args[1]);
    if (args.size() == 2 && args[0] == QLatin1String("-start-up")) return StartUpRun(args[1]);
    int runs = 3;
    if (args.size() >= 2 && args[0] == QLatin1String("-runs")) {
        runs = std::max(1, args[1].toInt());
        args = args.mid(2);
    }
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: bench_open_book [-runs N] SMALL.pdf BOOK.pdf...\n");
        return 2;
    }
    for (QString& arg : args) arg = QFileInfo(arg).absoluteFilePath();
    const QString small = args[0];
    const QStringList books = args.mid(1);
    QTemporaryDir dir;
    int status = 0;
    const int cores = QThread::idealThreadCount();

    std::vector<QString> names;
    for (const QString& book : books) names.push_back(QFileInfo(book).fileName());
    std::printf("opening a big book: medians of %d runs, %d cores, load %s at the start\n", runs,
                cores, qPrintable(Load()));
    Row("", names);

    // 1. The whole text.
    std::vector<QString> pages, characters, tool, same;
    std::vector<std::vector<QString>> jobRows(3), ratioRows(3), firstRows(3), cpuRows(3);
    std::vector<QString> toolCpuRow;
    const int settings[] = {1, 2, 0};
    for (const QString& book : books) {
        const QString out = dir.filePath(QStringLiteral("whole.txt"));
        std::vector<double> toolMs, toolCpu;
        for (int i = 0; i < runs; ++i) {
            double cpu = 0;
            toolMs.push_back(PdftotextMs(book, out, cpu));
            toolCpu.push_back(cpu);
        }
        const double toolMedian = Median(toolMs);
        tool.push_back(Ms(toolMedian));
        toolCpuRow.push_back(Ms(Median(toolCpu)));
        QFile file(out);
        const QString toolText =
            file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        bool allSame = true;
        int bookPages = 0;
        for (int s = 0; s < 3; ++s) {
            std::vector<double> whole, first, cpu;
            for (int i = 0; i < runs; ++i) {
                const JobRun run = TimeJob(book, settings[s]);
                if (!run.text.ok()) {
                    std::fprintf(stderr, "%s: %s\n", qPrintable(book),
                                 qPrintable(run.text.problem));
                    status = 1;
                    continue;
                }
                whole.push_back(run.wholeMs);
                first.push_back(run.firstPagesMs);
                cpu.push_back(run.cpuMs);
                allSame = allSame && run.text.text == toolText;
                bookPages = run.text.pages;
            }
            jobRows[s].push_back(Ms(Median(whole)));
            ratioRows[s].push_back(Ratio(Median(whole), toolMedian));
            firstRows[s].push_back(Ms(Median(first)));
            cpuRows[s].push_back(QStringLiteral("%1 (%2)").arg(
                Ms(Median(cpu)), Ratio(Median(cpu), Median(toolCpu))));
        }
        pages.push_back(QString::number(bookPages));
        characters.push_back(QString::number(toolText.size()));
        same.push_back(allSame ? QStringLiteral("yes") : QStringLiteral("NO"));
    }
    std::printf("the whole text\n");
    Row("pages:", pages);
    Row("characters:", characters);
    Row("pdftotext book.pdf out.txt:", tool);
    Row("  its CPU time (user+system):", toolCpuRow);
    const QString dflt = QStringLiteral("default (%1)").arg(cores);
    const char* const names3[] = {"1", "2", nullptr};
    for (int s = 0; s < 3; ++s) {
        const QString n = names3[s] ? QLatin1String(names3[s]) : dflt;
        const QByteArray whole =
            QStringLiteral("PdfTextJob, %1 processes: whole text:").arg(n).toUtf8();
        const QByteArray ratio = QStringLiteral("  ratio to pdftotext (%1):").arg(n).toUtf8();
        const QByteArray first = QStringLiteral("  first pages came (%1):").arg(n).toUtf8();
        Row(whole.constData(), jobRows[s]);
        Row(ratio.constData(), ratioRows[s]);
        Row(first.constData(), firstRows[s]);
        const QByteArray cpu =
            QStringLiteral("  CPU time of its tools, ratio (%1):").arg(n).toUtf8();
        Row(cpu.constData(), cpuRows[s]);
    }
    Row("PdfTextJob's text the same as pdftotext's:", same);
    std::fflush(stdout);

    // 2. The window.
    std::vector<QString> firstText, firstSound, whole, stallMax, stallP99, stallLast, over50, hwm,
        rss, box;
    for (const QString& book : books) {
        std::vector<QMap<QString, double>> window;
        for (int i = 0; i < runs; ++i) {
            window.push_back(Child("-window", book));
            if (window.back().isEmpty()) status = 1;
        }
        firstText.push_back(Ms(MedianOf(window, "first-text")));
        firstSound.push_back(Ms(MedianOf(window, "first-sound")));
        whole.push_back(Ms(MedianOf(window, "whole-text")));
        stallMax.push_back(QStringLiteral("%1 (max %2)")
                               .arg(Ms(MedianOf(window, "stall-max")),
                                    QString::number(MaxOf(window, "stall-max"), 'f', 1)));
        stallP99.push_back(Ms(MedianOf(window, "stall-p99")));
        stallLast.push_back(Ms(MedianOf(window, "stall-last")));
        over50.push_back(QString::number(MaxOf(window, "stalls-over-50"), 'f', 0));
        hwm.push_back(QString::number(MedianOf(window, "vmhwm-mb"), 'f', 1) +
                      QStringLiteral(" MB"));
        rss.push_back(QString::number(MedianOf(window, "vmrss-mb"), 'f', 1) +
                      QStringLiteral(" MB"));
        box.push_back(QString::number(MedianOf(window, "box-chars"), 'f', 0));
    }
    std::printf("the window (real espeak-ng and sound output), a fresh process each run\n");
    Row("openPdf() to the first text in the box:", firstText);
    Row("the read button then, to the first sound:", firstSound);
    Row("openPdf() to the whole text in the box:", whole);
    Row("longest event-loop stall meanwhile (10 ms probe):", stallMax);
    Row("  99th percentile of the stalls:", stallP99);
    Row("  the stall as the whole text came:", stallLast);
    Row("  stalls over 50 ms (most in a run):", over50);
    Row("characters in the box at the end:", box);
    Row("peak memory (VmHWM) with the whole text in:", hwm);
    Row("  resident memory (VmRSS) then:", rss);
    std::fflush(stdout);

    // 3. Start-up with the document remembered.
    std::vector<QString> startNames{QFileInfo(small).fileName()}, startedUp, startText, startWhole;
    QStringList startDocs{small};
    startDocs += books;
    for (const QString& book : books) startNames.push_back(QFileInfo(book).fileName());
    for (const QString& doc : startDocs) {
        std::vector<QMap<QString, double>> start;
        for (int i = 0; i < runs; ++i) {
            start.push_back(Child("-start-up", doc));
            if (start.back().isEmpty()) status = 1;
        }
        startedUp.push_back(Ms(MedianOf(start, "started-up")));
        startText.push_back(Ms(MedianOf(start, "first-text")));
        startWhole.push_back(Ms(MedianOf(start, "whole-text")));
    }
    std::printf("start-up with the document remembered (no splash), a fresh process each run\n");
    Row("", startNames);
    Row("startUp() to startedUp():", startedUp);
    Row("startUp() to the first text in the box:", startText);
    Row("startUp() to the whole text in the box:", startWhole);
    std::printf("machine load at the end: %s\n", qPrintable(Load()));
    return status;
}
