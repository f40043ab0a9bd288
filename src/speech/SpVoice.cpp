/*
 * Hands the installed voices to callers as tokens and holds the volume and rate that later speech
 * uses. Item, setVolume and setRate check their argument and throw Failure instead of clamping it,
 * so a bad value never reaches the engine.
 */
#include "speech/SpVoice.h"

#include "app/Failure.h"

namespace orv {

QString SpObjectToken::GetDescription(int /*locale*/) const {
    return info_.description();
}

const SpObjectToken& SpObjectTokens::Item(int index) const {
    // Both bounds are checked because tokens_ is a QVector and operator[] does no checking of its
    // own.
    if (index < 0 || index >= tokens_.size())
        throw Failure(QLatin1String(errors::kInvalidArgument));
    return tokens_[index];
}

SpVoice::SpVoice(SpeechEngine* engine, AudioOutput* audio) : engine_(engine), audio_(audio) {
    if (!engine_) throw Failure(QStringLiteral("No speech engine is available"));
}

SpVoice::~SpVoice() = default;

SpObjectTokens SpVoice::GetVoices(const QString& requiredAttributes,
                                  const QString& optionalAttributes) const {
    // Only the call with no attribute strings is answered; any filter text throws rather than
    // being ignored.
    if (!requiredAttributes.isEmpty() || !optionalAttributes.isEmpty()) {
        // The program only ever asks for every voice.
        throw Failure(QStringLiteral("Voice attribute queries are not supported"));
    }
    QVector<SpObjectToken> tokens;
    for (const VoiceInfo& info : OrderVoicesForLocale(engine_->voices(), UserLocaleName())) {
        tokens.append(SpObjectToken(info));
    }
    return SpObjectTokens(std::move(tokens));
}

void SpVoice::setVolume(int volume) {
    if (volume < 0 || volume > 100) throw Failure(QLatin1String(errors::kInvalidArgument));
    params_.volume = volume;
}

void SpVoice::setRate(int rate) {
    if (rate < -10 || rate > 10) throw Failure(QLatin1String(errors::kInvalidArgument));
    params_.rate = rate;
}

}  // namespace orv
