// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

namespace orv {

// One installed voice of the speech engine.
struct VoiceInfo {
    QString identifier;     // what the engine selects the voice by
    QString name;           // the engine's own name, e.g. "English_(Great_Britain)"
    QStringList languages;  // language tags, most preferred first, e.g. "en-gb", "en"
    // A readable name for the voice list, e.g. "English (Great Britain) [en-gb]".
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

// The process-wide text-to-speech engine. It always produces 16-bit signed
// mono PCM at kSampleRate. Implementations serialize their own access, so any
// thread may call them.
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
};

// Orders voices for the user's locale ("de_DE.UTF-8", "fr", "C", ...): the
// voice that fits the locale's language comes first (English when none fits),
// the others follow in the engine's order.
QVector<VoiceInfo> OrderVoicesForLocale(const QVector<VoiceInfo>& voices, const QString& locale);

// The locale the user's programs speak: LC_ALL, else LC_MESSAGES, else LANG.
QString UserLocaleName();

}  // namespace orv
