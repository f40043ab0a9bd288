// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the text aloud: one button starts a reading, then pauses and
// resumes it; its caption is the reading's whole state. While the sound
// plays, the text box shows the sentence being heard, and the reading can
// move a sentence on or back. A reading takes the voice list's and the
// sliders' values when it starts.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QStatusBar>
#include <QTextCursor>

#include "core/ErrorReport.h"
#include "core/Failure.h"
#include "core/FileUtil.h"
#include "core/Locators.h"
#include "core/TextSplitter.h"
#include "gui/BookNavigator.h"
#include "gui/MainWindow.h"
#include "gui/ReadingController.h"
#include "gui/ReadingPlace.h"
#include "speech/Voice.h"

namespace orv {

namespace {

Voice& Required(const std::unique_ptr<Voice>& voice) {
    if (!voice) throw Failure(QLatin1String(errors::kObjectNotSet));
    return *voice;
}

// Nothing but white space follows the position.
bool AtEnd(const QString& text, int position) {
    for (qsizetype i = position; i < text.size(); ++i) {
        if (!text.at(i).isSpace()) return false;
    }
    return true;
}

bool CaptionIs(const QPushButton* button, const char* caption) {
    return PlainCaption(button->text()) == PlainCaption(QLatin1String(caption));
}

}  // namespace

ReadingController::ReadingController(MainWindow& window, const WindowControls& ui)
    : window_(window),
      ui_(ui),
      place_(std::make_unique<ReadingPlace>(ui.textEdit)),
      relay_(std::make_shared<HeardRelay>(
          &window, [this](int voice, const HeardMark& mark) { heard(voice, mark); })) {}

ReadingController::~ReadingController() {
    // What a voice still tells no longer reaches the window.
    relay_->close();
    voice_.reset();
}

void ReadingController::release() {
    speaking_ = false;
    voice_.reset();
}

void ReadingController::stop() {
    const bool wasSpeaking = speaking();
    speaking_ = false;
    // Releasing the voice silences its sound; marks it still tells belong
    // to a voice that no longer counts.
    voice_.reset();
    place_->newVoice();
    place_->forget();
    ui_.readButton->setText(QLatin1String(readCaption::Start));
    if (wasSpeaking) window_.showStatus(QLatin1String(readingStatus::Stopped));
}

void ReadingController::toggle() {
    Statements s(window_.dialogs(), QLatin1String(locators::toggleReading), &window_.closing_);

    const auto noDocument = [&] { window_.showStatus(QLatin1String(readingStatus::NoDocument)); };
    if (s.test(100, [&] { return ui_.pdfPathEdit->text().isEmpty(); })) return noDocument();
    if (s.test(102, [&] { return !IsNormalFile(ui_.pdfPathEdit->text()); })) return noDocument();

    if (s.test(104, [&] { return CaptionIs(ui_.readButton, readCaption::Resume); })) {
        if (s.run(106, [&] { Required(voice_).resume(); })) {
            window_.showStatus(QString::fromUtf8(readingStatus::Reading));
        }
        s.run(108, [&] { ui_.readButton->setText(QLatin1String(readCaption::Pause)); });
        return;
    }
    if (s.test(110, [&] { return CaptionIs(ui_.readButton, readCaption::Pause); })) {
        if (s.run(148, [&] { Required(voice_).pause(); })) {
            window_.showStatus(QLatin1String(readingStatus::Paused));
        }
        window_.book().keepPlace();
        s.run(150, [&] { ui_.readButton->setText(QLatin1String(readCaption::Resume)); });
        return;
    }

    s.run(114, [&] { ui_.readButton->setText(QLatin1String(readCaption::Pause)); });
    s.run(116, [&] { window_.setMousePointer(pointer::Hourglass); });
    // With text selected, only the selection is read; otherwise the text
    // from the sentence that holds the cursor on (all of it with the cursor
    // at the start, or at the end, where pasted or typed text leaves it).
    QString text;
    int start = 0;
    s.run(118, [&] {
        const QTextCursor cursor = ui_.textEdit->textCursor();
        text = ui_.textEdit->toPlainText();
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

void ReadingController::readAloud(Statements& s, int from, bool paused, const Voice* previous) {
    SynthesisParams taken;
    if (previous) taken = {previous->voice(), previous->volume(), previous->rate()};
    const int voice = place_->newVoice();
    // Releasing the previous voice stops what it was still saying.
    s.run(122, [&] {
        voice_.reset();
        voice_ = std::make_unique<Voice>(window_.platform().speech, window_.platform().audio);
        // The voice tells what the sound reaches on a thread of the sound's.
        voice_->setHeardListener(
            [relay = relay_, voice](const HeardMark& mark) { relay->post(voice, mark); });
        if (paused) voice_->pause();
    });
    if (previous) {
        s.run(126, [&] { Required(voice_).setVoice(VoiceInfo{taken.voice, {}, {}}); });
        s.run(128, [&] { Required(voice_).setVolume(taken.volume); });
        s.run(130, [&] { Required(voice_).setRate(taken.rate); });
    } else {
        if (s.test(124, [&] { return window_.voiceIndex() != -1; })) {
            s.run(126, [&] {
                if (!window_.voiceLister_) throw Failure(QLatin1String(errors::kObjectNotSet));
                Required(voice_).setVoice(window_.voiceLister_->voices().at(window_.voiceIndex()));
            });
        }
        s.run(128, [&] { Required(voice_).setVolume(ui_.volumeSlider->value()); });
        s.run(130, [&] { Required(voice_).setRate(ui_.rateSlider->value()); });
    }

    if (!paused) window_.showStatus(QString::fromUtf8(readingStatus::Reading));
    const bool queued = queue(s, voice, from, place_->textFrom(from));
    if (place_->voice() != voice) return;
    speaking_ = queued;
    if (!queued) window_.statusBar()->clearMessage();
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
            const int number = Required(voice_).speak(pieces[i], SpeakMode::Queue);
            place_->addText(number, at, i == lastWithText);
            queued = true;
        });
        at += static_cast<int>(pieces[i].size());
    }
    return queued;
}

void ReadingController::heard(int voice, const HeardMark& mark) {
    switch (place_->heard(voice, mark)) {
        case ReadingPlace::Heard::Finished:
            speaking_ = false;
            window_.showStatus(QLatin1String(readingStatus::Finished));
            window_.book().keepPlace();
            break;
        case ReadingPlace::Heard::Moved:
            window_.book().heardAt(place_->position());
            window_.book().follow(place_->position());
            break;
        case ReadingPlace::Heard::Nothing:
            break;
    }
}

bool ReadingController::underWay() const {
    return place_->active() && voice_ &&
           (CaptionIs(ui_.readButton, readCaption::Pause) ||
            CaptionIs(ui_.readButton, readCaption::Resume));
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
        place_->begin(position, ui_.textEdit->toPlainText().mid(position));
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
    // Only a reading under way moves: the caption tells whether it is
    // playing or paused.
    if (!underWay()) return;
    const bool paused = CaptionIs(ui_.readButton, readCaption::Resume);
    Statements s(window_.dialogs(), QLatin1String(locators::toggleReading), &window_.closing_);
    const std::unique_ptr<Voice> previous = std::move(voice_);
    previous->pause();  // silent at once, while the new voice starts
    place_->show(position);
    readAloud(s, position, paused, previous.get());
    // Playing, the voice itself says where the reading went; paused, the
    // status bar does, so a listener knows where Resume goes on.
    if (paused) {
        window_.showStatus(QLatin1String(readingStatus::PausedAt)
                               .arg(SentenceOpening(place_->textFrom(position), 0)));
    }
}

void ReadingController::textAppended(int at, const QString& text) {
    if (!underWay() || place_->end() != at) return;
    place_->extend(text);
    Statements s(window_.dialogs(), QLatin1String(locators::toggleReading), &window_.closing_);
    queue(s, place_->voice(), at, text);
}

void ReadingController::textChanged() {
    ui_.readButton->setText(QLatin1String(readCaption::Start));
    // The positions of the reading no longer fit the text.
    if (place_) place_->forget();
}

}  // namespace orv
