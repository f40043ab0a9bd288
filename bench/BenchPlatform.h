// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QThread>
#include <QUrl>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "core/Platform.h"
#include "speech/AudioOutput.h"

namespace bench {

// The value below which the given share of the values lie (0.5: the
// median, 1: the largest); -1 for none.
inline double Percentile(std::vector<double> values, double share) {
    if (values.empty()) return -1;
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(share * static_cast<double>(values.size() - 1))];
}

// The middle of the values, or of its two middle ones; -1 for none.
inline double Median(std::vector<double> values) {
    if (values.empty()) return -1;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Lets the event loop run for a while.
inline void Wait(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
}

// A figure of this process's from /proc/self/status ("VmHWM:"), in kB; -1
// when there is none.
inline long StatusKb(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(static_cast<int>(qstrlen(field)))
                .trimmed()
                .split(' ')
                .value(0)
                .toLong();
    }
    return -1;
}

// Error reports go to stderr instead of a box, and are counted.
class PrintingDialogs : public orv::Dialogs {
public:
    Answer message(const QString& text, const QString&, Buttons, Icon) override {
        std::fprintf(stderr, "report: %s\n", qPrintable(text));
        ++reports;
        return Answer::Ok;
    }
    QString openFile(const orv::FileDialogState&) override { return {}; }
    QString saveFile(const orv::FileDialogState&) override { return {}; }
    QString browseForFolder(const QString&) override { return {}; }
    int reports = 0;
};

// Opens nothing.
class QuietDesktop : public orv::Desktop {
public:
    bool openUrl(const QUrl&) override { return true; }
    QString desktopFolder() override { return QStringLiteral("/tmp"); }
};

// Never opens the home page.
class FixedRandom : public orv::RandomSource {
public:
    int between(int, int high) override { return high; }
};

// The platform of a window benchmark: the real engine and sound output
// given, dialogs that print, a quiet desktop, the settings in a folder of
// the benchmark's own.
struct WindowPlatform {
    PrintingDialogs dialogs;
    QuietDesktop desktop;
    FixedRandom random;
    orv::Platform platform(orv::SpeechEngine* engine, orv::AudioOutput* audio,
                           const QString& programFolder, const QString& settingsFolder) {
        orv::Platform p;
        p.dialogs = &dialogs;
        p.desktop = &desktop;
        p.random = &random;
        p.speech = engine;
        p.audio = audio;
        p.programFolder = programFolder;
        p.settingsFile = settingsFolder + QStringLiteral("/Pellucor.conf");
        return p;
    }
};

// A sound stream that hands everything on to another; a benchmark
// overrides what it times.
class ForwardingStream : public orv::AudioStream {
public:
    explicit ForwardingStream(std::unique_ptr<orv::AudioStream> inner) : inner_(std::move(inner)) {}
    void writePcm(const qint16* samples, int count) override { inner_->writePcm(samples, count); }
    void waitForRoom(int ms) override { inner_->waitForRoom(ms); }
    void drain() override { inner_->drain(); }
    void pause() override { inner_->pause(); }
    void resume() override { inner_->resume(); }
    void stop() override { inner_->stop(); }
    void setGain(double gain) override { inner_->setGain(gain); }
    bool failed() const override { return inner_->failed(); }
    qint64 samplesWritten() const override { return inner_->samplesWritten(); }
    void notifyWhenPlayed(qint64 sample, std::function<void()> reached) override {
        inner_->notifyWhenPlayed(sample, std::move(reached));
    }

protected:
    std::unique_ptr<orv::AudioStream> inner_;
};

using Clock = std::chrono::steady_clock;

// Notes when the first samples of any stream reach the real sound output.
class TimedStream : public ForwardingStream {
public:
    TimedStream(std::unique_ptr<orv::AudioStream> inner, std::atomic<Clock::rep>* first)
        : ForwardingStream(std::move(inner)), first_(first) {}
    void writePcm(const qint16* samples, int count) override {
        Clock::rep none = 0;
        if (count > 0)
            first_->compare_exchange_strong(none, Clock::now().time_since_epoch().count());
        inner_->writePcm(samples, count);
    }

private:
    std::atomic<Clock::rep>* first_;
};

class TimedOutput : public orv::AudioOutput {
public:
    explicit TimedOutput(orv::AudioOutput& inner) : inner_(inner) {}
    std::unique_ptr<orv::AudioStream> open() override {
        return std::make_unique<TimedStream>(inner_.open(), &first);
    }
    // When the first samples came since it was last set to 0; 0 before.
    std::atomic<Clock::rep> first{0};
    // Milliseconds from start to the first samples; -1 before they came.
    double msSince(Clock::time_point start) const {
        const Clock::rep at = first.load();
        if (at == 0) return -1;
        return std::chrono::duration<double, std::milli>(Clock::duration(at) -
                                                         start.time_since_epoch())
            .count();
    }

private:
    orv::AudioOutput& inner_;
};

}  // namespace bench
