#include "support/FakeSpeech.h"

namespace orv::test {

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
                                  const PcmSink& sink) {
    if (beforeSynthesis) beforeSynthesis();
    spoken.append(text);
    spokenWith.append(params);
    const qint16 amplitude = static_cast<qint16>(100 * params.volume);
    QVector<qint16> chunk(samplesPerChar);
    for (QChar c : text) {
        for (int i = 0; i < samplesPerChar; ++i) {
            chunk[i] =
                c.isSpace() ? 0 : static_cast<qint16>(((i / 8) % 2) ? amplitude : -amplitude);
        }
        if (!sink(chunk.constData(), chunk.size())) return;
    }
}

Platform TempPlatform::platform() {
    Platform p = TempProgram::platform();
    p.speech = &speech;
    return p;
}

}  // namespace orv::test
