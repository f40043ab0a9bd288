// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/FakeSpeech.h"

#include <algorithm>
#include <thread>

namespace orv::test {

// FakeSpeechEngine turns text into a predictable square wave instead of real speech and records
// every call. synthesize logs the text and parameters and counts overlapping calls under mutex_,
// can sleep to imitate a slow engine, and then emits one chunk of samplesPerChar samples per
// character through the sink, reporting sentence and word marks by sample position. EngineVoice
// builds a VoiceInfo tagged with an engine, and TempPlatform puts the fake engine into the test
// platform.
FakeSpeechEngine::FakeSpeechEngine() {
    auto voice = [](const char* id, const char* name, QStringList languages) {
        return VoiceInfo{QLatin1String(id), QLatin1String(name), std::move(languages)};
    };
    voiceList = {
        voice("roa/fr", "French", {QStringLiteral("fr-fr"), QStringLiteral("fr")}),
        voice("gmw/en", "English_(Great_Britain)", {QStringLiteral("en-gb"), QStringLiteral("en")}),
        voice("gmw/de", "German", {QStringLiteral("de")})};
}

void FakeSpeechEngine::synthesize(const QString& text, const SynthesisParams& params,
                                  const PcmSink& sink, const MarkSink& marks) {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        // beforeSynthesis runs while mutex_ is held, which keeps it to one thread at a time; it
        // must not call mostAtOnce or charactersGiven, which lock the same mutex.
        if (beforeSynthesis) beforeSynthesis();
        spoken.append(text);
        spokenWith.append(params);
        most_ = std::max(most_, ++running_);
        given_ += text.size();
    }
    // The destructor lowers running_ on every way out, including an early return when the sink
    // refuses more and an exception thrown by the sink.
    struct Leaving {
        FakeSpeechEngine& engine;
        ~Leaving() {
            const std::lock_guard<std::mutex> lock(engine.mutex_);
            --engine.running_;
        }
    } leaving{*this};
    // For example, 100 microseconds per character and 50 characters sleep 5 ms.
    if (perCharacter.count() > 0) std::this_thread::sleep_for(perCharacter * text.size());
    // A volume of 0.5 gives an amplitude of 50; the cast truncates.
    const qint16 amplitude = static_cast<qint16>(100 * params.volume);
    QVector<qint16> chunk(samplesPerChar);
    bool sentenceEnded = true;
    for (int at = 0; at < text.size(); ++at) {
        const QChar c = text.at(at);
        const bool wordStart = !c.isSpace() && (at == 0 || text.at(at - 1).isSpace());
        if (marks && wordStart) {
            // A mark's sample is the character index times samplesPerChar, e.g. "there" in "Hi
            // there" starts at 3 × 64 = 192.
            const qint64 sample = qint64(at) * samplesPerChar;
            // sentenceEnded starts true, so the first word always gets a Sentence mark; Sentence
            // marks have length 0.
            if (sentenceEnded) marks({SpeechMark::Kind::Sentence, at, 0, sample});
            if (tellWords) {
                int end = at;
                while (end < text.size() && !text.at(end).isSpace()) ++end;
                marks({SpeechMark::Kind::Word, at, end - at, sample});
            }
        }
        if (wordStart) sentenceEnded = false;
        // For example, "Go. Now" gives Sentence marks at characters 0 and 4.
        if (c == u'.' || c == u'!' || c == u'?') sentenceEnded = true;
        for (int i = 0; i < samplesPerChar; ++i) {
            // The sign flips every 8 samples, a 16-sample period; spaces give silence.
            chunk[i] =
                c.isSpace() ? 0 : static_cast<qint16>(((i / 8) % 2) ? amplitude : -amplitude);
        }
        // A sink that returns false stops the synthesis at once.
        if (!sink(chunk.constData(), chunk.size())) return;
    }
}

int FakeSpeechEngine::mostAtOnce() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return most_;
}

qint64 FakeSpeechEngine::charactersGiven() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return given_;
}

VoiceInfo EngineVoice(const char* engine, const char* id, const char* name, QStringList languages,
                      bool canSave) {
    VoiceInfo info{QLatin1String(id), QLatin1String(name), std::move(languages)};
    info.engine = QLatin1String(engine);
    info.canSave = canSave;
    return info;
}

Platform TempPlatform::platform() {
    Platform p = TempProgram::platform();
    p.speech = &speech;
    return p;
}

}  // namespace orv::test
