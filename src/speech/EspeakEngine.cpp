#include "speech/EspeakEngine.h"

#include <espeak-ng/speak_lib.h>

#include <QByteArray>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

#include "app/Failure.h"

namespace orv {

namespace {

std::mutex& EngineMutex() {
    static std::mutex mutex;
    return mutex;
}

struct SynthContext {
    const SpeechEngine::PcmSink* sink = nullptr;
    bool stopped = false;
};

int SynthCallback(short* wav, int numsamples, espeak_EVENT* events) {
    auto* context = static_cast<SynthContext*>(events ? events->user_data : nullptr);
    if (!context) return 0;
    if (context->stopped) return 1;
    if (wav && numsamples > 0 && !(*context->sink)(wav, numsamples)) {
        context->stopped = true;
        return 1;  // espeak-ng stops the synthesis at once
    }
    return 0;
}

// Initializes espeak-ng once per process; the caller holds the lock.
void EnsureInitialized() {
    static int sampleRate = 0;
    if (sampleRate > 0) return;
    sampleRate =
        espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 200, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (sampleRate <= 0) {
        sampleRate = 0;
        throw Failure(
            QStringLiteral("The speech engine espeak-ng could not be started "
                           "(are its voice data installed?)"));
    }
    espeak_SetSynthCallback(SynthCallback);
}

QString Latin(const char* text) {
    return QString::fromUtf8(text ? text : "");
}

}  // namespace

EspeakEngine::EspeakEngine() = default;

QVector<VoiceInfo> EspeakEngine::voices() {
    std::lock_guard<std::mutex> lock(EngineMutex());
    EnsureInitialized();
    QVector<VoiceInfo> result;
    const espeak_VOICE** list = espeak_ListVoices(nullptr);
    for (int i = 0; list && list[i]; ++i) {
        const espeak_VOICE* voice = list[i];
        VoiceInfo info;
        info.identifier = Latin(voice->identifier);
        info.name = Latin(voice->name);
        // languages: a priority byte, then a NUL-terminated name, repeated,
        // ended by a zero priority byte.
        const char* p = voice->languages;
        while (p && *p) {
            ++p;
            info.languages.append(Latin(p));
            p += std::strlen(p) + 1;
        }
        result.append(info);
    }
    return result;
}

int EspeakEngine::WordsPerMinute(int rate) {
    const int clamped = std::clamp(rate, -10, 10);
    const double wpm = espeakRATE_NORMAL * std::pow(3.0, clamped / 10.0);
    return std::clamp(static_cast<int>(std::lround(wpm)), static_cast<int>(espeakRATE_MINIMUM),
                      static_cast<int>(espeakRATE_MAXIMUM));
}

void EspeakEngine::synthesize(const QString& text, const SynthesisParams& params,
                              const PcmSink& sink) {
    std::lock_guard<std::mutex> lock(EngineMutex());
    EnsureInitialized();
    if (!params.voice.isEmpty()) {
        const QByteArray id = params.voice.toUtf8();
        if (espeak_SetVoiceByName(id.constData()) != EE_OK) {
            throw Failure(QStringLiteral("The voice \"%1\" is not installed").arg(params.voice));
        }
    }
    espeak_SetParameter(espeakVOLUME, std::clamp(params.volume, 0, 100), 0);
    espeak_SetParameter(espeakRATE, WordsPerMinute(params.rate), 0);

    SynthContext context;
    context.sink = &sink;
    const QByteArray utf8 = text.toUtf8();  // lone surrogates become U+FFFD
    const espeak_ERROR error =
        espeak_Synth(utf8.constData(), static_cast<size_t>(utf8.size()) + 1, 0, POS_CHARACTER, 0,
                     espeakCHARS_UTF8, nullptr, &context);
    if (error != EE_OK && !context.stopped) {
        throw Failure(QStringLiteral("The speech engine could not speak the text (error %1)")
                          .arg(static_cast<int>(error)));
    }
}

}  // namespace orv
