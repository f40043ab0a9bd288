// SPDX-License-Identifier: GPL-3.0-or-later
#include "speech/EspeakEngine.h"

#include <espeak-ng/speak_lib.h>
#include <QCoreApplication>

#include <QByteArray>
#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <mutex>
#include <optional>
#include <vector>

#include "core/Failure.h"
#include "speech/PlainText.h"

namespace orv {

namespace {

// espeak-ng has one state per process, so one synthesis runs at a time.
// Turns are taken in the order they were asked for: a reading that starts
// while a save synthesizes its file waits for the save's current segment
// only, never for a save that takes the lock again and again.
class EngineTurns {
public:
    void lock() {
        std::unique_lock<std::mutex> guard(mutex_);
        const unsigned long ticket = next_++;
        turn_.wait(guard, [&] { return serving_ == ticket; });
    }
    void unlock() {
        {
            std::lock_guard<std::mutex> guard(mutex_);
            ++serving_;
        }
        turn_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable turn_;
    unsigned long next_ = 0;
    unsigned long serving_ = 0;
};

EngineTurns& Turns() {
    static EngineTurns turns;
    return turns;
}

struct SynthContext {
    const SpeechEngine::PcmSink* sink = nullptr;
    const SpeechEngine::MarkSink* marks = nullptr;  // null: nobody asked
    // Where each character (code point) of the text starts, in UTF-16 code
    // units: espeak-ng counts characters.
    std::vector<int> characterStarts;
    int textLength = 0;
    bool stopped = false;
    std::exception_ptr failure;  // thrown by a sink, rethrown after synthesis
};

std::vector<int> CharacterStarts(const QString& text) {
    std::vector<int> starts;
    starts.reserve(static_cast<size_t>(text.size()));
    for (int i = 0; i < text.size(); ++i) {
        if (!(text.at(i).isLowSurrogate() && i > 0 && text.at(i - 1).isHighSurrogate())) {
            starts.push_back(i);
        }
    }
    return starts;
}

// espeak-ng's text positions count characters from 1.
int Utf16Position(const SynthContext& context, int textPosition) {
    const auto index = static_cast<size_t>(std::max(textPosition - 1, 0));
    if (index >= context.characterStarts.size()) return context.textLength;
    return context.characterStarts[index];
}

void TellMarks(const SynthContext& context, const espeak_EVENT* event) {
    for (; event->type != espeakEVENT_LIST_TERMINATED; ++event) {
        SpeechMark mark;
        if (event->type == espeakEVENT_SENTENCE) {
            mark.kind = SpeechMark::Kind::Sentence;
        } else if (event->type == espeakEVENT_WORD && event->length > 0) {
            // espeak-ng also tells an empty word at the end of some texts.
            mark.kind = SpeechMark::Kind::Word;
        } else {
            continue;
        }
        mark.position = Utf16Position(context, event->text_position);
        if (mark.kind == SpeechMark::Kind::Word) {
            mark.length =
                Utf16Position(context, event->text_position + event->length) - mark.position;
        }
        mark.sample = event->sample;
        (*context.marks)(mark);
    }
}

int SynthCallback(short* wav, int numsamples, espeak_EVENT* events) {
    auto* context = static_cast<SynthContext*>(events ? events->user_data : nullptr);
    if (!context) return 0;
    if (context->stopped) return 1;
    // Nothing may be thrown through espeak-ng's C code.
    try {
        if (context->marks) TellMarks(*context, events);
        if (wav && numsamples > 0 && !(*context->sink)(wav, numsamples)) context->stopped = true;
    } catch (...) {
        context->failure = std::current_exception();
        context->stopped = true;
    }
    return context->stopped ? 1 : 0;  // 1: espeak-ng stops the synthesis at once
}

// The voice espeak-ng has loaded; the caller holds the lock.
QByteArray& CurrentVoice() {
    static QByteArray voice;
    return voice;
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
            QCoreApplication::translate("Orvalen",
                                        "The speech engine espeak-ng could not be started "
                                        "(are its voice data installed?)"));
    }
    if (sampleRate != SpeechEngine::kSampleRate) {
        const int actual = sampleRate;
        sampleRate = 0;
        throw Failure(
            QCoreApplication::translate("Orvalen",
                                        "The speech engine espeak-ng speaks at %1 samples a second "
                                        "instead of %2")
                .arg(actual)
                .arg(SpeechEngine::kSampleRate));
    }
    espeak_SetSynthCallback(SynthCallback);
}

QString Latin(const char* text) {
    return QString::fromUtf8(text ? text : "");
}

}  // namespace

EspeakEngine::EspeakEngine() = default;

QVector<VoiceInfo> EspeakEngine::voices() {
    // The installed voices are listed once a run: listing needs the engine,
    // which a save may be using while the window starts a reading.
    static std::mutex cacheMutex;
    static std::optional<QVector<VoiceInfo>> cache;
    {
        std::lock_guard<std::mutex> lock(cacheMutex);
        if (cache) return *cache;
    }
    std::lock_guard<EngineTurns> turn(Turns());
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
    std::lock_guard<std::mutex> lock(cacheMutex);
    cache = result;
    return result;
}

int EspeakEngine::WordsPerMinute(int rate) {
    // Geometric on both sides of the normal speed, so each step changes the
    // speed by the same factor: up to three times normal at 10, down to
    // espeak-ng's slowest at -10 (it speaks no slower than that).
    const int clamped = std::clamp(rate, -10, 10);
    const double slowest = static_cast<double>(espeakRATE_MINIMUM) / espeakRATE_NORMAL;
    const double factor =
        clamped >= 0 ? std::pow(kFastest, clamped / 10.0) : std::pow(slowest, -clamped / 10.0);
    return static_cast<int>(std::lround(espeakRATE_NORMAL * factor));
}

void EspeakEngine::synthesize(const QString& text, const SynthesisParams& params,
                              const PcmSink& sink, const MarkSink& marks) {
    // espeak-ng reads plain UTF-8 up to the first NUL.
    const QByteArray utf8 = PlainText(text).toUtf8();
    std::lock_guard<EngineTurns> turn(Turns());
    EnsureInitialized();
    // An empty voice is espeak-ng's own default, whatever spoke last.
    const QByteArray id = params.voice.isEmpty() ? QByteArray("en") : params.voice.toUtf8();
    if (id != CurrentVoice()) {
        if (espeak_SetVoiceByName(id.constData()) != EE_OK) {
            CurrentVoice().clear();
            throw Failure(
                QCoreApplication::translate("Orvalen", "The voice \"%1\" is not installed")
                    .arg(params.voice));
        }
        CurrentVoice() = id;
    }
    espeak_SetParameter(espeakVOLUME, std::clamp(params.volume, 0, 100), 0);
    espeak_SetParameter(espeakRATE, WordsPerMinute(params.rate), 0);

    // Plain text, never markup: a document that starts with "<" is read as
    // it stands.
    SynthContext context;
    context.sink = &sink;
    if (marks) {
        context.marks = &marks;
        context.characterStarts = CharacterStarts(text);
        context.textLength = static_cast<int>(text.size());
    }
    const espeak_ERROR error =
        espeak_Synth(utf8.constData(), static_cast<size_t>(utf8.size()) + 1, 0, POS_CHARACTER, 0,
                     espeakCHARS_UTF8, nullptr, &context);
    if (context.failure) std::rethrow_exception(context.failure);
    if (error != EE_OK && !context.stopped) {
        throw Failure(QCoreApplication::translate(
                          "Orvalen", "The speech engine could not speak the text (error %1)")
                          .arg(static_cast<int>(error)));
    }
}

}  // namespace orv
