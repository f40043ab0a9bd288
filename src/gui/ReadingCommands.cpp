// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the text aloud: one button starts a reading, then pauses and
// resumes it; its caption is the reading's whole state. While the sound
// plays, the text box shows the sentence being heard, and the reading can
// move a sentence on or back. The voice list and
// the sliders show and remember the user's choice; a reading or a save
// takes the values when it starts.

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
#include "gui/MainWindow.h"
#include "gui/ReadingPlace.h"
#include "speech/Voice.h"

namespace orv {

namespace {

Voice& Required(const std::unique_ptr<Voice>& voice) {
    if (!voice) throw Failure(QLatin1String(errors::kObjectNotSet));
    return *voice;
}

bool CaptionIs(const QPushButton* button, const char* caption) {
    return PlainCaption(button->text()) == PlainCaption(QLatin1String(caption));
}

}  // namespace

void MainWindow::toggleReading() {
    Statements s(dialogs(), QLatin1String(locators::toggleReading), &closing_);

    const auto noDocument = [&] { showStatus(QLatin1String(readingStatus::NoDocument)); };
    if (s.test(100, [&] { return ui_.pdfPathEdit->text().isEmpty(); })) return noDocument();
    if (s.test(102, [&] { return !IsNormalFile(ui_.pdfPathEdit->text()); })) return noDocument();

    if (s.test(104, [&] { return CaptionIs(ui_.readButton, readCaption::Resume); })) {
        if (s.run(106, [&] { Required(readingVoice).resume(); })) {
            showStatus(QString::fromUtf8(readingStatus::Reading));
        }
        s.run(108, [&] { ui_.readButton->setText(QLatin1String(readCaption::Pause)); });
        return;
    }
    if (s.test(110, [&] { return CaptionIs(ui_.readButton, readCaption::Pause); })) {
        if (s.run(148, [&] { Required(readingVoice).pause(); })) {
            showStatus(QLatin1String(readingStatus::Paused));
        }
        s.run(150, [&] { ui_.readButton->setText(QLatin1String(readCaption::Resume)); });
        return;
    }

    s.run(114, [&] { ui_.readButton->setText(QLatin1String(readCaption::Pause)); });
    s.run(116, [&] { setMousePointer(pointer::Hourglass); });
    // With text selected, only the selection is read.
    QString text;
    int start = 0;
    s.run(118, [&] {
        const QTextCursor selection = ui_.textEdit->textCursor();
        text = ui_.textEdit->toPlainText();
        if (selection.hasSelection()) {
            start = selection.selectionStart();
            text = text.mid(start, selection.selectionEnd() - start);
        }
    });
    if (s.test(120, [&] { return text.isEmpty(); })) return;
    place_->begin(start, text);
    text.clear();
    readAloud(s, start, false, nullptr);
}

void MainWindow::readAloud(Statements& s, int from, bool paused, const Voice* previous) {
    SynthesisParams taken;
    if (previous) taken = {previous->voice(), previous->volume(), previous->rate()};
    const int voice = place_->newVoice();
    // Releasing the previous voice stops what it was still saying.
    s.run(122, [&] {
        readingVoice.reset();
        readingVoice = std::make_unique<Voice>(platform().speech, platform().audio);
        // The voice tells what the sound reaches on a thread of the sound's.
        readingVoice->setHeardListener(
            [relay = heardRelay_, voice](const HeardMark& mark) { relay->post(voice, mark); });
        if (paused) readingVoice->pause();
    });
    if (previous) {
        s.run(126, [&] { Required(readingVoice).setVoice(VoiceInfo{taken.voice, {}, {}}); });
        s.run(128, [&] { Required(readingVoice).setVolume(taken.volume); });
        s.run(130, [&] { Required(readingVoice).setRate(taken.rate); });
    } else {
        if (s.test(124, [&] { return voiceIndex() != -1; })) {
            s.run(126, [&] {
                if (!voiceLister) throw Failure(QLatin1String(errors::kObjectNotSet));
                Required(readingVoice).setVoice(voiceLister->voices().at(voiceIndex()));
            });
        }
        s.run(128, [&] { Required(readingVoice).setVolume(ui_.volumeSlider->value()); });
        s.run(130, [&] { Required(readingVoice).setRate(ui_.rateSlider->value()); });
    }

    QStringList pieces;
    s.run(132, [&] { pieces = SplitText(place_->textFrom(from), kPieceSize); });
    qsizetype lastWithText = pieces.size() - 1;
    while (lastWithText > 0 && pieces[lastWithText].isEmpty()) --lastWithText;
    if (!paused) showStatus(QString::fromUtf8(readingStatus::Reading));
    bool queued = false;
    int at = from;
    // Queuing a piece returns at once: the pieces go to the voice one after
    // the other, with nothing run between them.
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (place_->voice() != voice) break;
        s.run(144, [&] {
            const int number = Required(readingVoice).speak(pieces[i], SpeakMode::Queue);
            place_->addText(number, at, i == lastWithText);
            queued = true;
        });
        at += static_cast<int>(pieces[i].size());
    }
    if (!queued && place_->voice() == voice) statusBar()->clearMessage();
}

void MainWindow::heard(int voice, const HeardMark& mark) {
    if (place_->heard(voice, mark) == ReadingPlace::Heard::Finished) {
        showStatus(QLatin1String(readingStatus::Finished));
    }
}

void MainWindow::nextSentence() {
    const int next = place_->nextSentence();
    if (next >= 0) moveReadingTo(next);
}

void MainWindow::previousSentence() {
    const int previous = place_->previousSentence();
    if (previous >= 0) moveReadingTo(previous);
}

void MainWindow::moveReadingTo(int position) {
    // Only a reading under way moves: the caption tells whether it is
    // playing or paused, and a save has the voice to itself.
    const bool paused = CaptionIs(ui_.readButton, readCaption::Resume);
    if (saving_ || !place_->active() || !readingVoice ||
        !(paused || CaptionIs(ui_.readButton, readCaption::Pause))) {
        return;
    }
    Statements s(dialogs(), QLatin1String(locators::toggleReading), &closing_);
    const std::unique_ptr<Voice> previous = std::move(readingVoice);
    previous->pause();  // silent at once, while the new voice starts
    place_->show(position);
    readAloud(s, position, paused, previous.get());
    // Playing, the voice itself says where the reading went; paused, the
    // status bar does, so a listener knows where Resume goes on.
    if (paused) {
        const int next = place_->nextSentence();
        QString sentence = place_->textFrom(position);
        if (next > position) sentence.truncate(next - position);
        sentence = sentence.simplified();
        constexpr int kLongest = 80;
        if (sentence.size() > kLongest) {
            const int cut = sentence.lastIndexOf(QLatin1Char(' '), kLongest);
            sentence = sentence.left(cut > 0 ? cut : kLongest) + QChar(0x2026);
        }
        showStatus(QLatin1String(readingStatus::PausedAt).arg(sentence));
    }
}

void MainWindow::textChanged() {
    ui_.readButton->setText(QLatin1String(readCaption::Start));
    // The positions of the reading no longer fit the text.
    if (place_) place_->forget();
}

void MainWindow::voiceChosen() {
    RunUnreportedHandler(dialogs(), locators::voiceChosen, [&] {
        settings().write(QLatin1String(keys::VoiceIndex), QString::number(voiceIndex()));
        settings().write(QLatin1String(keys::VoiceId), ui_.voiceList->currentData().toString());
    });
    // Screen readers do not say a closed list's new choice by themselves.
    if (ui_.voiceList->hasFocus())
        showStatus(QStringLiteral("Voice: %1").arg(ui_.voiceList->currentText()));
}

void MainWindow::volumeChanged() {
    RunUnreportedHandler(dialogs(), locators::volumeChanged, [&] {
        ui_.volumeLabel->setText(QStringLiteral("Volume Level = ") +
                                 QString::number(ui_.volumeSlider->value()));
        settings().write(QLatin1String(keys::Volume), QString::number(ui_.volumeSlider->value()));
    });
}

void MainWindow::rateChanged() {
    RunUnreportedHandler(dialogs(), locators::rateChanged, [&] {
        ui_.rateLabel->setText(QStringLiteral("Speech Rate = ") +
                               QString::number(ui_.rateSlider->value()));
        settings().write(QLatin1String(keys::Rate), QString::number(ui_.rateSlider->value()));
    });
}

}  // namespace orv
