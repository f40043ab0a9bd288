#pragma once

#include <QString>
#include <QVector>
#include <memory>

#include "speech/SpeechEngine.h"

namespace orv {

class AudioOutput;
class PcmTarget;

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

// Flags of SpVoice::Speak.
namespace speakflags {
inline constexpr int Default = 0;  // return when the text has been spoken
inline constexpr int Async = 1;    // queue the text and return at once
}  // namespace speakflags

// A voice object: lists the installed voices and speaks with one of them.
//
// Speech runs on a thread of the voice's own, one queued text after the
// other, into the sound output or into the target set as AudioOutputStream.
// Synthesis runs ahead of the sound by a bounded amount, so memory does not
// grow with the length of the text. Destroying the voice stops its sound and
// discards what it still had queued.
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

    // Voice, volume and rate apply to text spoken after they are set.
    void setVoice(const SpObjectToken& token) { params_.voice = token.info().identifier; }
    QString voice() const { return params_.voice; }
    // 0..100; throws Failure outside that range.
    void setVolume(int volume);
    int volume() const { return params_.volume; }
    // -10..10; throws Failure outside that range.
    void setRate(int rate);
    int rate() const { return params_.rate; }

    // Where later speech goes: nullptr is the default sound output. The
    // target must outlive the speech that goes into it.
    void setAudioOutputStream(PcmTarget* target) { target_ = target; }
    PcmTarget* audioOutputStream() const { return target_; }

    // Speaks the text with the current voice, volume, rate and output.
    // speakflags::Async queues it behind what is queued and returns at once;
    // speakflags::Default returns once it has been spoken into the output.
    // Returns the number of the queued text, counted from 1. Throws Failure
    // when there is no sound output, for unknown flags, and, with Default,
    // when the speech failed; a failure of earlier queued speech comes out of
    // the next call.
    int Speak(const QString& text, int flags);
    // The sound stops where it is; the queue stays.
    void Pause();
    // Paused speech goes on from where it stopped.
    void Resume();
    // Waits up to timeoutMs for every queued text to be synthesized, then for
    // its sound to end; true when all was spoken. A negative timeout waits as
    // long as it takes.
    bool WaitUntilDone(int timeoutMs);
    // How many characters of the text now being spoken have been synthesized
    // (0 when nothing is being spoken); for showing progress.
    int CharactersSynthesized() const;

    // The longest stretch of text the voice synthesizes at one time.
    static constexpr int kSegmentLength = 400;
    // How far synthesis runs ahead of the sound.
    static constexpr int kReadAheadMs = 2000;
    // Where the next segment of text starting at start ends: after a sentence
    // or clause when one ends within maxLength characters, else after a
    // space, else at maxLength, never inside a surrogate pair.
    static int SegmentEnd(const QString& text, int start, int maxLength);

    class Worker;

private:
    void throwPendingFailure();

    SpeechEngine* engine_;
    AudioOutput* audio_;
    SynthesisParams params_;
    PcmTarget* target_ = nullptr;
    QString defaultVoice_;
    bool defaultVoiceKnown_ = false;
    int streamCount_ = 0;
    std::unique_ptr<Worker> worker_;
};

}  // namespace orv
