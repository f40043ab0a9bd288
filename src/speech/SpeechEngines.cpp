// SPDX-License-Identifier: GPL-3.0-or-later
#include "speech/SpeechEngines.h"

#include <QCoreApplication>
#include "core/Failure.h"
#include "speech/Resampler.h"

namespace orv {

void SpeechEngines::add(SpeechEngine* engine) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (engine) engines_.append(engine);
}

// Null engines are skipped, so the list holds only engines that can be called.
QVector<VoiceInfo> SpeechEngines::voices() {
    QVector<SpeechEngine*> engines;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Copied under the lock so that each engine's voices() runs without holding mutex_, since
        // an engine may wait for its voices (Speech Dispatcher up to kAnswerMs).
        engines = engines_;
    }
    QVector<VoiceInfo> all;
    for (SpeechEngine* engine : engines) all += engine->voices();
    return all;
}

// A bare identifier is found by asking every engine for its voice list, in the order they were
// added.
SpeechEngine* SpeechEngines::engineOf(const QString& voice, QString* own) {
    QVector<SpeechEngine*> engines;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        engines = engines_;
    }
    if (own) *own = voice;
    if (engines.isEmpty()) return nullptr;
    const QLatin1String espeak(engines::kEspeakPrefix);
    if (voice.startsWith(espeak)) {
        if (own) *own = voice.mid(espeak.size());
        // "espeak-ng:" goes to the first engine without searching any list, and own loses the
        // prefix.
        return engines.first();
    }
    for (SpeechEngine* engine : engines) {
        for (const VoiceInfo& info : engine->voices()) {
            if (info.identifier == voice) return engine;
        }
    }
    // A voice no engine lists, the empty default voice among them, goes to the first engine under
    // its own name, unchanged.
    return engines.first();
}

void SpeechEngines::synthesize(const QString& text, const SynthesisParams& params,
                               const PcmSink& sink, const MarkSink& marks) {
    SynthesisParams own = params;
    SpeechEngine* engine = engineOf(params.voice, &own.voice);
    if (!engine)
        throw Failure(QCoreApplication::translate("Orvalen", "No speech engine is available"));
    const int rate = engine->sampleRate(own.voice);
    if (rate == kSampleRate) {
        engine->synthesize(text, own, sink, marks);
        return;
    }
    // Everything after the engines runs at kSampleRate: the sound is
    // converted as it comes, and the marks moved to where they are heard.
    Resampler resampler(rate, kSampleRate);
    // Once the sink has refused samples, finish() is skipped, so nothing more reaches a sink that
    // asked to stop.
    bool stopped = false;
    const PcmSink converting = [&](const qint16* samples, int count) {
        stopped = !resampler.write(samples, count, sink);
        return !stopped;
    };
    MarkSink moved;
    if (marks) {
        moved = [&](const SpeechMark& mark) {
            SpeechMark heard = mark;
            // The mark's sample is given in the converted stream's count, so marks stay in step
            // with the samples the sink receives.
            heard.sample = resampler.outputSample(mark.sample);
            marks(heard);
        };
    }
    engine->synthesize(text, own, converting, moved);
    if (!stopped) resampler.finish(sink);
}

// Always kSampleRate, since synthesize() converts every other rate.
int SpeechEngines::sampleRate(const QString& voice) {
    (void)voice;
    return kSampleRate;
}

int SpeechEngines::parallelSyntheses(const QString& voice) {
    QString own;
    SpeechEngine* engine = engineOf(voice, &own);
    // Without any engine, one synthesis at a time.
    return engine ? engine->parallelSyntheses(own) : 1;
}

std::unique_ptr<AloudSpeech> SpeechEngines::speakAloud(const QString& voice) {
    QString own;
    SpeechEngine* engine = engineOf(voice, &own);
    return engine ? engine->speakAloud(own) : nullptr;
}

}  // namespace orv
