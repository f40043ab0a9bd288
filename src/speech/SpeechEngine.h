// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>

namespace orv {

// The engines' names as the voice list shows them, and the prefixes of
// their voices' identifiers. espeak-ng's voices keep their bare identifiers
// ("gmw/en-US"), as stored settings and scripts name them; "espeak-ng:" in
// front names the same voice.
namespace engines {
inline constexpr char kEspeak[] = "espeak-ng";
inline constexpr char kFlite[] = "Flite";
inline constexpr char kFestival[] = "Festival";
inline constexpr char kSpeechDispatcher[] = "Speech Dispatcher";
inline constexpr char kEspeakPrefix[] = "espeak-ng:";
inline constexpr char kFlitePrefix[] = "flite:";
inline constexpr char kFestivalPrefix[] = "festival:";
inline constexpr char kSpeechDispatcherPrefix[] = "speechd:";
}  // namespace engines

// One installed voice of a speech engine.
struct VoiceInfo {
    // Stable across runs and machines: the engine's prefix and the engine's
    // own name of the voice ("flite:slt", "speechd:espeak-ng/en"); espeak-ng's
    // without a prefix ("gmw/en-US").
    QString identifier;
    QString name;           // the engine's own name, e.g. "English_(Great_Britain)"
    QStringList languages;  // language tags, most preferred first, e.g. "en-gb", "en"
    QString engine = QLatin1String(engines::kEspeak);  // one of engines::k...
    // False for a voice whose server plays its sound itself (Speech
    // Dispatcher): it reads aloud but cannot be saved into a file.
    bool canSave = true;
    // A readable name for the voice list that names the engine and the
    // language, e.g. "Flite: slt — English (United States)"; the language
    // is left out when the name already says it ("espeak-ng: German").
    QString description() const;
};

struct SynthesisParams {
    QString voice;     // a VoiceInfo::identifier; empty: the engine's default voice
    int volume = 100;  // 0 silence .. 100 full
    int rate = 0;      // -10 about a third of normal speed .. 10 about three times
};

// A place in the text that synthesis has reached: the start of a sentence
// or of a word, and the sample of the text's sound where it is heard.
struct SpeechMark {
    enum class Kind {
        Sentence,
        Word,
        End,  // the end of a text's sound: told by the voice, not by an engine
    };
    Kind kind = Kind::Word;
    int position = 0;   // in UTF-16 code units from the start of the text
    int length = 0;     // of a word, in UTF-16 code units; 0 for the others
    qint64 sample = 0;  // counted from the first sample of the text's sound
};

// Speech that an engine's own server plays (Speech Dispatcher) rather than
// handing over samples. The voice's speaking thread calls speak(); any other
// thread may pause, resume or cancel it meanwhile.
class AloudSpeech {
public:
    using MarkSink = std::function<void(const SpeechMark& mark)>;
    virtual ~AloudSpeech() = default;
    // Speaks the text aloud and returns once its end was heard or cancel()
    // was called. Tells each sentence as it is heard (the marks' samples are
    // 0). Speech cut off by another client's message is not ended by it: it
    // goes on from the sentence that was cut. Throws Failure when the server
    // fails or goes away.
    virtual void speak(const QString& text, const SynthesisParams& params,
                       const MarkSink& heard) = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    // speak() returns soon, without telling more marks.
    virtual void cancel() = 0;
};

// A text-to-speech engine: 16-bit signed mono PCM at sampleRate(voice).
// Implementations serialize their own access, so any thread may call them.
// The one every part of the program is given is SpeechEngines, which holds
// all engines and speaks at kSampleRate whatever the voice.
class SpeechEngine {
public:
    static constexpr int kSampleRate = 22050;

    // Receives each chunk of samples as it is synthesized; returns false to
    // stop the synthesis at once.
    using PcmSink = std::function<bool(const qint16* samples, int count)>;
    // Receives the sentences and words as synthesis reaches them, in the
    // order of their samples.
    using MarkSink = std::function<void(const SpeechMark& mark)>;

    virtual ~SpeechEngine() = default;
    // The installed voices in the engine's own order, the same on every call.
    virtual QVector<VoiceInfo> voices() = 0;
    // Speaks the text into the sink and returns when it is done or stopped;
    // an engine that knows where it is in the text tells marks, when given
    // somewhere to tell them. Throws Failure when the engine cannot speak it.
    virtual void synthesize(const QString& text, const SynthesisParams& params, const PcmSink& sink,
                            const MarkSink& marks = MarkSink()) = 0;
    // The samples a second of the voice's sound, as synthesize() hands them.
    virtual int sampleRate(const QString& voice) {
        (void)voice;
        return kSampleRate;
    }
    // How many syntheses with that voice can run at once, each on its own
    // thread, without waiting for one another (espeak-ng: one per process).
    virtual int parallelSyntheses(const QString& voice) {
        (void)voice;
        return 1;
    }
    // For a voice whose server plays the sound itself, the speech to read it
    // aloud with; null for a voice that synthesizes samples.
    virtual std::unique_ptr<AloudSpeech> speakAloud(const QString& voice) {
        (void)voice;
        return nullptr;
    }
};

// Orders voices for the user's locale ("de_DE.UTF-8", "fr", "C", ...): the
// voice that fits the locale's language comes first, one that can save
// before one that cannot. Where English is spoken (an English locale, "C",
// or one no voice fits) that is the most natural English voice installed:
// Festival's HTS voice, else Flite's slt, else espeak-ng's. The others
// follow engine by engine, in the order the engines list them, each
// engine's voice for the locale first: so espeak-ng's voices keep among
// themselves the order they had when it was the only engine.
QVector<VoiceInfo> OrderVoicesForLocale(const QVector<VoiceInfo>& voices, const QString& locale);

// A readable name of a language tag in English: "en-us" is "English
// (United States)", "de" is "German"; a tag Qt does not know stays as it is.
QString LanguageName(const QString& tag);

// The locale the user's programs speak: LC_ALL, else LC_MESSAGES, else LANG.
QString UserLocaleName();

}  // namespace orv
