// SPDX-License-Identifier: GPL-3.0-or-later
// The read button and the voice controls, with a fake engine and a fake
// sound output.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <atomic>

#include "ReadingWindow.h"
#include "core/Failure.h"
#include "core/FileUtil.h"
#include "core/TextSplitter.h"
#include "document/Places.h"
#include "gui/BookModel.h"
#include "gui/BookNavigator.h"
#include "gui/MainWindow.h"
#include "gui/ReadingController.h"
#include "gui/ReadingSession.h"
#include "gui/SleepControl.h"
#include "speech/Pronunciations.h"
#include "speech/Voice.h"
#include "support/FakeAudio.h"
#include "support/FakeSpeech.h"
#include "support/Pdfs.h"
#include "support/Tools.h"

namespace orv {
namespace {

// Drives the main window's read button, sentence and chapter keys, voice controls and sleep timer
// through a fake speech engine and a fake sound output, then checks captions, status text,
// highlights, spoken text and stored places. The fixture names the PDF in the path box and types
// the text, waits for a reading to end, and plays held sound up to a chosen character so the
// window can follow it. Tests that set audio.holdPlayback move the sound on by hand with playTo or
// play. samplesPerChar ties each character to a fixed number of samples, so written and played
// counts can be checked against text lengths.
class ReadingCommands : public test::ReadingWindow {
protected:
    // Selects the document and types the text; the caption goes back to
    // "Start Reading".
    // The PDF of three sentences, and a platform that keeps places in a file.
    Platform threeSentencePdfPlatform() {
        // The tool link and the PDF are made before the platform is copied, so a window built from
        // it can take the text out of this document.
        test::LinkPdfToText(temp.programFolder());
        test::WriteTextPdf(pdf,
                           {QStringLiteral("First one here. Second one follows. Third one ends.")});
        Platform platform = temp.platform();
        // The window plays into the fixture's fake audio, whose streams the tests inspect.
        platform.audio = &audio;
        // Places go to a file in the temporary folder, so a second window built from this
        // platform, or a PlaceStore on the same file, finds what the first one kept.
        platform.placesFile = temp.path(QStringLiteral("state/places.json"));
        return platform;
    }
    void prepare(const QString& text) {
        // A click does nothing unless the path box names an existing normal file, so the fixture's
        // PDF is named before the text is set.
        form->controls().pdfPathEdit->setText(pdf);
        // Setting the text counts as an edit: the caption returns to Start Reading and the next
        // click starts a new reading.
        form->controls().textEdit->setPlainText(text);
    }
    // Waits until the reading was heard to its end: a long text takes some
    // seconds, many more under the sanitizers.
    void waitForSpeech() {
        // Fails at once if the click made no voice, instead of waiting out the whole timeout.
        ASSERT_TRUE(form->reading().voice());
        // Ended means the last sound was heard, not only synthesized; the two-minute limit covers
        // long texts under the sanitizers.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return form->reading().session().state() == ReadingSession::State::Ended; },
            120000));
    }
    // The stretches the text box highlights: the sentence, then the word.
    QStringList highlighted() const {
        QStringList marked;
        // The selections come in order, sentence first and word second, so callers compare with a
        // two-item list or read item 0.
        for (const auto& mark : form->controls().textEdit->extraSelections()) {
            marked << mark.cursor.selectedText();
        }
        return marked;
    }
    // Plays the held sound of the latest stream up to the given character
    // of what its voice was given, and lets the window follow. The engine
    // tells a mark just before the sound after it, so unless the character
    // ends the text, the sound after it is awaited too: by then the mark of
    // that character is known to the stream.
    void playTo(int character, bool endOfText = false) {
        auto stream = audio.last();
        // Characters map to samples linearly: character 6 at 100 samples per character is sample
        // 600.
        const qint64 sample = qint64(character) * temp.speech.samplesPerChar;
        // Waiting for sample 601 in that example makes sure the mark of character 6 has reached
        // the stream; at the end of the text no sound follows, so the sample itself is enough.
        ASSERT_TRUE(stream->waitForSamples(endOfText ? sample : sample + 1, 5000));
        // play takes a count of samples, not a position: with 400 already played, 200 more bring
        // the sound to 600.
        stream->play(sample - stream->played);
        // Delivers the queued mark signals so the highlight and status are current when the caller
        // checks them.
        QCoreApplication::processEvents();
    }
    QString lastError() const {
        // Errors are the dialogs' error messages, oldest first.
        const auto errors = temp.dialogs.errors();
        // An empty string when no error was shown keeps comparisons from reading past an empty
        // list.
        return errors.isEmpty() ? QString() : errors.last().text;
    }
};

TEST_F(ReadingCommands, StartSpeaksTheTextWithTheChosenVoiceVolumeAndRate) {
    prepare(QStringLiteral("Read me aloud."));
    // Index 2 picks the third voice; the engine is checked below to have been given that voice's
    // identifier.
    form->controls().voiceList->setCurrentIndex(2);
    form->controls().volumeSlider->setValue(40);
    form->controls().rateSlider->setValue(-3);
    EXPECT_EQ(caption(), QStringLiteral("Start Reading"));
    click();
    EXPECT_EQ(caption(), QStringLiteral("Pause"));
    // The hourglass shows from the click on, before any sound is heard.
    EXPECT_EQ(form->mousePointer(), pointer::Hourglass);
    waitForSpeech();
    EXPECT_EQ(temp.speech.spoken, QStringList{QStringLiteral("Read me aloud.")});
    const VoiceList voices = form->voiceLister()->voices();
    EXPECT_EQ(temp.speech.spokenWith[0].voice, voices.at(2).identifier);
    // The volume is the sound stream's: the engine speaks at full volume.
    EXPECT_EQ(temp.speech.spokenWith[0].volume, 100);
    // The slider's 40 reaches the stream as a gain of 0.4.
    EXPECT_DOUBLE_EQ(audio.last()->gain, 0.4);
    EXPECT_EQ(temp.speech.spokenWith[0].rate, -3);
    // "Read me aloud." has 14 characters, so the whole text reached the stream.
    EXPECT_EQ(audio.last()->writtenCount(), 14 * temp.speech.samplesPerChar);
    EXPECT_TRUE(temp.dialogs.messages.isEmpty());
    // The caption does not follow the speech: it still offers to pause.
    EXPECT_EQ(caption(), QStringLiteral("Pause"));
}

TEST_F(ReadingCommands, PauseAndResumeAlternateOnTheSameVoice) {
    // Held sound keeps the 6500-character text from ending while the clicks are made.
    audio.holdPlayback = true;
    prepare(QStringLiteral("A long text. ").repeated(500));
    click();
    Voice* voice = form->reading().voice().get();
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
    // Resuming reuses the paused voice instead of making a new one.
    EXPECT_EQ(form->reading().voice().get(), voice);
    // The three clicks after Start were pause, resume and pause again: two pauses and one resume
    // on the one stream.
    EXPECT_EQ(stream->pauses, 2);
    EXPECT_EQ(stream->resumes, 1);
    EXPECT_TRUE(temp.dialogs.messages.isEmpty());
}

TEST_F(ReadingCommands, EmptyTextShowsPauseAndTheHourglassAndSaysNothing) {
    prepare(QString());
    click();
    EXPECT_EQ(caption(), QStringLiteral("Pause"));
    EXPECT_EQ(form->mousePointer(), pointer::Hourglass);
    // With nothing to read no voice is made and no stream opened, yet the caption and pointer
    // change as for a real start.
    EXPECT_FALSE(form->reading().voice());
    EXPECT_EQ(audio.opens, 0);
    // Hovering the button ends the hourglass.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(form->controls().readButton, &enter);
    EXPECT_EQ(form->mousePointer(), pointer::Custom);
}

TEST_F(ReadingCommands, WithoutAnExistingNormalFileTheClickDoesNothingWhateverTheCaption) {
    // A folder and a dot-file, each named like a PDF, join an empty and a missing path as the four
    // paths to refuse.
    QDir(temp.dir.path()).mkdir(QStringLiteral("folder.pdf"));
    QFile hidden(temp.dir.path() + QStringLiteral("/.hidden.pdf"));
    ASSERT_TRUE(hidden.open(QIODevice::WriteOnly));
    hidden.close();
    form->controls().textEdit->setPlainText(QStringLiteral("text"));
    for (const QString& path :
         {QString(), temp.dir.path() + QStringLiteral("/missing.pdf"),
          temp.dir.path() + QStringLiteral("/folder.pdf"), hidden.fileName()}) {
        for (const QString& state :
             {QStringLiteral("Start Reading"), QStringLiteral("Pause"), QStringLiteral("Resume")}) {
            form->controls().pdfPathEdit->setText(path);
            // The caption is forced to each state, so each state is tried with each bad path,
            // twelve clicks in all.
            form->controls().readButton->setText(state);
            click();
            EXPECT_EQ(caption(), state) << path.toStdString();
        }
    }
    EXPECT_FALSE(form->reading().voice());
    // The pointer never turned into the hourglass, since no click got past the path check.
    EXPECT_EQ(form->mousePointer(), pointer::Default);
    EXPECT_TRUE(temp.dialogs.messages.isEmpty());
}

TEST_F(ReadingCommands, ADocumentNamedInLatin1IsFoundByItsBytes) {
    // The name ends in a byte that is not valid UTF-8 on its own; PathFromBytes keeps it, so the
    // file is named by its raw bytes.
    const QString latin1 = PathFromBytes(PathToBytes(temp.dir.path()) + "/caf\xe9.pdf");
    RenameFile(pdf, latin1);
    // The click only goes ahead if the file is found under this name, which the Pause caption
    // proves.
    form->controls().pdfPathEdit->setText(latin1);
    click();
    EXPECT_EQ(caption(), QStringLiteral("Pause"));
    RenameFile(latin1, pdf);  // the test's folder goes by Qt's names
}

TEST_F(ReadingCommands, PauseBeforeAnyReadingIsReportedAndTheCaptionChangesAllTheSame) {
    form->controls().pdfPathEdit->setText(pdf);
    // Forcing the session to Playing without a voice makes the button offer to pause a reading
    // that does not exist.
    form->reading().session().setState(ReadingSession::State::Playing);
    EXPECT_EQ(caption(), QStringLiteral("Pause"));
    click();
    // The pause is reported as exactly one error dialog, yet the caption still moves on to Resume.
    ASSERT_EQ(temp.dialogs.errors().size(), 1);
    EXPECT_EQ(lastError(),
              QStringLiteral("Object variable not set\r\nin Orvalen.Form1.PushButton2_Click at "
                             "line 148\r\rPlease email screenshot of this message to "
                             "support@orvalen.org"));
    EXPECT_EQ(caption(), QStringLiteral("Resume"));
    click();
    ASSERT_EQ(temp.dialogs.errors().size(), 2);
    // Resuming fails the same way; the message names a different line, so the two failures can be
    // told apart.
    EXPECT_TRUE(lastError().contains(QStringLiteral("at line 106\r\r")));
    EXPECT_EQ(caption(), QStringLiteral("Pause"));
}

TEST_F(ReadingCommands, EditingTheTextResetsTheCaptionAndTheSpeechGoesOn) {
    audio.holdPlayback = true;
    // 12000 characters under held sound keep the first reading alive while the text is replaced.
    prepare(QStringLiteral("First text. ").repeated(1000));
    click();
    Voice* first = form->reading().voice().get();
    auto firstStream = audio.last();
    form->controls().textEdit->setPlainText(QStringLiteral("Second text."));
    EXPECT_EQ(caption(), QStringLiteral("Start Reading"));
    // The edit neither drops the old voice nor stops its stream; only the caption is reset.
    EXPECT_EQ(form->reading().voice().get(), first);
    EXPECT_FALSE(firstStream->stopped);
    // The next click starts the new text on a new voice; the old one stops.
    audio.holdPlayback = false;
    click();
    EXPECT_NE(form->reading().voice().get(), nullptr);
    // Starting the new text stops the old stream, so two voices never speak at once.
    EXPECT_TRUE(firstStream->stopped);
    waitForSpeech();
    EXPECT_EQ(temp.speech.spoken.last(), QStringLiteral("Second text."));
    // "Second text." has 12 characters: only the new text reached the new stream.
    EXPECT_EQ(audio.last()->writtenCount(), 12 * temp.speech.samplesPerChar);
}

TEST_F(ReadingCommands, TheReadingsStateShowsOnTheButtonThroughStartPauseResumeStopAndEnd) {
    using State = ReadingSession::State;
    audio.holdPlayback = true;
    const QString text = QStringLiteral("A short text to hear.");
    prepare(text);
    // Each step checks the session's state and the caption together, proving that the button
    // follows the state.
    const auto shows = [&](State state, const char* shown) {
        EXPECT_EQ(form->reading().session().state(), state);
        EXPECT_EQ(caption(), QLatin1String(shown));
    };
    click();
    shows(State::Playing, "Pause");
    EXPECT_EQ(status(), QStringLiteral("Reading\u2026"));
    click();
    shows(State::Paused, "Resume");
    EXPECT_EQ(status(), QStringLiteral("Paused"));
    click();
    shows(State::Playing, "Pause");
    // stop() is called directly rather than by a click, and it brings the session back to Idle.
    form->reading().stop();
    shows(State::Idle, "Start Reading");
    EXPECT_EQ(status(), QStringLiteral("Stopped reading"));
    // Heard to its end, the reading says so; the button offers to pause as
    // it did while the sound played.
    click();
    // The text's full length with endOfText set, since no sound follows the last character to wait
    // for.
    playTo(int(text.size()), true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return status() == QStringLiteral("Finished reading"); }));
    shows(State::Ended, "Pause");
    EXPECT_TRUE(temp.dialogs.messages.isEmpty());
}

TEST_F(ReadingCommands, WhatIsTypedInTheBoxIsWhatTheReadingReads) {
    prepare(QStringLiteral("Read the old words."));
    QPlainTextEdit* box = form->controls().textEdit;
    QTextCursor cursor = box->textCursor();
    // Positions 9 to 12 select "old", so the typed letters replace it with "new".
    cursor.setPosition(9);
    cursor.setPosition(12, QTextCursor::KeepAnchor);
    box->setTextCursor(cursor);
    QTest::keyClicks(box, QStringLiteral("new"));
    box->moveCursor(QTextCursor::End);
    // Return adds a newline, which the book model is expected to keep as it is.
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClicks(box, QStringLiteral("More\u00a0here."));
    // Backspace removes the full stop typed last, so the expected text ends in "here".
    QTest::keyClick(box, Qt::Key_Backspace);
    const QString edited = QStringLiteral("Read the new words.\nMore here");
    // The book model follows the box's edits at once, without a click in between.
    EXPECT_EQ(form->bookModel().text(), edited);
    EXPECT_EQ(caption(), QStringLiteral("Start Reading"));
    click();
    waitForSpeech();
    EXPECT_EQ(temp.speech.spoken, QStringList{edited});
}

TEST_F(ReadingCommands, NoVoiceSelectedSpeaksWithTheFirstVoiceOfTheList) {
    prepare(QStringLiteral("Hello."));
    // Index -1 clears the choice; the reading falls back to the first voice of the engine's list.
    form->controls().voiceList->setCurrentIndex(-1);
    click();
    waitForSpeech();
    const VoiceList voices = form->voiceLister()->voices();
    EXPECT_EQ(temp.speech.spokenWith[0].voice, voices.at(0).identifier);
    EXPECT_TRUE(temp.dialogs.messages.isEmpty());
}

TEST_F(ReadingCommands, AVoiceIndexTheEngineNoLongerHasIsReportedAndReadingGoesOn) {
    prepare(QStringLiteral("Hello."));
    form->controls().voiceList->setCurrentIndex(2);
    temp.speech.voiceList.removeLast();  // uninstalled while the program runs
    click();
    // The stale index is reported once, and the reading still goes ahead with the text unchanged.
    ASSERT_EQ(temp.dialogs.errors().size(), 1);
    EXPECT_TRUE(lastError().contains(QStringLiteral("at line 126\r\r")));
    waitForSpeech();
    EXPECT_EQ(temp.speech.spoken, QStringList{QStringLiteral("Hello.")});
}

TEST_F(ReadingCommands, WithoutASoundDeviceTheReadingIsReportedAndTheNextStartWorks) {
    // The fake output reports no device, so opening a stream for the reading fails.
    audio.available = false;
    prepare(QStringLiteral("Hello."));
    click();
    ASSERT_EQ(temp.dialogs.errors().size(), 1);
    EXPECT_TRUE(
        lastError().startsWith(QStringLiteral("No sound output device is available\r\nin "
                                              "Orvalen.Form1.PushButton2_Click at line 144\r\r")));
    // The caption still moves to Pause although nothing plays.
    EXPECT_EQ(caption(), QStringLiteral("Pause"));

    audio.available = true;
    form->controls().textEdit->setPlainText(QStringLiteral("Hello again."));
    click();
    waitForSpeech();
    // Still one error: the second start, with the device back, raised no new one.
    EXPECT_EQ(temp.dialogs.errors().size(), 1);
    // "Hello again." has 12 characters, all written to the new stream.
    EXPECT_EQ(audio.last()->writtenCount(), 12 * temp.speech.samplesPerChar);
}

TEST_F(ReadingCommands, SpeechThatFailsHalfWayIsSaidAtOnceAndReportedOnceByTheNextClick) {
    audio.holdPlayback = true;
    // The flag is atomic because the test sets it while the synthesis hook reads it.
    std::atomic<bool> broken{false};
    temp.speech.beforeSynthesis = [&] {
        // Once set, every later synthesis throws, as an engine that broke down mid-reading would.
        if (broken) throw Failure(QStringLiteral("The engine broke down"));
    };
    // 20000 characters are more than the first stretch, so more synthesis is needed once sound has
    // played.
    prepare(QStringLiteral("On we go. ").repeated(2000));
    click();
    // The spy is set up before the flag flips, so the failure of the next stretch cannot be
    // missed.
    QSignalSpy failed(form->reading().voice().get(), &Voice::failed);
    broken = true;
    audio.last()->play(1 << 30);  // room for the next stretch, which fails
    ASSERT_TRUE(failed.wait(5000));
    // Said at once, shown by the next click.
    EXPECT_EQ(status(), QStringLiteral("The reading stopped: The engine broke down"));
    EXPECT_TRUE(temp.dialogs.errors().isEmpty());
    // The next click brings up the kept failure as one error dialog.
    click();
    ASSERT_EQ(temp.dialogs.errors().size(), 1);
    EXPECT_TRUE(lastError().startsWith(QStringLiteral(
        "The engine broke down\r\nin Orvalen.Form1.PushButton2_Click at line 148\r\r")));
    // The click that reports the failure still moves the caption on, as a pause would.
    EXPECT_EQ(caption(), QStringLiteral("Resume"));
    click();
    // The failure is shown once: the click after it raises no new dialog.
    EXPECT_EQ(temp.dialogs.errors().size(), 1);
    EXPECT_EQ(caption(), QStringLiteral("Pause"));
}

TEST_F(ReadingCommands, ALongTextIsQueuedPieceByPieceAndSpokenWhole) {
    // One sample per character makes the stream's written count equal the text's length.
    temp.speech.samplesPerChar = 1;
    QString text;
    while (text.size() < 250000) text += QStringLiteral("Sentence number %1. ").arg(text.size());
    prepare(text);
    click();
    waitForSpeech();
    // Each entry of spoken is one piece handed to the engine; joined, they must rebuild the text
    // with nothing lost or repeated at the cuts.
    EXPECT_EQ(temp.speech.spoken.join(QString()), text);
    EXPECT_EQ(audio.last()->writtenCount(), text.size());
}

// Where the reading is.

TEST_F(ReadingCommands, TheHighlightFollowsTheSoundNotTheSynthesis) {
    audio.holdPlayback = true;
    // The fake engine also tells word marks, so the second highlight is the word being heard.
    temp.speech.tellWords = true;
    const QString text = QStringLiteral("First one here. Second one follows! Third one ends?");
    prepare(text);
    click();
    // Everything is synthesized at once; only what was heard is marked.
    ASSERT_TRUE(audio.last()->waitForSamples(text.size() * temp.speech.samplesPerChar, 5000));
    QCoreApplication::processEvents();
    // Before any sound is played, the first sentence and its first word are marked.
    EXPECT_EQ(highlighted(),
              QStringList({QStringLiteral("First one here."), QStringLiteral("First")}));
    // Character 6 starts "one" in "First one here.".
    playTo(6);
    EXPECT_EQ(highlighted(),
              QStringList({QStringLiteral("First one here."), QStringLiteral("one")}));
    // Character 16 starts "Second": "First one here." is 15 characters, then a space.
    playTo(16);
    EXPECT_EQ(highlighted(),
              QStringList({QStringLiteral("Second one follows!"), QStringLiteral("Second")}));
    // Pausing leaves the sentence highlighted where the sound stopped.
    click();  // paused: the highlight stays
    QCoreApplication::processEvents();
    EXPECT_EQ(highlighted().value(0), QStringLiteral("Second one follows!"));
    click();
    // Character 36 starts "Third": 16, then 19 for "Second one follows!" and a space.
    playTo(36);
    EXPECT_EQ(highlighted().value(0), QStringLiteral("Third one ends?"));
    // Neither the text nor its undo history changed.
    EXPECT_EQ(form->controls().textEdit->toPlainText(), text);
    // The highlight uses extra selections, which leave the document and its undo stack alone.
    EXPECT_FALSE(form->controls().textEdit->document()->isUndoAvailable());
    playTo(text.size(), true);
    // The end is marked once its sound was made, maybe only after it played.
    EXPECT_TRUE(QTest::qWaitFor([&] { return highlighted().isEmpty(); }));

    // An edit during a reading leaves no stale highlight behind.
    prepare(text);
    // The text was set again, so this click starts a new reading of it.
    click();
    playTo(16);
    // Appending during the reading clears both highlights at once.
    form->controls().textEdit->appendPlainText(QStringLiteral("More."));
    EXPECT_EQ(highlighted(), QStringList());
}

TEST_F(ReadingCommands, TheHighlightedSentenceIsScrolledIntoView) {
    audio.holdPlayback = true;
    temp.speech.samplesPerChar = 4;  // the whole text within the voice's read-ahead
    // The window is shown and exposed so the viewport has a real size to test against.
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QString text;
    for (int i = 0; i < 300; ++i)
        text += QStringLiteral("Line %1 is here.\n").arg(i, 3, 10, QChar(u'0'));
    prepare(text);
    click();
    playTo(text.indexOf(QStringLiteral("Line 250")));
    ASSERT_EQ(highlighted().value(0), QStringLiteral("Line 250 is here."));
    const QTextCursor shown = form->controls().textEdit->extraSelections().first().cursor;
    EXPECT_TRUE(form->controls().textEdit->viewport()->rect().contains(
        form->controls().textEdit->cursorRect(shown)));
    // The caret stays where the user left it.
    EXPECT_EQ(form->controls().textEdit->textCursor().position(), 0);
}

TEST_F(ReadingCommands, ASelectionIsReadAloneAndTheCursorsSentenceStartsTheReading) {
    prepare(QStringLiteral("Not this. Read this part. Nor this."));
    QTextCursor selection = form->controls().textEdit->textCursor();
    // Positions 10 to 25 select "Read this part.", leaving out the sentences on either side.
    selection.setPosition(10);
    selection.setPosition(25, QTextCursor::KeepAnchor);
    form->controls().textEdit->setTextCursor(selection);
    click();
    waitForSpeech();
    EXPECT_EQ(temp.speech.spoken, QStringList{QStringLiteral("Read this part.")});

    // Without a selection, from the start of the sentence the cursor is in.
    form->textChanged();
    temp.speech.spoken.clear();
    // Position 14 lies inside "Read this part.", so the reading starts at that sentence's first
    // character, 10.
    selection.setPosition(14);
    form->controls().textEdit->setTextCursor(selection);
    click();
    waitForSpeech();
    EXPECT_EQ(temp.speech.spoken, QStringList{QStringLiteral("Read this part. Nor this.")});

    // At the end, where pasting or typing leaves it, the cursor reads the
    // whole text.
    prepare(QStringLiteral("Pasted first. Pasted last.\n"));
    temp.speech.spoken.clear();
    // At the very end, after the final newline, the reading starts from the top instead of an
    // empty last sentence.
    form->controls().textEdit->moveCursor(QTextCursor::End);
    click();
    waitForSpeech();
    EXPECT_EQ(temp.speech.spoken, QStringList{QStringLiteral("Pasted first. Pasted last.\n")});
}

TEST_F(ReadingCommands, TheReadingMovesBySentencesPlayingOrPaused) {
    audio.holdPlayback = true;
    // The window must be active so key clicks reach the focused widget.
    showActive();
    const auto key = [&](Qt::KeyboardModifiers modifiers) {
        // F6 moves to the next sentence and Shift+F6 to the one before.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, modifiers);
        QCoreApplication::processEvents();
    };
    const auto spokenFirst = [&](const QString& start) {
        // Waits for the new stream to hold the sound of the start, then checks that the latest
        // text given to the engine begins there.
        return audio.last()->waitForSamples(start.size() * temp.speech.samplesPerChar, 5000) &&
               temp.speech.spoken.last().startsWith(start);
    };
    prepare(QStringLiteral("One is first. Two is next. Three is last."));
    click();
    key(Qt::NoModifier);
    EXPECT_TRUE(spokenFirst(QStringLiteral("Two is next.")));
    EXPECT_EQ(highlighted().value(0), QStringLiteral("Two is next."));
    EXPECT_EQ(caption(), QStringLiteral("Pause"));

    // While paused the highlight moves, and the sound waits for Resume.
    click();
    auto before = audio.last();
    key(Qt::NoModifier);
    EXPECT_EQ(highlighted().value(0), QStringLiteral("Three is last."));
    EXPECT_EQ(form->statusBar()->currentMessage(), QStringLiteral("Paused at: Three is last."));
    // A jump while paused opens a new stream, which waits paused until Resume.
    EXPECT_NE(audio.last(), before);
    EXPECT_TRUE(audio.last()->paused);
    EXPECT_EQ(caption(), QStringLiteral("Resume"));
    key(Qt::NoModifier);  // no sentence after the last
    EXPECT_EQ(highlighted().value(0), QStringLiteral("Three is last."));
    key(Qt::ShiftModifier);
    EXPECT_EQ(highlighted().value(0), QStringLiteral("Two is next."));
    // Resume plays from where the highlight stood, "Two is next.".
    click();
    EXPECT_TRUE(spokenFirst(QStringLiteral("Two is next.")));
    key(Qt::ShiftModifier);
    EXPECT_TRUE(spokenFirst(QStringLiteral("One is first.")));
    // Each stream made by a jump keeps the gain of the first one.
    EXPECT_DOUBLE_EQ(audio.last()->gain, audio.streams.front()->gain);
    EXPECT_TRUE(temp.dialogs.messages.isEmpty());
}

TEST_F(ReadingCommands, ChaptersOfTheOutlineMoveTheCursorAndTheReadingAndFollowIt) {
    audio.holdPlayback = true;
    test::LinkPdfToText(temp.programFolder());
    const QString plain = temp.path(QStringLiteral("plain.pdf"));
    test::WriteTextPdf(plain,
                       {QStringLiteral("Before it all."),
                        QStringLiteral("Chapter One\nThe first begins.\nIts part\nIt goes on."),
                        QStringLiteral("Chapter Two\nThe second begins. It ends.")});
    // Each entry is a level, a page and a title; "Its part" is one level down. Without ghostscript
    // the test is skipped.
    ORV_REQUIRE_TOOL(test::WriteOutlinedPdf(plain, pdf,
                                            {{1, 2, QStringLiteral("Chapter One")},
                                             {2, 2, QStringLiteral("Its part")},
                                             {1, 3, QStringLiteral("Chapter Two")}}),
                     "ghostscript");
    showActive();
    QComboBox* list = form->controls().chapterList;
    form->openPdf(pdf);
    // The list is enabled once the chapters are known; 20 seconds allow for taking out the text.
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->isEnabled(); }, 20000));
    const QString text = form->controls().textEdit->toPlainText();
    ASSERT_EQ(list->count(), 3);
    // Two leading spaces show the second level in the list.
    EXPECT_EQ(list->itemText(1), QStringLiteral("  Its part"));
    EXPECT_EQ(list->accessibleName(), QStringLiteral("Chapter"));
    // A screen reader hears the level the indent shows, and where the place
    // is before the first chapter.
    EXPECT_EQ(list->itemData(1, Qt::AccessibleTextRole).toString(),
              QStringLiteral("Its part, level 2"));
    // Index -1 with a placeholder stands for a place before the first chapter.
    EXPECT_EQ(list->currentIndex(), -1);
    EXPECT_EQ(list->placeholderText(), QStringLiteral("Before the first chapter"));
    EXPECT_TRUE(
        list->accessibleDescription().startsWith(QStringLiteral("Before the first chapter. ")));

    // The keys work from the text box too, which would take them otherwise.
    form->controls().textEdit->setFocus();
    const auto key = [&](int code) {
        // Ctrl with PageDown, PageUp or Home moves the cursor by chapters; the lambda returns the
        // cursor's new position.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(code), Qt::ControlModifier);
        QCoreApplication::processEvents();
        return form->controls().textEdit->textCursor().position();
    };
    const qsizetype one = text.indexOf(QStringLiteral("Chapter One"));
    const qsizetype part = text.indexOf(QStringLiteral("Its part"));
    const qsizetype two = text.indexOf(QStringLiteral("Chapter Two"));
    EXPECT_EQ(key(Qt::Key_PageDown), one);
    EXPECT_EQ(status(), QStringLiteral("Chapter: Chapter One"));
    EXPECT_EQ(key(Qt::Key_PageDown), part);
    EXPECT_TRUE(list->accessibleDescription().startsWith(QStringLiteral("level 2. ")));
    EXPECT_EQ(key(Qt::Key_PageDown), two);
    EXPECT_EQ(list->currentIndex(), 2);
    // PageDown at the last chapter leaves the cursor there and says so instead.
    EXPECT_EQ(key(Qt::Key_PageDown), two);
    EXPECT_EQ(status(), QStringLiteral("This is the last chapter"));
    EXPECT_EQ(key(Qt::Key_PageUp), part);
    // Home goes to the top of the text, before any chapter, so the list shows no choice.
    EXPECT_EQ(key(Qt::Key_Home), 0);
    EXPECT_EQ(status(), QStringLiteral("Top of the text"));
    EXPECT_EQ(list->currentIndex(), -1);

    // A reading from the top: the list follows it, and a chapter chosen in
    // the list moves it.
    click();
    // Three characters into "Chapter One" puts the sound inside the first chapter, index 0 in the
    // list.
    playTo(static_cast<int>(one + 3));
    EXPECT_EQ(list->currentIndex(), 0);
    list->setFocus();
    const auto opens = [&] {
        // The fake's open count is read under its mutex.
        std::lock_guard<std::mutex> lock(audio.mutex);
        return audio.opens;
    };
    const int before = opens();
    // Two Down keys choose "Its part" and then "Chapter Two", each a jump of its own.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    // Each jump opens a stream of its own, the second only once the first
    // one's voice has stopped: wait for the second's sound.
    EXPECT_TRUE(QTest::qWaitFor([&] { return opens() >= before + 2; }, 5000));
    EXPECT_TRUE(audio.last()->waitForSamples(1, 5000));
    // The reading now starts at the chosen chapter's title.
    EXPECT_TRUE(temp.speech.spoken.last().startsWith(QStringLiteral("Chapter Two")));
    EXPECT_EQ(status(), QStringLiteral("Chapter: Chapter Two"));
    EXPECT_EQ(caption(), QStringLiteral("Pause"));

    // Text of no document has no chapters.
    form->controls().clearButton->click();
    // Clearing the text leaves no document, so the list empties and is disabled.
    EXPECT_FALSE(list->isEnabled());
    EXPECT_EQ(list->count(), 0);
    EXPECT_TRUE(temp.dialogs.messages.isEmpty());
}

TEST_F(ReadingCommands, ThePlaceLastHeardIsKeptAndTheDocumentOpensThere) {
    audio.holdPlayback = true;
    Platform platform = threeSentencePdfPlatform();
    const auto open = [&](const QString& document) {
        // Each open builds a new window from the same platform, so only the places file carries
        // the place across.
        form = std::make_unique<MainWindow>(platform);
        form->setDocumentToOpen(document);
        QSignalSpy known(&form->book(), &BookNavigator::chaptersKnown);
        form->startUp();
        // Waits for chaptersKnown before the checks of cursor and status.
        EXPECT_TRUE(known.wait(20000));
    };
    open(pdf);
    const QString text = form->controls().textEdit->toPlainText();
    const int second = static_cast<int>(text.indexOf(QStringLiteral("Second")));
    click();
    // Three characters into "Second", inside the second sentence.
    playTo(second + 3);
    // The pause is what writes the place to the places file.
    click();  // paused: the place is kept
    EXPECT_EQ(status(), QStringLiteral("Paused"));

    // Opened again, and moved to another folder meanwhile, the document
    // stands at that sentence, and the reading goes on from there.
    const QString moved = temp.path(QStringLiteral("moved.pdf"));
    // The document keeps its content under a new name, and its place is still found.
    ASSERT_TRUE(QFile::rename(pdf, moved));
    open(moved);
    // The cursor stands at the start of the sentence last heard, not at the exact character.
    EXPECT_EQ(form->controls().textEdit->textCursor().position(), second);
    EXPECT_EQ(status(), QStringLiteral("Continuing at: Second one follows."));
    click();
    EXPECT_TRUE(audio.last()->waitForSamples(1, 5000));
    EXPECT_TRUE(temp.speech.spoken.last().startsWith(QStringLiteral("Second one follows.")));
    EXPECT_TRUE(temp.dialogs.messages.isEmpty());
}

TEST_F(ReadingCommands, AnotherDocumentOrClearTextStopsTheReadingWhereItWasHeard) {
    audio.holdPlayback = true;
    test::LinkPdfToText(temp.programFolder());
    test::WriteTextPdf(pdf,
                       {QStringLiteral("First one here. Second one follows. Third one ends.")});
    const QString other = temp.path(QStringLiteral("other.pdf"));
    test::WriteTextPdf(other, {QStringLiteral("Other words are here.")});
    Platform platform = temp.platform();
    platform.audio = &audio;
    platform.placesFile = temp.path(QStringLiteral("state/places.json"));
    form = std::make_unique<MainWindow>(platform);
    form->startUp();
    const auto open = [&](const QString& document) {
        QSignalSpy known(&form->book(), &BookNavigator::chaptersKnown);
        form->openPdf(document);
        ASSERT_TRUE(known.wait(20000));
    };
    // A stream counts as silenced when it is stopped, the window holds no voice, and nothing more
    // is written to it while events run.
    const auto silenced = [&](const std::shared_ptr<test::FakeStreamState>& stream) {
        const qint64 written = stream->writtenCount();
        QCoreApplication::processEvents();
        return stream->stopped && !form->reading().voice() && stream->writtenCount() == written;
    };
    open(pdf);
    const QString text = form->controls().textEdit->toPlainText();
    click();
    playTo(static_cast<int>(text.indexOf(QStringLiteral("Second"))) + 3);
    auto stream = audio.last();

    QSignalSpy known(&form->book(), &BookNavigator::chaptersKnown);
    // Opening another document stops the reading at once, before the new text is known.
    form->openPdf(other);
    EXPECT_TRUE(silenced(stream));
    EXPECT_EQ(caption(), QStringLiteral("Start Reading"));
    // Said, while the status bar goes on to the new document.
    EXPECT_EQ(form->controls().announcer->accessibleName(), QStringLiteral("Stopped reading"));
    ASSERT_TRUE(known.wait(20000));
    // The place is kept under the first document's path, at the start of the sentence heard.
    const std::optional<ListenerPlace> kept = PlaceStore(platform.placesFile).find(pdf);
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->opening.startsWith(QStringLiteral("Second one follows.")));

    // Paused, and cleared.
    click();
    ASSERT_TRUE(audio.last()->waitForSamples(1, 5000));
    stream = audio.last();
    // Paused first, so Clear is shown to stop a paused reading too.
    click();
    form->controls().clearButton->click();
    EXPECT_TRUE(silenced(stream));
    EXPECT_EQ(status(), QStringLiteral("Stopped reading"));
    EXPECT_EQ(caption(), QStringLiteral("Start Reading"));
    EXPECT_TRUE(highlighted().isEmpty());

    // A voice that speaks on after an edit of its text stops with Escape.
    prepare(QStringLiteral("Edited while heard. ").repeated(50));
    click();
    ASSERT_TRUE(audio.last()->waitForSamples(1, 5000));
    stream = audio.last();
    // An edit leaves the voice speaking, as seen earlier; Escape is what stops it.
    form->controls().textEdit->appendPlainText(QStringLiteral("More."));
    EXPECT_FALSE(stream->stopped);
    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_TRUE(silenced(stream));
    EXPECT_EQ(status(), QStringLiteral("Stopped reading"));
    EXPECT_TRUE(temp.dialogs.messages.isEmpty());
}

TEST_F(ReadingCommands, AReadingOfTheFirstPagesGoesOnIntoThePagesThatComeLater) {
    test::LinkTool(temp.programFolder(), QStringLiteral("pdfinfo"));
    QStringList pages;
    for (int page = 1; page <= 30; ++page) pages << QStringLiteral("Page %1 is read.").arg(page);
    test::WriteTextPdf(pdf, pages);
    // A pdftotext whose ranges after the first pages come a moment later.
    const QString tool = temp.programFolder() + QStringLiteral("/pdftotext");
    QFile script(tool);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The wrapper runs the real pdftotext, but only a call with "-f 1" among its arguments goes at
    // once; every later range sleeps a second first.
    script.write("#!/bin/sh\ncase \" $* \" in *' -f 1 '*) ;; *) sleep 1 ;; esac\nexec '" +
                 QFile::encodeName(QStandardPaths::findExecutable(QStringLiteral("pdftotext"))) +
                 "' \"$@\"\n");
    script.close();
    // The wrapper must be executable for the window to run it.
    script.setPermissions(script.permissions() | QFile::ExeOwner);

    form->openPdf(pdf);
    QPlainTextEdit* box = form->controls().textEdit;
    // Text shows as soon as the first range is in.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !box->document()->isEmpty(); }, 20000));
    EXPECT_TRUE(form->isTakingOutText());
    // Each page ends in a form feed, so two of them mean only the first pages have arrived.
    EXPECT_EQ(box->toPlainText().count(u'\f'), 2);
    // The click comes while later pages are still being taken out.
    click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form->isTakingOutText(); }, 20000));
    const QString text = box->toPlainText();
    EXPECT_EQ(text.count(u'\f'), 30);
    // The reading takes in the pages that came after the click, until all of the text has been
    // spoken.
    EXPECT_TRUE(QTest::qWaitFor([&] { return temp.speech.spoken.join(QString()) == text; }, 10000))
        << temp.speech.spoken.join(QString()).size() << " of " << text.size();
    EXPECT_EQ(caption(), QStringLiteral("Pause"));
    // Pages added to the box are not edits the user could undo.
    EXPECT_FALSE(box->document()->isUndoAvailable());
    EXPECT_TRUE(temp.dialogs.messages.isEmpty());
}

// Text that comes during a reading and is cut into a piece and an empty one
// (between half a piece and a whole one long) is heard to its end before
// the reading says it finished.
TEST_F(ReadingCommands, AReadingFinishesAtTheEndOfTheTextThatCameDuringIt) {
    audio.holdPlayback = true;
    // One sample per character, so played counts equal character counts.
    temp.speech.samplesPerChar = 1;
    const QString first = QStringLiteral("The first pages. ");
    // kPieceSize / 17 * 2 / 3 copies of a 17-character sentence make about two thirds of a piece,
    // between half a piece and a whole one.
    const QString more = QStringLiteral("More pages came. ").repeated(kPieceSize / 17 * 2 / 3);
    prepare(first);
    click();
    form->bookModel().appendText(more);  // as the document's later pages come
    playTo(int(first.size()));
    // The first text was heard but the appended one was not, so the reading must not have finished
    // yet.
    EXPECT_NE(status(), QStringLiteral("Finished reading"));
    // The voice renders a little ahead of the sound: the rest is played as
    // it comes.
    auto stream = audio.last();
    while (stream->played < first.size() + more.size()) {
        ASSERT_TRUE(stream->waitForSamples(stream->played + 1, 5000));
        // Plays everything buffered so far, then waits for more, until both texts have been
        // played.
        stream->play(stream->buffered);
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return status() == QStringLiteral("Finished reading"); }));
}

TEST_F(ReadingCommands, AnotherVoiceTakesOverAtTheNextSentenceAndIsSaid) {
    audio.holdPlayback = true;
    const QString text = QStringLiteral("First one here. Second one follows! Third one ends?");
    form->controls().voiceList->setCurrentIndex(0);
    prepare(text);
    click();
    const VoiceList voices = form->voiceLister()->voices();
    playTo(6);
    // The voice is changed while "one" of the first sentence is heard.
    form->controls().voiceList->setCurrentIndex(2);
    EXPECT_EQ(status(), QStringLiteral("Voice: %1, from the next sentence")
                            .arg(form->controls().voiceList->currentText()));
    // The sentence being heard ends with the voice it began with.
    playTo(15);
    // Still one synthesis: the old voice finishes the sentence without a new one.
    EXPECT_EQ(temp.speech.spoken, QStringList{text});
    EXPECT_FALSE(audio.last()->paused);
    const auto first = audio.last();
    // Character 16, the start of the second sentence.
    playTo(16);
    // Heard, the sentence's mark hands the reading to a new voice.
    ASSERT_TRUE(QTest::qWaitFor([&] { return audio.last() != first; }, 5000));
    const QString rest = QStringLiteral("Second one follows! Third one ends?");
    ASSERT_TRUE(audio.last()->waitForSamples(rest.size() * temp.speech.samplesPerChar, 5000));
    // The new voice is given only the rest of the text, from the second sentence on.
    EXPECT_EQ(temp.speech.spoken, (QStringList{text, rest}));
    EXPECT_EQ(temp.speech.spokenWith.first().voice, voices.at(0).identifier);
    EXPECT_EQ(temp.speech.spokenWith.last().voice, voices.at(2).identifier);
    EXPECT_EQ(highlighted().value(0), QStringLiteral("Second one follows!"));
    EXPECT_EQ(caption(), QStringLiteral("Pause"));
    // The new voice reads to the end, and the reading ends there.
    playTo(20);
    EXPECT_EQ(highlighted().value(0), QStringLiteral("Third one ends?"));
    // 35 is the length of the rest, the text the new voice was given, so this plays it to its end.
    playTo(35, true);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return form->reading().session().state() == ReadingSession::State::Ended; }));
    // No third synthesis: the new voice read the rest alone.
    EXPECT_EQ(temp.speech.spoken.size(), 2);
    EXPECT_TRUE(temp.dialogs.messages.isEmpty());
    // After the end there is no next sentence to take it up.
    form->controls().voiceList->setCurrentIndex(1);
    EXPECT_FALSE(status().endsWith(QStringLiteral("from the next sentence")));

    // Moving on to the next sentence takes it up at once.
    prepare(text);
    click();
    form->controls().voiceList->setCurrentIndex(0);
    // A sentence jump takes up the pending voice at once, so the status drops "from the next
    // sentence".
    form->nextSentence();
    ASSERT_TRUE(audio.last()->waitForSamples(rest.size() * temp.speech.samplesPerChar, 5000));
    EXPECT_EQ(temp.speech.spoken.last(), rest);
    EXPECT_EQ(temp.speech.spokenWith.last().voice, voices.at(0).identifier);
    EXPECT_EQ(status(), QStringLiteral("Voice: %1").arg(form->controls().voiceList->currentText()));
}

TEST_F(ReadingCommands, CtrlISaysTheChapterAndTheTimesOfTheCursorOrOfTheReading) {
    audio.holdPlayback = true;
    const QString text =
        QStringLiteral("Before.\nOne\nFirst words.\nTwo\nSecond words.\nThree\nLast words.");
    prepare(text);
    const auto at = [&](const char* title) { return text.indexOf(QLatin1String(title)); };
    // Chapters are set directly. The second title already ends in a full stop, which the message
    // does not double; the third is too long and is left out of "Chapter 3 of 3.".
    form->bookModel().setChapters(
        {{1, 1, QStringLiteral("One"), at("One")},
         {1, 1, QStringLiteral("Two."), at("Two")},
         {1, 1, QStringLiteral("A title far too long to be said each time one asks where one is"),
          at("Three")}});
    showActive();
    form->controls().textEdit->setFocus();
    const auto where = [&] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_I, Qt::ControlModifier);
        return status();
    };

    // No reading: the cursor's place, the times at the chosen rate.
    QTextCursor cursor = form->controls().textEdit->textCursor();
    cursor.setPosition(int(at("Two")));
    form->controls().textEdit->setTextCursor(cursor);
    // The percentage is the cursor's share of the text in whole percent: its position times 100,
    // divided by the length.
    EXPECT_EQ(where(), QStringLiteral("Chapter 2 of 3, Two. Less than a minute heard, less than a "
                                      "minute left in the chapter; less than a minute heard, less "
                                      "than a minute left in the book; %1% of the book.")
                           .arg(at("Two") * 100 / text.size()));
    // The status bar's accessible name carries the same text, so a screen reader says it.
    EXPECT_EQ(form->statusBar()->accessibleName(), status());
    cursor.setPosition(2);
    form->controls().textEdit->setTextCursor(cursor);
    // Position 2 lies in "Before.", ahead of the first chapter.
    EXPECT_TRUE(where().startsWith(QStringLiteral("Before chapter 1 of 3. Less than a minute")));

    // A reading: where its sound is, wherever the cursor stands; the
    // status bar follows it into the next chapter.
    cursor.setPosition(0);
    form->controls().textEdit->setTextCursor(cursor);
    click();
    // With a reading going, the sound's place counts, not the cursor left at 0.
    playTo(int(at("Second")) + 2);
    EXPECT_TRUE(where().startsWith(QStringLiteral("Chapter 2 of 3, Two. ")))
        << status().toStdString();
    playTo(int(at("Last")) + 2);
    // No key press here: the status bar follows the reading into the third chapter by itself.
    EXPECT_TRUE(status().startsWith(QStringLiteral("Chapter 3 of 3. Less than a minute heard")))
        << status().toStdString();

    // Without chapters the message has no chapter part.
    form->bookModel().setChapters({});
    EXPECT_TRUE(where().startsWith(QStringLiteral("Less than a minute heard")));
    // The percentage now comes from the reading's position, not the cursor's.
    EXPECT_TRUE(where().endsWith(QStringLiteral("left in the book; %1% of the book.")
                                     .arg(form->reading().position() * 100 / text.size())));
}

TEST_F(ReadingCommands, APronunciationChangesWhatIsSaidButTheHighlightStaysOnTheBoxsWords) {
    audio.holdPlayback = true;
    temp.speech.tellWords = true;
    const auto list = [](const char* text) {
        return std::make_shared<const PronunciationList>(
            PronunciationList::Parse(QString::fromUtf8(text)));
    };
    // Returns false here, with no reading going; during a reading it returns true.
    EXPECT_FALSE(form->reading().setPronunciations(list("Dr = Doctor")));
    prepare(QStringLiteral("Dr Smith came. Then he left."));
    click();
    const QString said = QStringLiteral("Doctor Smith came. Then he left.");
    ASSERT_TRUE(audio.last()->waitForSamples(said.size() * temp.speech.samplesPerChar, 5000));
    QCoreApplication::processEvents();
    EXPECT_EQ(temp.speech.spoken, QStringList{said});
    // The box's "Dr" is highlighted although "Doctor" was said.
    EXPECT_EQ(highlighted(), QStringList({QStringLiteral("Dr Smith came."), QStringLiteral("Dr")}));
    // Character 7 of what the voice was given: "Doctor " is 7 long, so this is "Smith", which
    // stands at 3 in the box.
    playTo(7);
    EXPECT_EQ(highlighted(),
              QStringList({QStringLiteral("Dr Smith came."), QStringLiteral("Smith")}));

    // A list changed during the reading is taken up at the next sentence.
    EXPECT_TRUE(form->reading().setPronunciations(list("Dr = Doctor\nThen = And then")));
    const auto first = audio.last();
    // Character 19 of "Doctor Smith came. Then he left." starts "Then", the sentence where the new
    // list applies.
    playTo(19);
    ASSERT_TRUE(QTest::qWaitFor([&] { return audio.last() != first; }, 5000));
    const QString rest = QStringLiteral("And then he left.");
    ASSERT_TRUE(audio.last()->waitForSamples(rest.size() * temp.speech.samplesPerChar, 5000));
    EXPECT_EQ(temp.speech.spoken.last(), rest);
    // Character 9 of "And then he left." is "he", counted in what the new voice was given.
    playTo(9);
    EXPECT_EQ(highlighted(), QStringList({QStringLiteral("Then he left."), QStringLiteral("he")}));
    EXPECT_TRUE(temp.dialogs.messages.isEmpty());
}

// The voice controls.

TEST_F(ReadingCommands, SlidersShowAndStoreTheirValues) {
    // Each control updates its label and the stored setting at once; the voice index is kept under
    // "Combo1".
    form->controls().volumeSlider->setValue(0);
    EXPECT_EQ(form->controls().volumeLabel->text(), QStringLiteral("Volume Level = 0"));
    EXPECT_EQ(temp.stored(QStringLiteral("Volume Level")), QStringLiteral("0"));
    form->controls().rateSlider->setValue(-10);
    EXPECT_EQ(form->controls().rateLabel->text(), QStringLiteral("Speech Rate = -10"));
    EXPECT_EQ(temp.stored(QStringLiteral("Speech Rate")), QStringLiteral("-10"));
    form->controls().rateSlider->setValue(-3);
    EXPECT_EQ(form->controls().rateLabel->text(), QStringLiteral("Speech Rate = -3"));
    EXPECT_EQ(temp.stored(QStringLiteral("Speech Rate")), QStringLiteral("-3"));
    form->controls().voiceList->setCurrentIndex(1);
    EXPECT_EQ(temp.stored(QStringLiteral("Combo1")), QStringLiteral("1"));
}

TEST_F(ReadingCommands, TheVolumeSliderIsHeardAtOnceAndTheRateFromTheNextSentence) {
    audio.holdPlayback = true;
    const QString text = QStringLiteral("First one here. Second one follows! Third one ends?");
    form->controls().volumeSlider->setValue(50);
    form->controls().rateSlider->setValue(0);
    prepare(text);
    click();
    playTo(6);
    const auto first = audio.last();
    // Volume reaches the running stream's gain at once.
    form->controls().volumeSlider->setValue(10);
    EXPECT_DOUBLE_EQ(first->gain, 0.1);
    form->controls().rateSlider->setValue(4);
    // The rate, unlike the volume, waits for the next sentence, and the status says so.
    EXPECT_EQ(status(), QStringLiteral("Rate 4, from the next sentence"));
    // The sentence being heard ends at the rate it began with.
    playTo(15);
    EXPECT_EQ(temp.speech.spoken, QStringList{text});
    playTo(16);
    ASSERT_TRUE(QTest::qWaitFor([&] { return audio.last() != first; }, 5000));
    const QString rest = QStringLiteral("Second one follows! Third one ends?");
    ASSERT_TRUE(audio.last()->waitForSamples(rest.size() * temp.speech.samplesPerChar, 5000));
    EXPECT_EQ(temp.speech.spoken, (QStringList{text, rest}));
    EXPECT_EQ(temp.speech.spokenWith.last().rate, 4);
    // The new stream keeps the changed gain.
    EXPECT_DOUBLE_EQ(audio.last()->gain, 0.1);
    EXPECT_TRUE(first->stopped);
    // Volume is never handed to the engine: each synthesis here ran at 100.
    for (const SynthesisParams& params : temp.speech.spokenWith) EXPECT_EQ(params.volume, 100);
    EXPECT_TRUE(temp.dialogs.messages.isEmpty());
}

TEST_F(ReadingCommands, TheSleepTimerFadesOutPausesAndKeepsThePlaceHeard) {
    audio.holdPlayback = true;
    Platform platform = threeSentencePdfPlatform();
    form = std::make_unique<MainWindow>(platform);
    form->setDocumentToOpen(pdf);
    QSignalSpy known(&form->book(), &BookNavigator::chaptersKnown);
    form->startUp();
    ASSERT_TRUE(known.wait(20000));
    showActive();
    QComboBox* list = form->controls().sleepList;
    // Ctrl+T from Off chooses 15 minutes; later, from End of chapter, it turns the timer off.
    QTest::keyClick(form.get(), Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(list->currentText(), QStringLiteral("15 minutes"));
    EXPECT_EQ(status(), QStringLiteral("Sleep timer: 15 minutes left"));
    // Where am I tells it too.
    QTest::keyClick(form.get(), Qt::Key_I, Qt::ControlModifier);
    EXPECT_TRUE(status().endsWith(QStringLiteral("book. Sleep timer: 15 minutes left.")))
        << status().toStdString();
    // The last choice of the list is End of chapter.
    list->setCurrentIndex(list->count() - 1);
    EXPECT_EQ(list->currentText(), QStringLiteral("End of chapter"));
    QTest::keyClick(form.get(), Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(status(), QStringLiteral("Sleep timer off"));

    const QString text = form->controls().textEdit->toPlainText();
    const int second = static_cast<int>(text.indexOf(QStringLiteral("Second")));
    form->controls().volumeSlider->setValue(80);
    click();
    playTo(second + 3);
    SleepTimer& timer = form->sleep().timer();
    QSignalSpy expired(&timer, &SleepTimer::expired);
    // A 1200 ms run lets the fade and the expiry both happen within the waits below.
    timer.start(1200);
    // The gain falls below half of 0.8 before the timer expires: the fade.
    ASSERT_TRUE(QTest::qWaitFor([&] { return audio.last()->gain < 0.4; }, 3000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return expired.count() == 1; }, 3000));
    EXPECT_EQ(form->reading().session().state(), ReadingSession::State::Paused);
    EXPECT_EQ(status(), QStringLiteral("Sleep timer: reading paused"));
    // Full volume again for the resume.
    EXPECT_DOUBLE_EQ(audio.last()->gain, 0.8);
    EXPECT_EQ(list->currentText(), QStringLiteral("Off"));
    PlaceStore places(platform.placesFile);
    const std::optional<ListenerPlace> kept = places.find(pdf);
    ASSERT_TRUE(kept);
    // The place kept is the start of the sentence heard, not the exact character three into it.
    EXPECT_EQ(kept->position, second);

    // At the end of the chapter: the reading pauses where the next begins.
    const int third = static_cast<int>(text.indexOf(QStringLiteral("Third")));
    // A single chapter starting at "Third" makes the second sentence the end of the part before
    // it.
    form->bookModel().setChapters({Chapter{1, 0, QStringLiteral("Later"), third}});
    list->setCurrentIndex(list->count() - 1);
    EXPECT_EQ(status(), QStringLiteral("Sleep timer: at the end of the chapter"));
    click();
    // Just before the chapter starts, the reading still plays.
    playTo(third - 2);
    EXPECT_EQ(form->reading().session().state(), ReadingSession::State::Playing);
    // Once the chapter's start is heard the timer fires a second time, and the place kept is that
    // start.
    playTo(third + 3);
    EXPECT_EQ(expired.count(), 2);
    EXPECT_EQ(form->reading().session().state(), ReadingSession::State::Paused);
    EXPECT_EQ(places.find(pdf).value_or(ListenerPlace{}).position, third);
    EXPECT_TRUE(temp.dialogs.messages.isEmpty());
}

}  // namespace
}  // namespace orv
