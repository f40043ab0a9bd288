// SPDX-License-Identifier: GPL-3.0-or-later
#include "speech/Voice.h"

#include <QCoreApplication>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "core/Failure.h"
#include "core/TextSplitter.h"
#include "speech/AudioOutput.h"

namespace orv {

const VoiceInfo& VoiceList::at(int index) const {
    if (index < 0 || index >= voices_.size())
        throw Failure(errors::ErrorText(errors::kInvalidArgument));
    return voices_[index];
}

int VoiceList::indexOf(const QString& identifier) const {
    for (int i = 0; i < voices_.size(); ++i) {
        if (voices_[i].identifier == identifier) return i;
    }
    return -1;
}

namespace {

// Text for a file target is taken in larger steps: nothing waits for its
// sound. Still short ones (about 60 ms of synthesis): a reading that starts
// meanwhile waits for the engine only until the segment is done.
constexpr int kTargetSegmentLength = 1500;

bool IsMark(QChar c) {
    const QChar::Category category = c.category();
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
           category == QChar::Mark_Enclosing;
}

}  // namespace

// Carries what the threads that speak and play tell to the voice's own
// thread. A sound stream may outlive the voice and play on: once the voice
// goes, nothing more is carried.
struct Voice::Teller {
    explicit Teller(Voice* v) : voice(v) {}
    template <typename Tell>
    void tell(Tell tell) {
        std::lock_guard<std::mutex> lock(mutex);
        if (voice)
            QMetaObject::invokeMethod(
                voice, [v = voice, tell] { tell(*v); }, Qt::QueuedConnection);
    }
    void forget() {
        std::lock_guard<std::mutex> lock(mutex);
        voice = nullptr;
    }
    std::mutex mutex;
    Voice* voice;
};

// The thread that speaks a voice's queue, and the sound stream it speaks into.
class Voice::Worker {
public:
    struct Done {
        bool finished = false;
        QString error;
    };
    struct Item {
        QString text;
        SynthesisParams params;
        PcmTarget* target = nullptr;         // set: speech goes here
        std::shared_ptr<AudioStream> sound;  // else: speech goes here
        std::unique_ptr<AloudSpeech> aloud;  // else: the engine's server says it
        std::shared_ptr<Done> done;          // set for a text spoken synchronously
        std::shared_ptr<const PronunciationList> pronunciations;  // null: as written
        int number = 0;
    };

    Worker(SpeechEngine* engine, std::shared_ptr<Teller> teller)
        : engine_(engine), teller_(std::move(teller)), thread_([this] { run(); }) {}

    ~Worker() {
        std::shared_ptr<AudioStream> sound;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            cancelled_ = true;
            discardQueue(QString());
            sound = sound_;
            if (aloud_) aloud_->cancel();
            changed_.notify_all();
        }
        // Stopping the stream wakes a worker that waits for the sound.
        if (sound) sound->stop();
        thread_.join();
    }

    // The stream of the voice's sound, opened when first needed and opened
    // again after the device failed.
    std::shared_ptr<AudioStream> sound(AudioOutput* audio) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (sound_ && !sound_->failed()) return sound_;
        if (sound_) sound_->stop();
        sound_.reset();
        if (!audio) throw Failure(QCoreApplication::translate("Orvalen", kNoSoundDevice));
        std::shared_ptr<AudioStream> fresh = audio->open();
        fresh->setGain(gain_);
        if (paused_) fresh->pause();
        sound_ = fresh;
        return sound_;
    }

    void setGain(double gain) {
        std::shared_ptr<AudioStream> sound;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            gain_ = gain;
            sound = sound_;
        }
        if (sound) sound->setGain(gain);
    }

    void enqueue(Item item) {
        std::lock_guard<std::mutex> lock(mutex_);
        items_.push_back(std::move(item));
        changed_.notify_all();
    }

    // Waits until the item was spoken; throws its failure.
    void waitFor(const std::shared_ptr<Done>& done) {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [&] { return done->finished; });
        if (!done->error.isEmpty()) throw Failure(done->error);
    }

    void setPaused(bool paused) {
        std::shared_ptr<AudioStream> sound;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            paused_ = paused;
            sound = sound_;
            // Pausing a speech never blocks, and it lives while it is set.
            if (aloud_) paused ? aloud_->pause() : aloud_->resume();
            changed_.notify_all();
        }
        if (sound) paused ? sound->pause() : sound->resume();
    }

    // Ends the text being spoken and drops the queue; returns once nothing
    // is spoken any more, so no target is written to afterwards.
    void stop() {
        std::unique_lock<std::mutex> lock(mutex_);
        ++stops_;
        interrupted_ = true;
        discardQueue(QString());
        if (aloud_) aloud_->cancel();
        changed_.notify_all();
        changed_.wait(lock, [&] { return !busy_; });
        if (--stops_ == 0) interrupted_ = false;
    }

    QString takeFailure() {
        std::lock_guard<std::mutex> lock(mutex_);
        QString failure;
        failure.swap(failure_);
        return failure;
    }

private:
    void run() {
        for (;;) {
            Item item;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                changed_.wait(lock, [&] { return cancelled_ || !items_.empty(); });
                if (cancelled_) return;
                item = std::move(items_.front());
                items_.pop_front();
                busy_ = true;
                position_ = 0;
            }
            QString error;
            try {
                speak(item);
            } catch (const Failure& failure) {
                error = failure.description();
            } catch (const std::exception& e) {
                error = QString::fromUtf8(e.what());
            }
            std::lock_guard<std::mutex> lock(mutex_);
            busy_ = false;
            const bool whole = !cancelled_ && !interrupted_;
            // Speech into the sound output is done once it was heard.
            if (error.isEmpty() && whole && !item.sound)
                teller_->tell([n = item.number](Voice& v) { emit v.finished(n); });
            if (!error.isEmpty() && whole) {
                if (item.done) {
                    item.done->error = error;
                } else {
                    failure_ = error;
                    teller_->tell([error](Voice& v) { emit v.failed(error); });
                }
                // What was queued behind a failed text would fail the same way.
                discardQueue(error);
            }
            if (item.done) item.done->finished = true;
            changed_.notify_all();
        }
    }

    // The text as the engine is to say it. The list is applied to the whole
    // text before it is cut, so a phrase across a cut is still found.
    static SpokenText Spoken(const Item& item) {
        return item.pronunciations ? item.pronunciations->apply(item.text) : SpokenText(item.text);
    }

    // A mark of the engine's, in the spoken text, as a place of the text given.
    static SpeechMark InSource(const SpokenText& spoken, SpeechMark mark) {
        if (spoken.changes().isEmpty()) return mark;
        const int position = spoken.sourcePosition(mark.position);
        if (mark.length > 0)
            mark.length = std::max(0, spoken.sourceEnd(mark.position + mark.length) - position);
        mark.position = position;
        return mark;
    }

    void speak(const Item& item) {
        if (item.aloud) {
            speakAloud(item);
            return;
        }
        PcmTarget* out = item.target ? item.target : item.sound.get();
        if (!out) return;
        const SpokenText spoken = Spoken(item);
        const QString& text = spoken.text();
        const int segmentLength = item.target ? kTargetSegmentLength : kSegmentLength;
        const auto sink = [&](const qint16* samples, int count) {
            if (cancelled_.load() || interrupted_.load()) return false;
            out->writePcm(samples, count);
            return true;
        };
        const int length = text.size();
        const bool tellHeard = bool(item.sound);
        int position = 0;
        while (position < length) {
            {
                std::unique_lock<std::mutex> lock(mutex_);
                changed_.wait(lock, [&] { return cancelled_ || interrupted_ || !paused_; });
                if (cancelled_ || interrupted_) return;
            }
            // Synthesis stays a bounded stretch ahead of the sound.
            if (item.sound) item.sound->waitForRoom(kReadAheadMs);
            if (cancelled_.load() || interrupted_.load()) return;
            const int end = segmentEnd(text, position, segmentLength);
            SpeechEngine::MarkSink marks;
            if (tellHeard) {
                // The engine counts samples and characters from the start of
                // the segment; the stream counts from its own start.
                const qint64 base = item.sound->samplesWritten();
                marks = [this, &item, &spoken, base, start = position](const SpeechMark& mark) {
                    SpeechMark placed = mark;
                    placed.position += start;
                    tellWhenPlayed(item, base + mark.sample,
                                   HeardMark{item.number, InSource(spoken, placed)});
                };
            }
            // What the list left of a stretch may be white space alone:
            // nothing for an engine to say, and some never answer it.
            const QString segment = text.mid(position, end - position);
            if (spoken.changes().isEmpty() || !segment.trimmed().isEmpty())
                engine_->synthesize(segment, item.params, sink, marks);
            position = end;
            const int done = end == length ? int(item.text.size()) : spoken.sourceEnd(end);
            position_ = done;
            teller_->tell([done](Voice& v) { emit v.progressed(done); });
        }
        if (tellHeard && !cancelled_.load() && !interrupted_.load()) {
            HeardMark heard{item.number, SpeechMark{}};
            heard.mark.kind = SpeechMark::Kind::End;
            heard.mark.position = int(item.text.size());
            tellWhenPlayed(item, item.sound->samplesWritten(), heard);
        }
        if (item.sound && item.done) item.sound->drain();
    }

    // The whole text goes to the speech at once: it hands the server a few
    // sentences at a time itself, one straight after the other, and tells
    // each sentence as it is heard.
    void speakAloud(const Item& item) {
        AloudSpeech& aloud = *item.aloud;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (cancelled_ || interrupted_) return;
            if (paused_) aloud.pause();
            aloud_ = &aloud;
        }
        struct Unset {
            Worker* worker;
            ~Unset() {
                std::lock_guard<std::mutex> lock(worker->mutex_);
                worker->aloud_ = nullptr;
            }
        } unset{this};
        const SpokenText spoken = Spoken(item);
        const auto heard = [this, &item, &spoken](const SpeechMark& mark) {
            if (cancelled_.load() || interrupted_.load()) return;
            const HeardMark told{item.number, InSource(spoken, mark)};
            position_ = told.mark.position;
            teller_->tell([told](Voice& v) { emit v.heard(told); });
        };
        if (spoken.changes().isEmpty() || !spoken.text().trimmed().isEmpty())
            aloud.speak(spoken.text(), item.params, heard);
        if (cancelled_.load() || interrupted_.load()) return;
        const int length = item.text.size();
        position_ = length;
        HeardMark end{item.number, SpeechMark{}};
        end.mark.kind = SpeechMark::Kind::End;
        end.mark.position = length;
        teller_->tell([end, length](Voice& v) {
            emit v.progressed(length);
            emit v.heard(end);
        });
    }

    void tellWhenPlayed(const Item& item, qint64 sample, const HeardMark& heard) {
        item.sound->notifyWhenPlayed(sample, [teller = teller_, heard] {
            teller->tell([heard](Voice& v) {
                emit v.heard(heard);
                if (heard.mark.kind == SpeechMark::Kind::End) emit v.finished(heard.text);
            });
        });
    }

    // The caller holds the lock.
    void discardQueue(const QString& error) {
        for (Item& item : items_) {
            if (item.done) {
                item.done->error = error.isEmpty() ? QCoreApplication::translate(
                                                         "Orvalen", "The speech was cancelled")
                                                   : error;
                item.done->finished = true;
            }
        }
        items_.clear();
    }

    SpeechEngine* engine_;
    std::shared_ptr<Teller> teller_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Item> items_;
    bool busy_ = false;
    bool paused_ = false;
    double gain_ = 1.0;  // of the sound stream, now and once opened again
    std::atomic<bool> cancelled_{false};
    std::atomic<bool> interrupted_{false};  // stop() waits for the speech to end
    int stops_ = 0;

public:
    // How much of the text being spoken has been synthesized, in characters.
    std::atomic<int> position_{0};

private:
    QString failure_;
    std::shared_ptr<AudioStream> sound_;
    AloudSpeech* aloud_ = nullptr;  // the speech under way, if the server says it
    std::thread thread_;            // last: starts once everything above exists
};

Voice::Voice(SpeechEngine* engine, AudioOutput* audio, QObject* parent)
    : QObject(parent), engine_(engine), audio_(audio) {
    if (!engine_)
        throw Failure(QCoreApplication::translate("Orvalen", "No speech engine is available"));
    teller_ = std::make_shared<Teller>(this);
    worker_ = std::make_unique<Worker>(engine_, teller_);
}

Voice::~Voice() {
    teller_->forget();
    worker_.reset();
}

VoiceList Voice::voices() const {
    return VoiceList(OrderVoicesForLocale(engine_->voices(), UserLocaleName()));
}

void Voice::setVolume(int volume) {
    if (volume < 0 || volume > 100) throw Failure(errors::ErrorText(errors::kInvalidArgument));
    params_.volume = volume;
    worker_->setGain(gain());
}

void Voice::setFade(double fade) {
    fade_ = std::clamp(fade, 0.0, 1.0);
    worker_->setGain(gain());
}

void Voice::setRate(int rate) {
    if (rate < -10 || rate > 10) throw Failure(errors::ErrorText(errors::kInvalidArgument));
    params_.rate = rate;
}

int Voice::speak(const QString& text, SpeakMode mode) {
    Worker::Item item;
    item.text = text;
    item.params = params_;
    item.pronunciations = pronunciations_;
    if (item.params.voice.isEmpty()) {
        // A fresh voice object speaks with the voice that fits the user's
        // locale, the first of the list.
        if (!defaultVoiceKnown_) {
            const VoiceList list = voices();
            if (list.count() > 0) defaultVoice_ = list.at(0).identifier;
            defaultVoiceKnown_ = true;
        }
        item.params.voice = defaultVoice_;
    }
    if (target_) {
        item.target = target_;
    } else if (!text.isEmpty()) {
        // A voice whose server plays it needs no sound stream of ours.
        item.aloud = engine_->speakAloud(item.params.voice);
        if (!item.aloud) item.sound = worker_->sound(audio_);
    }
    // Speech into the sound output is synthesized at full volume: the
    // stream's gain makes it as loud as the volume says, as the engine would
    // have, and a change of volume is heard at once.
    if (item.sound) item.params.volume = 100;
    playsLive_ = bool(item.sound);
    const int number = ++streamCount_;
    item.number = number;
    if (mode == SpeakMode::Queue) {
        worker_->enqueue(std::move(item));
    } else {
        auto done = std::make_shared<Worker::Done>();
        item.done = done;
        worker_->enqueue(std::move(item));
        worker_->waitFor(done);
    }
    return number;
}

void Voice::stop() {
    worker_->stop();
}

void Voice::pause() {
    worker_->setPaused(true);
}

void Voice::resume() {
    worker_->setPaused(false);
}

int Voice::charactersSynthesized() const {
    return worker_->position_.load();
}

QString Voice::takeFailure() {
    return worker_->takeFailure();
}

int Voice::segmentEnd(const QString& text, int start, int maxLength) {
    const int length = text.size();
    if (length - start <= maxLength) return length;
    const int limit = start + maxLength;
    int clause = -1;
    int space = -1;
    // A cut at p ends the segment before text[p]; look for one after a
    // sentence, then after a clause, then after any space, in the last three
    // quarters of the stretch.
    for (int p = limit; p > start + maxLength / 4; --p) {
        const QChar before = text.at(p - 1);
        if (!before.isSpace()) continue;
        if (space < 0) space = p;
        const QChar mark = p - 2 >= start ? text.at(p - 2) : QChar();
        if (SentenceEndsBefore(QStringView(text).mid(start), p - start)) return p;
        if (clause < 0 && (mark == u',' || mark == u';' || mark == u':' || before == u'\n')) {
            clause = p;
        }
    }
    if (clause > 0) return clause;
    if (space > 0) return space;
    int p = limit;
    while (p > start + 1 && (text.at(p).isLowSurrogate() || IsMark(text.at(p)))) --p;
    return p;
}

}  // namespace orv
