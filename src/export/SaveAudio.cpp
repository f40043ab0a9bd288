// SPDX-License-Identifier: GPL-3.0-or-later
// Saving a document as MP3 files: speaking a piece into a WAV file, how
// many encoders run at once, and the words that tell how a save goes. The
// save itself is in SaveSession.cpp.

#include "export/SaveAudio.h"

#include <QThread>
#include <QtMath>
#include <atomic>

#include "core/ErrorReport.h"
#include "core/FileUtil.h"
#include "core/Locators.h"
#include "speech/Voice.h"
#include "speech/WavFileTarget.h"

namespace orv {

// Passes one text's sound on to the file and notes the file's length when
// the first of it came: where that text starts. Written on the voice's
// thread; read once the voice is done.
class TextStartTap : public PcmTarget {
public:
    explicit TextStartTap(WavFileTarget& file) : file_(file) {}
    void writePcm(const qint16* samples, int count) override {
        if (start_.load() < 0) start_.store(file_.dataBytes() / qint64(sizeof(qint16)));
        file_.writePcm(samples, count);
    }
    qint64 start() const { return start_.load(); }

private:
    WavFileTarget& file_;
    std::atomic<qint64> start_{-1};
};

WavRendering::WavRendering() = default;
WavRendering::~WavRendering() = default;

namespace {

Voice& Required(std::unique_ptr<Voice>& voice) {
    if (!voice) throw Failure(QLatin1String(errors::kObjectNotSet));
    return *voice;
}

}  // namespace

std::unique_ptr<WavRendering> StartRenderToWav(Dialogs& dialogs, const QString& text,
                                               const QString& wavPath,
                                               std::unique_ptr<Voice>& voice,
                                               const VoiceList* voices, int listIndex) {
    return StartRenderToWav(dialogs, QStringList{text}, wavPath, voice, voices, listIndex);
}

std::unique_ptr<WavRendering> StartRenderToWav(Dialogs& dialogs, const QStringList& texts,
                                               const QString& wavPath,
                                               std::unique_ptr<Voice>& voice,
                                               const VoiceList* voices, int listIndex) {
    Statements s(dialogs, QLatin1String(locators::RenderToWav));
    auto r = std::make_unique<WavRendering>();
    r->wavPath = wavPath;
    bool opened = false;
    s.run(100, [&] { r->stream = std::make_unique<WavFileTarget>(); });
    s.run(102, [&] {
        r->stream->open(wavPath);
        opened = true;
        for (qsizetype i = 0; i < std::max<qsizetype>(1, texts.size()); ++i)
            r->taps.push_back(std::make_unique<TextStartTap>(*r->stream));
    });
    s.run(104, [&] {
        if (!opened) throw Failure(QStringLiteral("The sound file is not open"));
        Required(voice).setTarget(r->taps.front().get());
    });
    if (s.test(106, [&] { return listIndex != -1; })) {
        s.run(108, [&] {
            if (!voices) throw Failure(QLatin1String(errors::kObjectNotSet));
            Required(voice).setVoice(voices->at(listIndex));
        });
    }
    s.run(112, [&] {
        Voice& v = Required(voice);
        if (r->taps.empty() || v.target() != r->taps.front().get()) {
            throw Failure(QStringLiteral("The sound file is not the voice's output"));
        }
        // Queued, not spoken in one blocking call: the caller looks at it
        // between its other work. The voice speaks its queue in order, so
        // each text's sound follows the one before it in the file.
        for (qsizetype i = 0; i < texts.size(); ++i) {
            v.setTarget(r->taps[i].get());
            v.speak(texts[i], SpeakMode::Queue);
        }
        r->queued = true;
    });
    return r;
}

QString FinishRenderToWav(Dialogs& dialogs, WavRendering& r, std::unique_ptr<Voice>& voice,
                          bool stopped, const QString& failure) {
    Statements s(dialogs, QLatin1String(locators::RenderToWav));
    // The speech failed while the voice spoke: the statement that spoke it
    // failed.
    if (!failure.isEmpty()) s.run(112, [&] { throw Failure(failure); });
    const bool spoken = r.queued && !stopped && failure.isEmpty() && voice;
    bool completed = false;
    // Only speech that went whole into the file makes a whole file: the
    // header of a file whose speech failed half-way would pass for it.
    if (spoken) {
        s.run(114, [&] {
            r.samples = r.stream->dataBytes() / qint64(sizeof(qint16));
            r.textStarts.resize(qsizetype(r.taps.size()));
            qint64 next = r.samples;
            for (qsizetype i = r.textStarts.size() - 1; i >= 0; --i) {
                const qint64 start = r.taps[i]->start();
                next = start >= 0 ? start : next;
                r.textStarts[i] = next;
            }
            r.stream->close();
            completed = true;
        });
    }
    // Speech that did not go whole into the file may still be under way:
    // it ends before the file goes.
    if (!spoken && voice) voice->stop();
    s.run(116, [&] {
        r.taps.clear();
        r.stream.reset();
    });
    if (voice) s.run(118, [&] { Required(voice).setTarget(nullptr); });
    if (completed) return {};
    r.stream.reset();
    DeleteFileQuietly(r.wavPath);
    if (stopped) return QStringLiteral("stopped");
    return s.lastFailure().isEmpty() ? QStringLiteral("the speech could not be written")
                                     : s.lastFailure();
}

bool RenderingDone(const WavRendering& r, const std::unique_ptr<Voice>& voice, int waitMs,
                   QString& failure) {
    if (!r.queued || !voice) return true;
    try {
        return voice->waitUntilDone(waitMs);
    } catch (const Failure& f) {
        failure = f.description();
        return true;
    }
}

QString RenderToWav(Dialogs& dialogs, const QString& text, const QString& wavPath,
                    std::unique_ptr<Voice>& voice, const VoiceList* voices, int listIndex,
                    const std::function<bool(int)>& whileSpeaking) {
    const std::unique_ptr<WavRendering> r =
        StartRenderToWav(dialogs, text, wavPath, voice, voices, listIndex);
    bool stopped = false;
    QString failure;
    while (!RenderingDone(*r, voice, 50, failure)) {
        try {
            if (whileSpeaking && !whileSpeaking(voice->charactersSynthesized())) {
                stopped = true;
                break;
            }
        } catch (const Failure& f) {
            // A failing step of the caller's while the voice speaks: the
            // piece is not whole.
            failure = f.description();
            break;
        }
    }
    return FinishRenderToWav(dialogs, *r, voice, stopped, failure);
}

int EncoderCount(int requested) {
    const int cores = qMax(1, QThread::idealThreadCount());
    int wanted = requested;
    if (wanted < 1) {
        bool ok = false;
        wanted = qEnvironmentVariable("ORVALEN_JOBS").trimmed().toInt(&ok);
        if (!ok) wanted = 0;
    }
    // More encoders than cores would only take turns on them.
    return wanted >= 1 ? qMin(wanted, cores) : cores;
}

SaveOutcome SaveDocumentAsMp3(const Platform& platform, Dialogs& dialogs, Voice* voiceLister,
                              const SaveAudioRequest& request, SaveAudioHost& host) {
    SaveSession session(platform, dialogs, EncoderCount());
    session.add(voiceLister, request, host);
    session.finish();
    return session.outcomes().value(0);
}

namespace {

// "less than a minute left", "about 3 minutes left", "about 2 hours 5
// minutes left": words a screen reader says as they are written.
QString TimeLeft(double seconds) {
    if (seconds < 60) return QStringLiteral("less than a minute left");
    const int minutes = qCeil(seconds / 60);
    auto count = [](int n, const char* one, const char* many) {
        return QString::number(n) + QLatin1Char(' ') + QLatin1String(n == 1 ? one : many);
    };
    if (minutes < 60)
        return QStringLiteral("about ") + count(minutes, "minute", "minutes") +
               QStringLiteral(" left");
    QString text = QStringLiteral("about ") + count(minutes / 60, "hour", "hours");
    if (minutes % 60 != 0) text += QLatin1Char(' ') + count(minutes % 60, "minute", "minutes");
    return text + QStringLiteral(" left");
}

// Whole percent, rounded down: 100% only once all is done.
int Percent(double share) {
    return qBound(0, int(share * 100 + 1e-9), 100);
}

}  // namespace

QString SaveTimeLeft(double seconds) {
    return TimeLeft(seconds);
}

QString SaveProgressSummary(const SaveProgress& p) {
    if (p.piece == 0) return QStringLiteral("taking out the text");
    QString summary = QStringLiteral("%1% done").arg(Percent(p.done));
    if (p.secondsLeft > 0 && p.done < 1) summary += QStringLiteral(", ") + TimeLeft(p.secondsLeft);
    return summary +
           QStringLiteral(": part %1 of %2, %3% spoken, %4% encoded, %5 MP3 file(s) written")
               .arg(p.piece)
               .arg(p.pieces)
               .arg(Percent(p.spoken))
               .arg(Percent(p.encoded))
               .arg(p.mp3Written);
}

QString SaveOutcomeMessage(const SaveOutcome& outcome) {
    QStringList saved;
    for (const QString& file : outcome.mp3Files) saved.append(FileNameOf(file));
    const QString savedList = saved.isEmpty()
                                  ? QString()
                                  : QStringLiteral("\r\n\r\nSaved: ") +
                                        saved.join(QStringLiteral(", ")) + QLatin1Char('.');
    QString notes;
    for (const QString& note : outcome.notes) {
        notes +=
            QStringLiteral("\r\n\r\n") + note.left(1).toUpper() + note.mid(1) + QLatin1Char('.');
    }
    if (outcome.cancelled) return QStringLiteral("Saving was stopped.") + savedList + notes;
    if (outcome.savedAll()) return QStringLiteral("Done.") + notes;
    if (outcome.mp3Files.isEmpty()) {
        if (outcome.problems.isEmpty()) return QStringLiteral("Nothing was saved.") + notes;
        return QStringLiteral("Nothing was saved: ") + outcome.problems.join(QStringLiteral("; ")) +
               QLatin1Char('.') + notes;
    }
    return QStringLiteral("Not everything could be saved: ") +
           outcome.problems.join(QStringLiteral("; ")) + QLatin1Char('.') + savedList + notes;
}

}  // namespace orv
