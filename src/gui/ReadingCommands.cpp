// Reading the text aloud: one button starts a reading, then pauses and
// resumes it; its caption is the reading's whole state. The voice list and
// the sliders show and remember the user's choice; a reading or a save
// takes the values when it starts.

#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>

#include "core/ErrorReport.h"
#include "core/Failure.h"
#include "core/Locators.h"
#include "core/TextSplitter.h"
#include "gui/MainWindow.h"
#include "speech/Voice.h"

namespace orv {

namespace {

const QString kStartReading = QStringLiteral("Start Reading");
const QString kPause = QStringLiteral("Pause");
const QString kResume = QStringLiteral("Resume");

// A directory lookup for a normal file: folders and hidden files do not count.
bool NormalFileExists(const QString& path) {
    if (path.isEmpty()) return false;
    const QFileInfo info(path);
    return info.isFile() && !info.isHidden();
}

Voice& Required(const std::unique_ptr<Voice>& voice) {
    if (!voice) throw Failure(QLatin1String(errors::kObjectNotSet));
    return *voice;
}

}  // namespace

void MainWindow::toggleReading() {
    Statements s(dialogs(), QLatin1String(locators::toggleReading), &closing_);

    if (s.test(100, [&] { return pdfPathEdit->text().isEmpty(); })) return;
    if (s.test(102, [&] { return !NormalFileExists(pdfPathEdit->text()); })) return;

    if (s.test(104, [&] { return readButton->text() == kResume; })) {
        s.run(106, [&] { Required(readingVoice).resume(); });
        s.run(108, [&] { readButton->setText(kPause); });
        return;
    }
    if (s.test(110, [&] { return readButton->text() == kPause; })) {
        s.run(148, [&] { Required(readingVoice).pause(); });
        s.run(150, [&] { readButton->setText(kResume); });
        return;
    }

    s.run(114, [&] { readButton->setText(kPause); });
    s.run(116, [&] { setMousePointer(pointer::Hourglass); });
    QString text;
    s.run(118, [&] { text = textEdit->toPlainText(); });
    if (s.test(120, [&] { return text.isEmpty(); })) return;

    // Releasing the previous voice stops what it was still saying.
    s.run(122, [&] {
        readingVoice.reset();
        readingVoice = std::make_unique<Voice>(platform().speech, platform().audio);
    });
    if (s.test(124, [&] { return voiceIndex() != -1; })) {
        s.run(126, [&] {
            if (!voiceLister) throw Failure(QLatin1String(errors::kObjectNotSet));
            Required(readingVoice).setVoice(voiceLister->voices().at(voiceIndex()));
        });
    }
    s.run(128, [&] { Required(readingVoice).setVolume(volumeSlider->value()); });
    s.run(130, [&] { Required(readingVoice).setRate(rateSlider->value()); });

    QStringList pieces;
    s.run(132, [&] { pieces = SplitText(text, kPieceSize); });
    // A click or an edit may run between the pieces; each piece goes to
    // whatever voice is current then.
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        s.run(136, [&] { QCoreApplication::processEvents(); });
        s.run(144, [&] { Required(readingVoice).speak(pieces[i], SpeakMode::Queue); });
    }
}

void MainWindow::textChanged() {
    readButton->setText(kStartReading);
}

void MainWindow::voiceChosen() {
    RunUnreportedHandler(dialogs(), locators::voiceChosen, [&] {
        settings().write(QLatin1String(keys::VoiceIndex), QString::number(voiceIndex()));
        settings().write(QLatin1String(keys::VoiceId), voiceList->currentData().toString());
    });
}

void MainWindow::volumeChanged() {
    RunUnreportedHandler(dialogs(), locators::volumeChanged, [&] {
        volumeLabel->setText(QStringLiteral("Volume Level = ") +
                             QString::number(volumeSlider->value()));
        settings().write(QLatin1String(keys::Volume), QString::number(volumeSlider->value()));
    });
}

void MainWindow::rateChanged() {
    RunUnreportedHandler(dialogs(), locators::rateChanged, [&] {
        rateLabel->setText(QStringLiteral("Speech Rate = ") + QString::number(rateSlider->value()));
        settings().write(QLatin1String(keys::Rate), QString::number(rateSlider->value()));
    });
}

}  // namespace orv
