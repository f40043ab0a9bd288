// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the text aloud: one button starts a reading, then pauses and
// resumes it, as the reading's session stands. While the sound plays, the
// text box shows the sentence being heard, and the reading can move a
// sentence on or back. A reading takes the voice list's and the sliders'
// values when it starts; another voice or rate chosen during it, or a
// changed pronunciation list, takes over at the next sentence, and the
// volume is heard at once.

#include "gui/ReadingController.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTextCursor>
#include <algorithm>
#include <utility>

#include "core/ErrorReport.h"
#include "core/Failure.h"
#include "core/FileUtil.h"
#include "core/Locators.h"
#include "core/Platform.h"
#include "core/TextSplitter.h"
#include "gui/BookModel.h"
#include "gui/MousePointer.h"
#include "gui/ReadingPlace.h"
#include "gui/ReadingTexts.h"
#include "gui/WindowHost.h"
#include "speech/Pronunciations.h"
#include "speech/Voice.h"
#include "speech/VoiceTexts.h"

namespace orv {

namespace {

Voice& Required(const std::unique_ptr<Voice>& voice) {
    if (!voice) throw Failure(errors::ErrorText(errors::kObjectNotSet));
    return *voice;
}

// Nothing but white space follows the position.
bool AtEnd(const QString& text, int position) {
    for (qsizetype i = position; i < text.size(); ++i) {
        if (!text.at(i).isSpace()) return false;
    }
    return true;
}

}  // namespace

ReadingController::ReadingController(WindowHost& host, BookModel& book,
                                     const ReadingControls& controls,
                                     std::function<Voice*()> voiceLister, QObject* parent)
    : QObject(parent),
      host_(host),
      book_(book),
      controls_(controls),
      voiceLister_(std::move(voiceLister)),
      place_(std::make_unique<ReadingPlace>(controls.textBox)) {
    connect(&session_, &ReadingSession::told, this,
            [this](const QString& status) { host_.showStatus(status); });
    connect(&book, &BookModel::textReplaced, this, &ReadingController::textChanged);
    connect(&book, &BookModel::edited, this, &ReadingController::textChanged);
    connect(&book, &BookModel::textAppended, this, &ReadingController::textAppended);
}

// What a voice still tells goes with it.
ReadingController::~ReadingController() {
    voice_.reset();
}

void ReadingController::release() {
    session_.setSpeaking(false);
    voice_.reset();
}

void ReadingController::stop() {
    const bool wasSpeaking = speaking();
    session_.setSpeaking(wasSpeaking);
    // Releasing the voice silences its sound; marks it still tells belong
    // to a voice that no longer counts.
    voice_.reset();
    place_->newVoice();
    place_->forget();
    session_.stop();
}

void ReadingController::toggle() {
    using State = ReadingSession::State;
    Statements s(host_.dialogs(), QLatin1String(locators::toggleReading), host_.closing());

    const auto noDocument = [&] {
        host_.showStatus(QCoreApplication::translate("Orvalen", readingStatus::NoDocument));
    };
    if (s.test(100, [&] { return controls_.pathEdit->text().isEmpty(); })) return noDocument();
    if (s.test(102, [&] { return !IsNormalFile(controls_.pathEdit->text()); })) {
        return noDocument();
    }

    if (s.test(104, [&] { return session_.state() == State::Paused; })) {
        const bool resumed = s.run(106, [&] {
            Required(voice_).resume();
            sayFailure();
        });
        s.run(108, [&] { session_.resume(resumed); });
        return;
    }
    if (s.test(110, [&] { return session_.offersPause(); })) return pause(s);

    s.run(114, [&] { session_.start(); });
    s.run(116, [&] { host_.setMousePointer(pointer::Hourglass); });
    // With text selected, only the selection is read; otherwise the text
    // from the sentence that holds the cursor on (all of it with the cursor
    // at the start, or at the end, where pasted or typed text leaves it).
    QString text;
    int start = 0;
    s.run(118, [&] {
        const QTextCursor cursor = controls_.textBox->textCursor();
        text = book_.text();
        if (cursor.hasSelection()) {
            start = cursor.selectionStart();
            text = text.mid(start, cursor.selectionEnd() - start);
        } else if (cursor.position() > 0 && !AtEnd(text, cursor.position())) {
            start = Sentences(text).around(cursor.position()).start;
            text = text.mid(start);
        }
    });
    if (s.test(120, [&] { return text.isEmpty(); })) return;
    place_->begin(start, text);
    text.clear();
    readAloud(s, start, false, nullptr);
}

void ReadingController::pause() {
    if (!session_.offersPause()) return;
    Statements s(host_.dialogs(), QLatin1String(locators::toggleReading), host_.closing());
    pause(s);
}

void ReadingController::pause(Statements& s) {
    const bool paused = s.run(148, [&] {
        Required(voice_).pause();
        sayFailure();
    });
    s.run(150, [&] { session_.pause(paused); });
    emit rested();
}

void ReadingController::setUpVoice(Statements& s, const Voice* previous, bool listVoice) {
    // The sliders' values are heard during a reading too: a voice taking
    // over takes them, not those of the voice before.
    const int index = controls_.voiceList->currentIndex();
    if (previous && !listVoice) {
        const QString taken = previous->voice();
        s.run(126, [&] { Required(voice_).setVoice(VoiceInfo{taken, {}, {}}); });
    } else if (s.test(124, [&] { return index != -1; })) {
        takeListVoice(s, index);
    }
    s.run(128, [&] {
        Required(voice_).setVolume(controls_.volumeSlider->value());
        voice_->setFade(fade_);
    });
    s.run(130, [&] { Required(voice_).setRate(controls_.rateSlider->value()); });
}

void ReadingController::takeListVoice(Statements& s, int index) {
    s.run(126, [&] {
        Voice* lister = voiceLister_();
        if (!lister) throw Failure(errors::ErrorText(errors::kObjectNotSet));
        Required(voice_).setVoice(lister->voices().at(index));
    });
}

void ReadingController::readAloud(Statements& s, int from, bool paused, const Voice* previous,
                                  bool listVoice, bool sayReading) {
    const int voice = place_->newVoice();
    // A voice taken from the list has nothing left to take up.
    if (!previous || listVoice) voicePending_ = false;
    ratePending_ = false;
    volumePending_ = false;
    pronunciationsPending_ = false;
    // Releasing the previous voice stops what it was still saying.
    s.run(122, [&] {
        voice_.reset();
        failure_.clear();
        voice_ = std::make_unique<Voice>(host_.platform().speech, host_.platform().audio);
        voice_->setPronunciations(pronunciations_);
        // Told on this thread, and no more once the voice goes.
        connect(voice_.get(), &Voice::heard, this,
                [this, voice](const HeardMark& mark) { heard(voice, mark); });
        connect(voice_.get(), &Voice::failed, this, [this](const QString& description) {
            failure_ = description;
            host_.showStatus(QCoreApplication::translate("Orvalen", readingStatus::SpeechFailed)
                                 .arg(description));
        });
        if (paused) voice_->pause();
    });
    setUpVoice(s, previous, listVoice);
    emit readingFrom(from);

    // A new voice taking over says so itself.
    if (!paused && !listVoice && sayReading) session_.play();
    const bool queued = queue(s, voice, from, place_->textFrom(from));
    if (place_->voice() != voice) return;
    session_.setSpeaking(queued);
    if (!queued) host_.clearStatus();
}

bool ReadingController::queue(Statements& s, int voice, int at, const QString& text) {
    QStringList pieces;
    s.run(132, [&] { pieces = SplitText(text, kPieceSize); });
    // The split may end with an empty piece: the end is the one before.
    qsizetype lastWithText = pieces.size() - 1;
    while (lastWithText > 0 && pieces[lastWithText].isEmpty()) --lastWithText;
    bool queued = false;
    // Queuing a piece returns at once: the pieces go to the voice one after
    // the other, with nothing run between them.
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (place_->voice() != voice) break;
        s.run(144, [&] {
            sayFailure();
            const int number = Required(voice_).speak(pieces[i], SpeakMode::Queue);
            place_->addText(number, at, i == lastWithText);
            queued = true;
        });
        at += static_cast<int>(pieces[i].size());
    }
    return queued;
}

void ReadingController::sayFailure() {
    if (!failure_.isEmpty()) throw Failure(std::exchange(failure_, QString()));
}

void ReadingController::heard(int voice, const HeardMark& mark) {
    switch (place_->heard(voice, mark)) {
        case ReadingPlace::Heard::Finished:
            session_.end();
            emit rested();
            break;
        case ReadingPlace::Heard::Moved:
            emit heardAt(place_->position());
            if ((voicePending_ || ratePending_ || volumePending_ || pronunciationsPending_) &&
                mark.mark.kind == SpeechMark::Kind::Sentence) {
                // The sentence just begun starts again with the new voice, rate
                // or list; the old voice goes silent at once.
                const bool newVoice = std::exchange(voicePending_, false);
                Statements s(host_.dialogs(), QLatin1String(locators::toggleReading),
                             host_.closing());
                const std::unique_ptr<Voice> previous = std::move(voice_);
                previous->pause();
                readAloud(s, place_->position(), false, previous.get(), newVoice, false);
                if (newVoice) sayVoice();
            }
            break;
        case ReadingPlace::Heard::Nothing:
            break;
    }
}

QString ReadingController::listVoice() const {
    const int index = controls_.voiceList->currentIndex();
    Voice* lister = voiceLister_();
    if (index < 0 || !lister) return {};
    const VoiceList voices = lister->voices();
    return index < voices.count() ? voices.at(index).identifier : QString();
}

bool ReadingController::voiceChanged() {
    voicePending_ = false;
    if (!takesOver()) return false;
    const QString chosen = listVoice();
    // No voice chosen speaks with the list's first.
    voicePending_ = chosen.isEmpty() || chosen != voice_->voice();
    return voicePending_;
}

// A reading under way, playing or paused, that a voice can take up.
bool ReadingController::takesOver() const {
    using State = ReadingSession::State;
    const State state = session_.state();
    return underWay() && (state == State::Playing || state == State::Paused);
}

void ReadingController::volumeChanged() {
    if (!voice_) return;
    if (voice_->playsLive()) {
        voice_->setVolume(controls_.volumeSlider->value());
    } else if (takesOver()) {
        // The server plays what it was given at the volume it was given.
        volumePending_ = true;
    }
}

bool ReadingController::rateChanged() {
    ratePending_ = takesOver() && controls_.rateSlider->value() != voice_->rate();
    return ratePending_;
}

void ReadingController::setFade(double fade) {
    fade_ = std::clamp(fade, 0.0, 1.0);
    if (voice_) voice_->setFade(fade_);
}

bool ReadingController::setPronunciations(std::shared_ptr<const PronunciationList> list) {
    pronunciations_ = std::move(list);
    pronunciationsPending_ = takesOver();
    return pronunciationsPending_;
}

std::unique_ptr<Voice> ReadingController::controlsVoice() const {
    auto voice = std::make_unique<Voice>(host_.platform().speech, host_.platform().audio);
    const int index = controls_.voiceList->currentIndex();
    if (index != -1) {
        Voice* lister = voiceLister_();
        if (!lister) throw Failure(errors::ErrorText(errors::kObjectNotSet));
        voice->setVoice(lister->voices().at(index));
    }
    voice->setVolume(controls_.volumeSlider->value());
    voice->setRate(controls_.rateSlider->value());
    return voice;
}

bool ReadingController::underWay() const {
    return place_->active() && voice_ && session_.state() != ReadingSession::State::Idle;
}

int ReadingController::position() const {
    return place_->position();
}

bool ReadingController::jumpTo(int position) {
    if (!underWay()) return false;
    // A place outside the stretch being read (a selection, or the text
    // before the sentence the reading began at): the reading goes on from
    // there to the end of the text.
    if (position < place_->start() || position >= place_->end()) {
        place_->begin(position, book_.text().mid(position));
    }
    moveTo(position);
    return true;
}

void ReadingController::nextSentence() {
    const int next = place_->nextSentence();
    if (next >= 0) moveTo(next);
}

void ReadingController::previousSentence() {
    const int previous = place_->previousSentence();
    if (previous >= 0) moveTo(previous);
}

void ReadingController::moveTo(int position) {
    // Only a reading under way moves, playing or paused as it was.
    if (!underWay()) return;
    const bool paused = session_.state() == ReadingSession::State::Paused;
    Statements s(host_.dialogs(), QLatin1String(locators::toggleReading), host_.closing());
    const std::unique_ptr<Voice> previous = std::move(voice_);
    previous->pause();  // silent at once, while the new voice starts
    place_->show(position);
    // Another voice chosen meanwhile starts with the sentence moved to.
    const bool takeListVoice = voicePending_;
    readAloud(s, position, paused, previous.get(), takeListVoice);
    // Playing, the voice itself says where the reading went; paused, the
    // status bar does, so a listener knows where Resume goes on.
    if (paused) {
        host_.showStatus(QCoreApplication::translate("Orvalen", readingStatus::PausedAt)
                             .arg(SentenceOpening(place_->textFrom(position), 0)));
    } else if (takeListVoice) {
        sayVoice();
    }
}

void ReadingController::sayVoice() {
    // Said when it was chosen; the status bar keeps it.
    host_.showStatus(QCoreApplication::translate("Orvalen", voiceText::Chosen)
                         .arg(controls_.voiceList->currentText()),
                     WindowHost::Announce::No);
}

void ReadingController::textAppended(qsizetype at, const QString& text) {
    if (!underWay() || place_->end() != at) return;
    place_->extend(text);
    Statements s(host_.dialogs(), QLatin1String(locators::toggleReading), host_.closing());
    queue(s, place_->voice(), static_cast<int>(at), text);
}

void ReadingController::textChanged() {
    session_.leave();
    // The positions of the reading no longer fit the text.
    place_->forget();
}

}  // namespace orv
