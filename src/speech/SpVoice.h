#pragma once

#include <QString>
#include <QVector>

#include "speech/SpeechEngine.h"

namespace orv {

class AudioOutput;

// One installed voice, as the voice list shows it.
class SpObjectToken {
public:
    explicit SpObjectToken(VoiceInfo info) : info_(std::move(info)) {}
    // A readable name of the voice; the locale argument is kept for callers
    // that pass one and does not change the text.
    QString GetDescription(int locale = 0) const;
    const VoiceInfo& info() const { return info_; }

private:
    VoiceInfo info_;
};

// The installed voices, zero-based, in the same order on every call.
class SpObjectTokens {
public:
    explicit SpObjectTokens(QVector<SpObjectToken> tokens) : tokens_(std::move(tokens)) {}
    int Count() const { return tokens_.size(); }
    // Throws Failure for an index outside 0..Count()-1.
    const SpObjectToken& Item(int index) const;
    auto begin() const { return tokens_.begin(); }
    auto end() const { return tokens_.end(); }

private:
    QVector<SpObjectToken> tokens_;
};

// A voice object: lists the installed voices and speaks with one of them.
class SpVoice {
public:
    // Throws Failure when there is no speech engine to speak with.
    SpVoice(SpeechEngine* engine, AudioOutput* audio);
    ~SpVoice();
    SpVoice(const SpVoice&) = delete;
    SpVoice& operator=(const SpVoice&) = delete;

    // All installed voices when both attribute strings are empty; the voice
    // that fits the user's locale comes first.
    SpObjectTokens GetVoices(const QString& requiredAttributes = {},
                             const QString& optionalAttributes = {}) const;

    void setVoice(const SpObjectToken& token) { params_.voice = token.info().identifier; }
    QString voice() const { return params_.voice; }
    // 0..100; throws Failure outside that range.
    void setVolume(int volume);
    int volume() const { return params_.volume; }
    // -10..10; throws Failure outside that range.
    void setRate(int rate);
    int rate() const { return params_.rate; }

private:
    SpeechEngine* engine_;
    AudioOutput* audio_;
    SynthesisParams params_;
};

}  // namespace orv
