// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/WavRenderJob.h"

#include <QCoreApplication>
#include <QTimer>

#include "core/ErrorReport.h"
#include "core/FileUtil.h"
#include "core/Locators.h"
#include "export/TextStartTap.h"
#include "speech/Voice.h"
#include "speech/WavFileTarget.h"

namespace orv {

namespace {

Voice& Required(Voice* voice) {
    if (!voice) throw Failure(errors::ErrorText(errors::kObjectNotSet));
    return *voice;
}

}  // namespace

WavRenderJob::WavRenderJob(std::function<void(const StepFailure&)> handUp, QObject* parent)
    : QObject(parent), handUp_(std::move(handUp)) {}

WavRenderJob::~WavRenderJob() {
    stop();
}

void WavRenderJob::start(const QStringList& texts, const QString& wavPath, Voice* voice,
                         const VoiceList* voices, int listIndex) {
    Statements s(QLatin1String(locators::RenderToWav), handUp_);
    voice_ = voice;
    wavPath_ = wavPath;
    running_ = true;
    queued_ = false;
    textStarts_.clear();
    samples_ = 0;
    done_ = 0;
    lengths_.clear();
    for (const QString& text : texts) lengths_.append(int(text.size()));
    bool opened = false;
    s.run(100, [&] { stream_ = std::make_unique<WavFileTarget>(); });
    s.run(102, [&] {
        stream_->open(wavPath);
        opened = true;
        for (qsizetype i = 0; i < std::max<qsizetype>(1, texts.size()); ++i)
            taps_.push_back(std::make_unique<TextStartTap>(*stream_));
    });
    s.run(104, [&] {
        if (!opened)
            throw Failure(QCoreApplication::translate("Orvalen", "The sound file is not open"));
        Required(voice).setTarget(taps_.front().get());
    });
    if (s.test(106, [&] { return listIndex != -1; })) {
        s.run(108, [&] {
            if (!voices) throw Failure(errors::ErrorText(errors::kObjectNotSet));
            Required(voice).setVoice(voices->at(listIndex));
        });
    }
    s.run(112, [&] {
        Voice& v = Required(voice);
        if (taps_.empty() || v.target() != taps_.front().get()) {
            throw Failure(
                QCoreApplication::translate("Orvalen", "The sound file is not the voice's output"));
        }
        // Told of before anything is queued: a short text may be done at once.
        connect(&v, &Voice::finished, this, &WavRenderJob::spoken);
        connect(&v, &Voice::failed, this, [this](const QString& why) { end(why, false); });
        connect(&v, &Voice::progressed, this, [this](int n) { emit progressed(done_ + n); });
        // The voice speaks its queue in order, so each text's sound follows
        // the one before it in the file.
        for (qsizetype i = 0; i < texts.size(); ++i) {
            v.setTarget(taps_[i].get());
            const int number = v.speak(texts[i], SpeakMode::Queue);
            if (i == 0) firstText_ = number;
            lastText_ = number;
        }
        queued_ = !texts.isEmpty();
    });
    // Nothing was queued, or nothing will be heard of: done from the loop.
    if (!queued_) QTimer::singleShot(0, this, [this] { end(QString(), false); });
}

void WavRenderJob::spoken(int text) {
    if (!running_ || text < firstText_ || text > lastText_) return;
    if (text < lastText_) {
        done_ += lengths_.value(text - firstText_);
        return;
    }
    end(QString(), false);
}

void WavRenderJob::stop() {
    if (running_) finish(true, QString());
}

void WavRenderJob::end(const QString& failure, bool stopped) {
    if (!running_) return;
    // The failure was heard here: the voice need not throw it later.
    if (!failure.isEmpty() && voice_) voice_->takeFailure();
    emit finished(finish(stopped, failure));
}

QString WavRenderJob::finish(bool stopped, const QString& failure) {
    running_ = false;
    if (voice_) disconnect(voice_, nullptr, this, nullptr);
    Statements s(QLatin1String(locators::RenderToWav), handUp_);
    // The speech failed while the voice spoke: the statement that spoke it
    // failed.
    if (!failure.isEmpty()) s.run(112, [&] { throw Failure(failure); });
    const bool spoken = queued_ && !stopped && failure.isEmpty() && voice_;
    bool completed = false;
    // Only speech that went whole into the file makes a whole file: the
    // header of a file whose speech failed half-way would pass for it.
    if (spoken) {
        s.run(114, [&] {
            samples_ = stream_->dataBytes() / qint64(sizeof(qint16));
            textStarts_.resize(qsizetype(taps_.size()));
            qint64 next = samples_;
            for (qsizetype i = textStarts_.size() - 1; i >= 0; --i) {
                const qint64 start = taps_[i]->start();
                next = start >= 0 ? start : next;
                textStarts_[i] = next;
            }
            stream_->close();
            completed = true;
        });
    }
    // Speech that did not go whole into the file may still be under way:
    // it ends before the file goes.
    if (!spoken && voice_) voice_->stop();
    s.run(116, [&] {
        taps_.clear();
        stream_.reset();
    });
    if (voice_) s.run(118, [&] { Required(voice_).setTarget(nullptr); });
    if (completed) return {};
    stream_.reset();
    DeleteFileQuietly(wavPath_);
    if (stopped) return QStringLiteral("stopped");
    return s.lastFailure().isEmpty()
               ? QCoreApplication::translate("Orvalen", "the speech could not be written")
               : s.lastFailure();
}

}  // namespace orv
