// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QVector>
#include <memory>

#include "speech/Pronunciations.h"
#include "speech/SpeechEngine.h"
#include "speech/VoiceList.h"

namespace orv {

class AudioOutput;
class PcmTarget;

// A place in a queued text that the sound has reached.
struct HeardMark {
    int text = 0;     // the number Voice::speak gave the text
    SpeechMark mark;  // where in that text; End once its last sound was heard
};

// How Voice::speak hands text over.
enum class SpeakMode {
    Wait,   // return when the text has been spoken
    Queue,  // queue the text and return at once
};

// Lists the installed voices and speaks with one of them.
//
// Speech runs on a thread of the voice's own, one queued text after the
// other, into the sound output or into the target set as AudioOutputStream.
// A voice whose engine's server plays the sound itself (Speech Dispatcher)
// is read aloud through that server instead, and tells what it heard.
// Synthesis runs ahead of the sound by a bounded amount, so memory does not
// grow with the length of the text. Destroying the voice stops its sound and
// discards what it still had queued.
//
// What happens to queued text is told by signals, emitted on the thread the
// voice belongs to (queued there from the threads that speak and play), so a
// receiver needs no lock. Stopped speech tells nothing more.
class Voice : public QObject {
    Q_OBJECT

public:
    // Throws Failure when there is no speech engine to speak with.
    Voice(SpeechEngine* engine, AudioOutput* audio, QObject* parent = nullptr);
    ~Voice() override;
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;

    // All installed voices; the voice that fits the user's locale comes first.
    VoiceList voices() const;

    // Voice and rate apply to text spoken after they are set.
    void setVoice(const VoiceInfo& voice) { params_.voice = voice.identifier; }
    QString voice() const { return params_.voice; }
    // 0..100; throws Failure outside that range. Speech into the sound
    // output plays at the new volume at once, the sound already queued too;
    // speech into a target, or through a server that plays it, takes it for
    // the text spoken afterwards.
    void setVolume(int volume);
    int volume() const { return params_.volume; }
    // -10..10; throws Failure outside that range.
    void setRate(int rate);
    int rate() const { return params_.rate; }
    // A factor on the volume heard from the sound output, 0..1, at once; for
    // fading out. The volume stays as set.
    void setFade(double fade);
    double fade() const { return fade_; }
    // The last text queued is played by the voice's own sound output, where
    // volume and fade are heard at once; false before any.
    bool playsLive() const { return playsLive_; }

    // How words of text spoken after it is set are said; null or an empty
    // list: as written. Every position the voice tells (heard(), progress)
    // is one in the text as given to speak().
    void setPronunciations(std::shared_ptr<const PronunciationList> list) {
        pronunciations_ = list && !list->isEmpty() ? std::move(list) : nullptr;
    }
    const std::shared_ptr<const PronunciationList>& pronunciations() const {
        return pronunciations_;
    }

    // Where later speech goes: nullptr is the default sound output. The
    // target must outlive the speech that goes into it.
    void setTarget(PcmTarget* target) { target_ = target; }
    PcmTarget* target() const { return target_; }

    // Speaks the text with the current voice, volume, rate and output.
    // Queue puts it behind what is queued and returns at once; Wait returns
    // once it has been spoken into the output. Returns the number of the
    // queued text, counted from 1. Throws Failure when there is no sound
    // output and, with Wait, when the speech failed; queued speech that
    // fails is told by failed().
    int speak(const QString& text, SpeakMode mode);
    // The text being spoken ends and the queue is dropped; returns once the
    // voice writes nothing more, so its target may go. Voice, volume, rate
    // and target stay set.
    void stop();
    // The sound stops where it is; the queue stays.
    void pause();
    // Paused speech goes on from where it stopped.
    void resume();
    // How many characters of the text now being spoken have been synthesized
    // (0 when nothing is being spoken); for showing progress.
    int charactersSynthesized() const;
    // The last failure failed() told, "" for none; once taken, it is gone.
    // Nothing throws it: failed() is the one telling.
    QString takeFailure();

    // The longest stretch of text the voice synthesizes at one time.
    static constexpr int kSegmentLength = 400;
    // How far synthesis runs ahead of the sound.
    static constexpr int kReadAheadMs = 2000;
    // Where the next segment of text starting at start ends: after a sentence
    // or clause when one ends within maxLength characters, else after a
    // space, else at maxLength, never inside a surrogate pair.
    static int segmentEnd(const QString& text, int start, int maxLength);

    class Worker;
    struct Teller;

signals:
    // Characters of the text being spoken synthesized so far.
    void progressed(int charactersSynthesized);
    // The sound output played this place of a text: the sentences and words
    // the engine knows, and the end of each text, each once its sound was
    // played, not when it was synthesized. Speech into a target hears none.
    void heard(const orv::HeardMark& mark);
    // Text number `text` is done: its last sound was played, or written into
    // its target.
    void finished(int text);
    // Queued speech failed; what was queued behind it is dropped.
    void failed(const QString& description);

private:
    double gain() const { return params_.volume / 100.0 * fade_; }

    SpeechEngine* engine_;
    AudioOutput* audio_;
    SynthesisParams params_;
    PcmTarget* target_ = nullptr;
    std::shared_ptr<const PronunciationList> pronunciations_;
    QString defaultVoice_;
    bool defaultVoiceKnown_ = false;
    int streamCount_ = 0;
    double fade_ = 1.0;
    bool playsLive_ = false;
    std::shared_ptr<Teller> teller_;
    std::unique_ptr<Worker> worker_;
};

}  // namespace orv
