// SPDX-License-Identifier: GPL-3.0-or-later
// How long the highlight in the text box lags behind the sound: from the
// moment the sound output reaches a word or sentence the engine marked, and
// the window is told, to the text box having drawn the new highlight. Reads
// a text aloud with the real espeak-ng engine and sound output for a while,
// as written and then with a pronunciation list of 1,000 entries in the
// user's file (a folder of the benchmark's own). Prints figures; judges
// nothing.

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "BenchPlatform.h"
#include "PronunciationBench.h"
#include "gui/MainWindow.h"
#include "gui/ReadingController.h"
#include "speech/AudioOutput.h"
#include "speech/EspeakEngine.h"
#include "speech/PronunciationFiles.h"
#include "speech/QtAudioOutput.h"

namespace {

using Clock = std::chrono::steady_clock;

// When the sound reached marks that the window has yet to show.
class Reached {
public:
    void add() {
        std::lock_guard<std::mutex> lock(mutex_);
        times_.push_back(Clock::now());
    }
    // The latest time still waiting, and forgets them all. Not the earliest:
    // a mark that moves no highlight (the second word said for one word of
    // the box, by a pronunciation list) would count until the next one.
    bool takeLatest(Clock::time_point* latest) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (times_.empty()) return false;
        *latest = times_.back();
        times_.clear();
        return true;
    }

private:
    std::mutex mutex_;
    std::deque<Clock::time_point> times_;
};

// Notes the moment each mark's sound has played, as the window is told.
class TimedStream : public bench::ForwardingStream {
public:
    TimedStream(std::unique_ptr<orv::AudioStream> inner, Reached& reached)
        : ForwardingStream(std::move(inner)), reached_(reached) {}
    void notifyWhenPlayed(qint64 sample, std::function<void()> reached) override {
        inner_->notifyWhenPlayed(sample, [this, reached = std::move(reached)] {
            reached_.add();
            reached();
        });
    }

private:
    Reached& reached_;
};

class TimedOutput : public orv::AudioOutput {
public:
    TimedOutput(orv::AudioOutput& inner, Reached& reached) : inner_(inner), reached_(reached) {}
    std::unique_ptr<orv::AudioStream> open() override {
        return std::make_unique<TimedStream>(inner_.open(), reached_);
    }

private:
    orv::AudioOutput& inner_;
    Reached& reached_;
};

// Measures, at each paint of the text box that shows a new highlight, how
// long ago the sound reached the latest mark not yet shown.
class PaintWatcher : public QObject {
public:
    PaintWatcher(QPlainTextEdit* box, Reached& reached) : box_(box), reached_(reached) {
        box_->viewport()->installEventFilter(this);
    }
    std::vector<double> delaysMs;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || painting_) return false;
        // The paint runs here, so the time taken is the time it was drawn.
        painting_ = true;
        QCoreApplication::sendEvent(watched, event);
        painting_ = false;
        const Clock::time_point drawn = Clock::now();
        const QString shown = highlight();
        Clock::time_point reachedAt;
        if (shown != lastShown_ && reached_.takeLatest(&reachedAt)) {
            delaysMs.push_back(
                std::chrono::duration<double, std::milli>(drawn - reachedAt).count());
        }
        lastShown_ = shown;
        return true;
    }

private:
    QString highlight() const {
        QString where;
        for (const auto& mark : box_->extraSelections()) {
            where += QStringLiteral("%1-%2 ")
                         .arg(mark.cursor.selectionStart())
                         .arg(mark.cursor.selectionEnd());
        }
        return where;
    }

    QPlainTextEdit* box_;
    Reached& reached_;
    bool painting_ = false;
    QString lastShown_;
};

// The engine, noting whether it was given the words as a pronunciation
// list says them: in capitals, which the text read never holds.
class WatchedEngine : public orv::SpeechEngine {
public:
    explicit WatchedEngine(orv::SpeechEngine& inner) : inner_(inner) {}
    QVector<orv::VoiceInfo> voices() override { return inner_.voices(); }
    void synthesize(const QString& text, const orv::SynthesisParams& params, const PcmSink& sink,
                    const MarkSink& marks) override {
        static const QRegularExpression capitals(QStringLiteral("\\b[A-Z]{3,}\\b"));
        if (text.contains(capitals)) listApplied = true;
        inner_.synthesize(text, params, sink, marks);
    }
    int sampleRate(const QString& voice) override { return inner_.sampleRate(voice); }
    int parallelSyntheses(const QString& voice) override { return inner_.parallelSyntheses(voice); }
    std::atomic<bool> listApplied{false};

private:
    orv::SpeechEngine& inner_;
};

double Percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

const QString kText = QStringLiteral(
    "The reader hears one sentence after another, and the window marks "
    "each word as it is spoken. Some sentences are short. Others run on "
    "for a while, with clauses, commas and the odd aside, before they "
    "end.\n");

// Reads for a while and gives the delay of each highlight drawn. With a list
// in the user's pronunciation file, the window's voice says words by it.
std::vector<double> Read(QApplication& app, double seconds, int rate, const QString& folder,
                         WatchedEngine& speech, orv::QtAudioOutput& sound) {
    const QString pdf = folder + QStringLiteral("/book.pdf");
    QFile marker(pdf);
    if (!marker.open(QIODevice::WriteOnly)) return {};
    marker.write("%PDF-1.4\n");
    marker.close();

    bench::WindowPlatform parts;
    Reached reached;
    TimedOutput audio(sound, reached);
    const orv::Platform platform = parts.platform(&speech, &audio, folder, folder);
    orv::MainWindow form(platform);
    // The list start-up would read; this window is not started up.
    form.reading().setPronunciations(std::make_shared<const orv::PronunciationList>(
        orv::ReadPronunciationFile(orv::UserPronunciationsPath(), nullptr, nullptr)));
    form.show();
    PaintWatcher watcher(form.controls().textEdit, reached);
    form.controls().rateSlider->setValue(rate);
    form.controls().pdfPathEdit->setText(pdf);
    form.controls().textEdit->setPlainText(kText.repeated(40));
    form.controls().readButton->click();
    QTimer::singleShot(static_cast<int>(seconds * 1000), &app, &QCoreApplication::quit);
    QApplication::exec();
    form.releaseVoices();
    return watcher.delaysMs;
}

void Print(const char* what, const std::vector<double>& delays) {
    const double under = static_cast<double>(
        std::count_if(delays.begin(), delays.end(), [](double ms) { return ms < 1000.0 / 60; }));
    std::printf("  %s: %zu highlights drawn\n", what, delays.size());
    std::printf("  %-38s %.2f ms\n", "median delay, mark heard to drawn:", Percentile(delays, 0.5));
    std::printf("  %-38s %.2f ms\n", "95th percentile:", Percentile(delays, 0.95));
    std::printf("  %-38s %.2f ms\n", "longest:", Percentile(delays, 1.0));
    std::printf("  %-38s %.1f %%\n", "drawn within one frame (16.7 ms):",
                delays.empty() ? 0.0 : 100.0 * under / static_cast<double>(delays.size()));
}

}  // namespace

// bench_highlight [SECONDS [RATE]]: reads SECONDS (default 20) at RATE
// (default 0) as written, then as long with a 1,000-entry pronunciation list.
int main(int argc, char** argv) {
    QTemporaryDir dir;
    // The user's lists are the benchmark's own.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("config"))));
    QApplication app(argc, argv);
    const double seconds = argc > 1 ? std::atof(argv[1]) : 20.0;
    const int rate = argc > 2 ? std::atoi(argv[2]) : 0;

    orv::EspeakEngine espeak;
    WatchedEngine speech(espeak);
    orv::QtAudioOutput sound;
    const std::vector<double> plain = Read(app, seconds, rate, dir.path(), speech, sound);

    QString error;
    const orv::PronunciationList list =
        orv::PronunciationList::Parse(bench::ThousandEntries(kText, 0));
    if (!orv::WritePronunciationFile(orv::UserPronunciationsPath(), list.entries(), &error)) {
        std::fprintf(stderr, "bench_highlight: %s\n", qPrintable(error));
        return 1;
    }
    speech.listApplied = false;
    const std::vector<double> listed = Read(app, seconds, rate, dir.path(), speech, sound);
    sound.shutdown();

    std::printf("Highlight after the sound: %.0f s of reading at rate %d, twice\n", seconds, rate);
    Print("as written", plain);
    if (speech.listApplied)
        Print("with a list of 1,000 pronunciations", listed);
    else
        std::printf(
            "  with a list of 1,000 pronunciations: the window did not say words by the "
            "user's list, so there is nothing to compare\n");
    return plain.empty() ? 1 : 0;
}
