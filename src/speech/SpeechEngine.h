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

// The process-wide text-to-speech engine. It always produces 16-bit signed
// mono PCM at kSampleRate. Implementations serialize their own access, so any
// thread may call them.
class SpeechEngine {
public:
    static constexpr int kSampleRate = 22050;

    // Receives each chunk of samples as it is synthesized; returns false to
    // stop the synthesis at once.
    using PcmSink = std::function<bool(const qint16* samples, int count)>;

    virtual ~SpeechEngine() = default;
    // The installed voices in the engine's own order, the same on every call.
    virtual QVector<VoiceInfo> voices() = 0;
    // Speaks the text into the sink and returns when it is done or stopped.
    // Throws Failure when the engine cannot speak it.
    virtual void synthesize(const QString& text, const SynthesisParams& params,
                            const PcmSink& sink) = 0;
};

// Orders voices for the user's locale ("de_DE.UTF-8", "fr", "C", ...): the
// voice that fits the locale's language comes first (English when none fits),
// the others follow in the engine's order.
QVector<VoiceInfo> OrderVoicesForLocale(const QVector<VoiceInfo>& voices, const QString& locale);

// The locale the user's programs speak: LC_ALL, else LC_MESSAGES, else LANG.
QString UserLocaleName();

}  // namespace orv
