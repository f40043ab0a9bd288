// The read button, the text splitter and the voice controls, with a fake
// engine and a fake sound output.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include "core/Failure.h"
#include "gui/MainWindow.h"
#include "core/TextSplitter.h"
#include "speech/Voice.h"
#include "support/FakeAudio.h"
#include "support/Fakes.h"

namespace orv {
namespace {

// ---- SplitText -------------------------------------------------------------

QVector<int> Lengths(const QStringList& pieces) {
    // Compares pieces by length only, which makes the trailing empty pieces visible in the
    // expectations.
    QVector<int> lengths;
    for (const QString& piece : pieces) lengths.append(piece.size());
    return lengths;
}

TEST(SplitText, CountIsLengthOverSizePlusOneRoundedHalfToEven) {
    const int p = 1000;
    EXPECT_EQ(Lengths(SplitText(QString(10, 'a'), p)), QVector<int>({10}));
    EXPECT_EQ(Lengths(SplitText(QString(p / 2, 'a'), p)), QVector<int>({500, 0}));  // 1.5 -> 2
    EXPECT_EQ(Lengths(SplitText(QString(p, 'a'), p)), QVector<int>({1000, 0}));
    EXPECT_EQ(Lengths(SplitText(QString(p * 3 / 2, 'a'), p)), QVector<int>({1000, 500}));
    EXPECT_EQ(Lengths(SplitText(QString(p * 5 / 2, 'a'), p)),
              QVector<int>({1000, 1000, 500, 0}));  // 3.5 -> 4
    EXPECT_EQ(Lengths(SplitText(QString(p * 7 / 2, 'a'), p)),
              QVector<int>({1000, 1000, 1000, 500}));  // 4.5 -> 4
    // 1600 / 1000 + 1 = 2.6 rounds to 3, so a third, empty piece follows the 600.
    EXPECT_EQ(Lengths(SplitText(QString(p + p * 6 / 10, 'a'), p)), QVector<int>({1000, 600, 0}));
    // Empty text still yields one empty piece: 0 / 1000 + 1 = 1.
    EXPECT_EQ(Lengths(SplitText(QString(), p)), QVector<int>({0}));
}

// A 100000 text giving {100000, 0} and 150000 giving {100000, 50000} pin kPieceSize at 100000.
TEST(SplitText, AtTheProgramsPieceSize) {
    EXPECT_EQ(Lengths(SplitText(QString(100000, 'a'), kPieceSize)), QVector<int>({100000, 0}));
    EXPECT_EQ(Lengths(SplitText(QString(150000, 'a'), kPieceSize)), QVector<int>({100000, 50000}));
}

// Sizes 1, 3, 7 and 64 make cuts fall at many positions, including inside the combining sequence
// and the emoji.
TEST(SplitText, PiecesAreCutByPositionAndJoinBackToTheText) {
    QString text;
    for (int i = 0; i < 25; ++i) text += QStringLiteral("word%1 ").arg(i);
    text += QString::fromUtf8("e\xcc\x81 \xf0\x9f\x98\x80 end");  // combining mark, surrogate pair
    for (int size : {1, 3, 7, 64}) {
        const QStringList pieces = SplitText(text, size);
        EXPECT_EQ(pieces.join(QString()), text) << size;
        // Only the last piece that holds text may be short, so the check stops before it and
        // before any empty padding.
        for (int i = 0; i + 1 < pieces.size() && !pieces[i + 1].isEmpty(); ++i) {
            EXPECT_EQ(pieces[i].size(), size);
        }
    }
    // A cut inside a surrogate pair leaves lone halves: the engine speaks them.
    const QStringList halves = SplitText(QString::fromUtf8("ab\xf0\x9f\x98\x80"), 3);
    EXPECT_TRUE(halves[0].back().isHighSurrogate());
    // A size of zero is refused with a Failure rather than dividing by it.
    EXPECT_THROW(SplitText(text, 0), Failure);
}

// ---- The read button ---------------------------------------------------------

class ReadAloudTest : public ::testing::Test {
protected:
    // The file only needs to exist as a normal file for the read button to act on it, so a bare
    // PDF header is enough.
    void SetUp() override {
        pdf = temp.dir.path() + QStringLiteral("/book.pdf");
        QFile file(pdf);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("%PDF-1.4\n");
        file.close();
        Platform platform = temp.platform();
        // Replaces the platform's sound output with the fake, so that pauses, resumes, stops and
        // written samples can be counted.
        platform.audio = &audio;
        form = std::make_unique<MainWindow>(platform);
        form->startUp();
        // Clears what startUp showed, so each test sees only the messages its own clicks cause.
        temp.dialogs.messages.clear();
    }

    QString caption() const { return form->readButton->text(); }
    void click() { QTest::mouseClick(form->readButton, Qt::LeftButton); }
    // Selects the document and types the text; the caption goes back to
    // "Start Reading".
    void prepare(const QString& text) {
        form->pdfPathEdit->setText(pdf);
        form->textEdit->setPlainText(text);
    }
    void waitForSpeech() {
        ASSERT_TRUE(form->readingVoice);
        ASSERT_TRUE(form->readingVoice->waitUntilDone(10000));
    }
    QString lastError() const {
        const auto errors = temp.dialogs.errors();
        // Returns an empty string when no error was shown, so a contains check then fails instead
        // of indexing an empty list.
        return errors.isEmpty() ? QString() : errors.last().text;
    }

    test::TempPlatform temp;
    test::FakeAudioOutput audio;
    QString pdf;
    std::unique_ptr<MainWindow> form;
};

TEST_F(ReadAloudTest, StartSpeaksTheTextWithTheChosenVoiceVolumeAndRate) {
    prepare(QStringLiteral("Read me aloud."));
    // Index 2 must reach the engine as the identifier of the voice lister's third entry, as
    // checked below.
    form->voiceList->setCurrentIndex(2);
    form->volumeSlider->setValue(40);
    form->rateSlider->setValue(-3);
    EXPECT_EQ(caption(), QStringLiteral("Start Reading"));
    click();
    EXPECT_EQ(caption(), QStringLiteral("Pause"));
    EXPECT_EQ(form->mousePointer(), pointer::Hourglass);
    waitForSpeech();
    EXPECT_EQ(temp.speech.spoken, QStringList{QStringLiteral("Read me aloud.")});
    const VoiceList tokens = form->voiceLister->voices();
    EXPECT_EQ(temp.speech.spokenWith[0].voice, tokens.at(2).identifier);
    EXPECT_EQ(temp.speech.spokenWith[0].volume, 40);
    EXPECT_EQ(temp.speech.spokenWith[0].rate, -3);
    // "Read me aloud." has 14 characters, and the fake engine makes samplesPerChar samples for
    // each.
    EXPECT_EQ(audio.last()->writtenCount(), 14 * temp.speech.samplesPerChar);
    EXPECT_TRUE(temp.dialogs.messages.isEmpty());
    // The caption does not follow the speech: it still offers to pause.
    EXPECT_EQ(caption(), QStringLiteral("Pause"));
}

TEST_F(ReadAloudTest, PauseAndResumeAlternateOnTheSameVoice) {
    // Held playback keeps the stream from finishing, so the same voice is still running through
    // all three clicks.
    audio.holdPlayback = true;
    prepare(QStringLiteral("A long text. ").repeated(500));
    click();
    Voice* voice = form->readingVoice.get();
    auto stream = audio.last();
    ASSERT_TRUE(stream);
    click();
    EXPECT_EQ(caption(), QStringLiteral("Resume"));
    EXPECT_TRUE(stream->paused);
    click();
    EXPECT_EQ(caption(), QStringLiteral("Pause"));
    EXPECT_FALSE(stream->paused);
    click();
    EXPECT_EQ(caption(), QStringLiteral("Resume"));
    EXPECT_EQ(form->readingVoice.get(), voice);
    // Three clicks go Pause, Resume, Pause, which gives two pauses and one resume on the same
    // stream.
    EXPECT_EQ(stream->pauses, 2);
    EXPECT_EQ(stream->resumes, 1);
    EXPECT_TRUE(temp.dialogs.messages.isEmpty());
}

// Empty text changes the caption and pointer as a real start does, but no voice is made and no
// audio stream is opened.
TEST_F(ReadAloudTest, EmptyTextShowsPauseAndTheHourglassAndSaysNothing) {
    prepare(QString());
    click();
    EXPECT_EQ(caption(), QStringLiteral("Pause"));
    EXPECT_EQ(form->mousePointer(), pointer::Hourglass);
    EXPECT_FALSE(form->readingVoice);
    EXPECT_EQ(audio.opens, 0);
    // Hovering the button ends the hourglass.
    QEvent enter(QEvent::Enter);
    // An Enter event sent to the button is enough to reset the pointer from the hourglass.
    QCoreApplication::sendEvent(form->readButton, &enter);
    EXPECT_EQ(form->mousePointer(), pointer::Custom);
}

// Four paths are refused: empty, missing, a folder and a hidden file, which exists. Each is tried
// with all three captions, twelve clicks in all, and none changes the caption, makes a voice or
// shows a message.
TEST_F(ReadAloudTest, WithoutAnExistingNormalFileTheClickDoesNothingWhateverTheCaption) {
    QDir(temp.dir.path()).mkdir(QStringLiteral("folder.pdf"));
    QFile hidden(temp.dir.path() + QStringLiteral("/.hidden.pdf"));
    ASSERT_TRUE(hidden.open(QIODevice::WriteOnly));
    hidden.close();
    form->textEdit->setPlainText(QStringLiteral("text"));
    for (const QString& path :
         {QString(), temp.dir.path() + QStringLiteral("/missing.pdf"),
          temp.dir.path() + QStringLiteral("/folder.pdf"), hidden.fileName()}) {
        for (const QString& state :
             {QStringLiteral("Start Reading"), QStringLiteral("Pause"), QStringLiteral("Resume")}) {
            form->pdfPathEdit->setText(path);
            form->readButton->setText(state);
            click();
            EXPECT_EQ(caption(), state) << path.toStdString();
        }
    }
    EXPECT_FALSE(form->readingVoice);
    EXPECT_EQ(form->mousePointer(), pointer::Default);
    EXPECT_TRUE(temp.dialogs.messages.isEmpty());
}

TEST_F(ReadAloudTest, PauseBeforeAnyReadingIsReportedAndTheCaptionChangesAllTheSame) {
    form->pdfPathEdit->setText(pdf);
    form->readButton->setText(QStringLiteral("Pause"));
    click();
    ASSERT_EQ(temp.dialogs.errors().size(), 1);
    EXPECT_EQ(lastError(),
              QStringLiteral("Object variable not set\r\nin Orvalen.Form1.PushButton2_Click at "
                             "line 148\r\rPlease email screenshot of this message to "
                             "support@orvalen.org"));
    EXPECT_EQ(caption(), QStringLiteral("Resume"));
    click();
    ASSERT_EQ(temp.dialogs.errors().size(), 2);
    EXPECT_TRUE(lastError().contains(QStringLiteral("at line 106\r\r")));
    EXPECT_EQ(caption(), QStringLiteral("Pause"));
}

TEST_F(ReadAloudTest, EditingTheTextResetsTheCaptionAndTheSpeechGoesOn) {
    // Held playback keeps the first reading alive, so the edit can be seen to leave it running.
    audio.holdPlayback = true;
    prepare(QStringLiteral("First text. ").repeated(1000));
    click();
    Voice* first = form->readingVoice.get();
    auto firstStream = audio.last();
    // Only the caption resets; the first voice and its stream go on until the next click.
    form->textEdit->setPlainText(QStringLiteral("Second text."));
    EXPECT_EQ(caption(), QStringLiteral("Start Reading"));
    EXPECT_EQ(form->readingVoice.get(), first);
    EXPECT_FALSE(firstStream->stopped);
    // The next click starts the new text on a new voice; the old one stops.
    audio.holdPlayback = false;
    click();
    EXPECT_NE(form->readingVoice.get(), nullptr);
    EXPECT_TRUE(firstStream->stopped);
    waitForSpeech();
    EXPECT_EQ(temp.speech.spoken.last(), QStringLiteral("Second text."));
    // "Second text." has 12 characters, so the new stream got only the new text's samples.
    EXPECT_EQ(audio.last()->writtenCount(), 12 * temp.speech.samplesPerChar);
}

TEST_F(ReadAloudTest, NoVoiceSelectedSpeaksWithTheFirstVoiceOfTheList) {
    prepare(QStringLiteral("Hello."));
    // Index -1 means nothing is selected; the reading falls back to the first voice of the list.
    form->voiceList->setCurrentIndex(-1);
    click();
    waitForSpeech();
    const VoiceList tokens = form->voiceLister->voices();
    EXPECT_EQ(temp.speech.spokenWith[0].voice, tokens.at(0).identifier);
    EXPECT_TRUE(temp.dialogs.messages.isEmpty());
}

TEST_F(ReadAloudTest, AVoiceIndexTheEngineNoLongerHasIsReportedAndReadingGoesOn) {
    prepare(QStringLiteral("Hello."));
    form->voiceList->setCurrentIndex(2);
    temp.speech.voiceList.removeLast();  // uninstalled while the program runs
    click();
    ASSERT_EQ(temp.dialogs.errors().size(), 1);
    EXPECT_TRUE(lastError().contains(QStringLiteral("at line 126\r\r")));
    waitForSpeech();
    EXPECT_EQ(temp.speech.spoken, QStringList{QStringLiteral("Hello.")});
}

TEST_F(ReadAloudTest, WithoutASoundDeviceTheReadingIsReportedAndTheNextStartWorks) {
    audio.available = false;
    prepare(QStringLiteral("Hello."));
    click();
    ASSERT_EQ(temp.dialogs.errors().size(), 1);
    EXPECT_TRUE(
        lastError().startsWith(QStringLiteral("No sound output device is available\r\nin "
                                              "Orvalen.Form1.PushButton2_Click at line 144\r\r")));
    EXPECT_EQ(caption(), QStringLiteral("Pause"));

    audio.available = true;
    // New text sets the caption back to Start Reading, so the next click starts a fresh reading
    // instead of resuming.
    form->textEdit->setPlainText(QStringLiteral("Hello again."));
    click();
    waitForSpeech();
    // The count stays at 1: the second reading adds no error, and "Hello again." is 12 characters.
    EXPECT_EQ(temp.dialogs.errors().size(), 1);
    EXPECT_EQ(audio.last()->writtenCount(), 12 * temp.speech.samplesPerChar);
}

TEST_F(ReadAloudTest, ALongTextIsQueuedPieceByPieceAndSpokenWhole) {
    // One sample per character makes the written count equal the text's length.
    temp.speech.samplesPerChar = 1;
    QString text;
    while (text.size() < 250000) text += QStringLiteral("Sentence number %1. ").arg(text.size());
    prepare(text);
    click();
    waitForSpeech();
    // Over 250000 characters span several kPieceSize pieces; joined back in order they must give
    // the whole text.
    EXPECT_EQ(temp.speech.spoken.join(QString()), text);
    EXPECT_EQ(audio.last()->writtenCount(), text.size());
}

// ---- The voice controls ------------------------------------------------------

TEST_F(ReadAloudTest, SlidersShowAndStoreTheirValues) {
    // Each change updates the label and stores the value as decimal text at once.
    form->volumeSlider->setValue(0);
    EXPECT_EQ(form->volumeLabel->text(), QStringLiteral("Volume Level = 0"));
    EXPECT_EQ(temp.stored(QStringLiteral("Volume Level")), QStringLiteral("0"));
    form->rateSlider->setValue(-10);
    EXPECT_EQ(form->rateLabel->text(), QStringLiteral("Speech Rate = -10"));
    EXPECT_EQ(temp.stored(QStringLiteral("Speech Rate")), QStringLiteral("-10"));
    form->rateSlider->setValue(-3);
    EXPECT_EQ(form->rateLabel->text(), QStringLiteral("Speech Rate = -3"));
    EXPECT_EQ(temp.stored(QStringLiteral("Speech Rate")), QStringLiteral("-3"));
    form->voiceList->setCurrentIndex(1);
    // The voice choice is stored as its index under "Combo1".
    EXPECT_EQ(temp.stored(QStringLiteral("Combo1")), QStringLiteral("1"));
}

TEST_F(ReadAloudTest, SlidersHaveTheirRangesAndSteps) {
    EXPECT_EQ(form->volumeSlider->minimum(), 0);
    EXPECT_EQ(form->volumeSlider->maximum(), 100);
    EXPECT_EQ(form->rateSlider->minimum(), -10);
    EXPECT_EQ(form->rateSlider->maximum(), 10);
    for (QSlider* slider : {form->volumeSlider, form->rateSlider}) {
        EXPECT_EQ(slider->singleStep(), 1);
        EXPECT_EQ(slider->pageStep(), 5);
    }
    form->rateSlider->setValue(0);
    form->rateSlider->setFocus();
    // The page step of 5 takes the rate from 0 to 5, and the single step of Right then takes it to
    // 6.
    QTest::keyClick(form->rateSlider, Qt::Key_PageUp);
    EXPECT_EQ(temp.stored(QStringLiteral("Speech Rate")), QStringLiteral("5"));
    QTest::keyClick(form->rateSlider, Qt::Key_Right);
    EXPECT_EQ(form->rateLabel->text(), QStringLiteral("Speech Rate = 6"));
}

TEST_F(ReadAloudTest, MovingASliderDuringAReadingLeavesTheRunningSpeechAlone) {
    prepare(QStringLiteral("Some text to read. ").repeated(100));
    form->volumeSlider->setValue(50);
    click();
    // The voice keeps the volume it started with; a slider change only affects later readings.
    form->volumeSlider->setValue(10);
    EXPECT_EQ(form->readingVoice->volume(), 50);
    waitForSpeech();
    // Every piece synthesized for this reading used 50, so the later change never reached the
    // engine.
    for (const SynthesisParams& params : temp.speech.spokenWith) EXPECT_EQ(params.volume, 50);
}

}  // namespace
}  // namespace orv
