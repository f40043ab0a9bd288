// SPDX-License-Identifier: GPL-3.0-or-later
// The window as a screen reader and the keyboard reach it: through Qt's
// accessibility interfaces, and with keys sent to the active window.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QSlider>
#include <QStatusBar>
#include <QTest>
#include <memory>

#include "ReadingWindow.h"
#include "gui/MainWindow.h"
#include "gui/ReadingController.h"
#include "gui/ReadingSession.h"
#include "speech/Voice.h"
#include "support/FakeAudio.h"
#include "support/FakeSpeech.h"
#include "support/Pdfs.h"
#include "support/Tools.h"

namespace orv {
namespace {

// Reads text of the given kind from the object's accessibility interface, the way a screen reader
// would; when there is no interface it returns a marker string so that a comparison fails legibly.
QString Spoken(QObject* object, QAccessible::Text what = QAccessible::Name) {
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(object);
    return access ? access->text(what) : QStringLiteral("<no interface>");
}

// Adds no members of its own; form, temp, audio, pdf, showActive, status and caption come from
// test::ReadingWindow.
class WindowAccess : public test::ReadingWindow {};

TEST_F(WindowAccess, ControlsSpeakWhatTheyShow) {
    QWidget* controls = form->centralWidget();
    // Each push button is spoken as its caption without the & mnemonic marker, and each has a
    // non-empty description.
    for (QPushButton* button : controls->findChildren<QPushButton*>()) {
        EXPECT_EQ(Spoken(button), PlainCaption(button->text()))
            << button->objectName().toStdString();
        EXPECT_FALSE(Spoken(button).contains(u'&'));
        EXPECT_FALSE(Spoken(button, QAccessible::Description).isEmpty());
    }
    for (QGroupBox* frame : controls->findChildren<QGroupBox*>()) {
        // Group boxes are spoken by their titles.
        EXPECT_EQ(Spoken(frame), frame->title());
    }
    for (QLabel* label : controls->findChildren<QLabel*>()) {
        EXPECT_EQ(Spoken(label), PlainCaption(label->text()));
    }
    EXPECT_EQ(Spoken(form->controls().volumeLabel), QStringLiteral("Volume Level = 50"));
    EXPECT_EQ(Spoken(form->controls().rateLabel), QStringLiteral("Speech Rate = 0"));
    // The value labels' spoken names follow their sliders when the values change.
    form->controls().volumeSlider->setValue(75);
    form->controls().rateSlider->setValue(-4);
    EXPECT_EQ(Spoken(form->controls().volumeLabel), QStringLiteral("Volume Level = 75"));
    EXPECT_EQ(Spoken(form->controls().rateLabel), QStringLiteral("Speech Rate = -4"));
    // Controls without a caption of their own are named all the same.
    for (QWidget* w : std::initializer_list<QWidget*>{
             form->controls().pdfPathEdit, form->controls().textEdit, form->controls().voiceList,
             form->controls().volumeSlider, form->controls().rateSlider,
             form->controls().outputFolderEdit}) {
        EXPECT_FALSE(Spoken(w).isEmpty()) << w->objectName().toStdString();
    }
    // The format list is named after its label, without the colon, speaks
    // its choice and says what each format is.
    QComboBox* formats = form->controls().saveFormatList;
    EXPECT_EQ(formats->accessibleName(), QStringLiteral("Save as"));
    EXPECT_EQ(Spoken(formats, QAccessible::Value), QStringLiteral("MP3"));
    // The description must name all five words, the formats and the tools alike.
    for (const char* format : {"MP3", "M4B audiobook", "Opus", "ffmpeg", "opus-tools"}) {
        EXPECT_TRUE(Spoken(formats, QAccessible::Description).contains(QLatin1String(format)))
            << format;
    }
}

// The voice list keeps its name; its entry says the engine and the language.
TEST_F(WindowAccess, TheVoiceListIsNamedVoiceAndItsEntrySpeaksEngineAndLanguage) {
    QComboBox* list = form->controls().voiceList;
    EXPECT_EQ(list->accessibleName(), QStringLiteral("Voice"));
    // findData looks the voice up by its identifier, so the test does not depend on the order of
    // the list.
    list->setCurrentIndex(list->findData(QStringLiteral("gmw/de")));
    EXPECT_EQ(Spoken(list, QAccessible::Value), QStringLiteral("espeak-ng: German"));
}

// A newcomer reads of every kind of document the window opens, and F1 adds
// the keys and what is read, saved and kept to the help as it always was.
TEST_F(WindowAccess, TheDocumentBoxAndTheHelpNameEveryKindOfDocument) {
    QLineEdit* path = form->controls().pdfPathEdit;
    EXPECT_EQ(Spoken(path), QStringLiteral("Document file path"));
    // The placeholder, the box's description and the chooser button's description must each name
    // all eight kinds and never say "PDF document".
    for (const QString& text :
         {path->placeholderText(), Spoken(path, QAccessible::Description),
          Spoken(form->controls().choosePdfButton, QAccessible::Description)}) {
        EXPECT_TRUE(text.contains(QLatin1String("document"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QLatin1String("PDF document"))) << text.toStdString();
        for (const char* kind :
             {"PDF", "EPUB", "DOCX", "ODT", "HTML", "Markdown", "RTF", "plain text"}) {
            EXPECT_TRUE(text.contains(QLatin1String(kind)))
                << text.toStdString() << " lacks " << kind;
        }
    }

    // F1 reaches a widget only when the window is active and a widget has focus.
    showActive();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    // F1 raises exactly one message, the help.
    ASSERT_EQ(temp.dialogs.messages.size(), 1);
    const QString help = temp.dialogs.lastText();
    // The help opens with its original lines and carriage-return separators, and "Keys:" follows
    // after CR LF pairs.
    EXPECT_TRUE(
        help.startsWith(QStringLiteral("This program will:\r\r*extract text from a PDF.\r\r")));
    EXPECT_TRUE(
        help.contains(QStringLiteral("*handle password protected PDF files.\r\n\r\nKeys:\r\n")));
    for (const QString& part :
         {QStringLiteral("Ctrl+O"), QStringLiteral("F5 or Ctrl+R"), QStringLiteral("Escape"),
          QStringLiteral("Shift+F6"), QStringLiteral("Ctrl+Page Down"), QStringLiteral("Ctrl+Home"),
          QStringLiteral("Ctrl+Shift+S"), QStringLiteral("It reads:"),
          QStringLiteral("PDF, EPUB, DOCX, ODT, HTML, Markdown, RTF or plain text"),
          QStringLiteral("It saves:"), QStringLiteral("It keeps:"), temp.settingsFile()}) {
        EXPECT_TRUE(help.contains(part)) << part.toStdString();
    }
}

TEST_F(WindowAccess, EveryButtonHasAMnemonicOfItsOwnWhateverTheReadButtonSays) {
    // The read button's caption changes with the reading state, so each of its three captions is
    // tried.
    for (const char* caption : {readCaption::Start, readCaption::Pause, readCaption::Resume}) {
        form->controls().readButton->setText(QLatin1String(caption));
        QSet<QString> keys;
        for (QPushButton* button : form->findChildren<QPushButton*>()) {
            // mnemonic() gives the Alt+letter shortcut from the & in a caption, or an empty
            // sequence when there is none.
            const QString key = QKeySequence::mnemonic(button->text()).toString();
            EXPECT_FALSE(key.isEmpty()) << button->objectName().toStdString();
            EXPECT_FALSE(keys.contains(key)) << key.toStdString() << " twice";
            keys.insert(key);
        }
    }
}

// Buttons, boxes and labels each take a letter of their own; the format
// label's letter reaches its list.
TEST_F(WindowAccess, NoTwoControlsShareAMnemonicAndAltSReachesTheFormats) {
    QSet<QString> keys;
    // Captions without a mnemonic are skipped; every other key must not already be in the set.
    const auto take = [&](const QString& caption, const QString& name) {
        const QString key = QKeySequence::mnemonic(caption).toString();
        if (key.isEmpty()) return;
        EXPECT_FALSE(keys.contains(key)) << key.toStdString() << " twice, " << name.toStdString();
        keys.insert(key);
    };
    for (QAbstractButton* button : form->findChildren<QAbstractButton*>()) {
        take(button->text(), button->objectName());
    }
    for (QLabel* label : form->findChildren<QLabel*>()) {
        // Only labels with a buddy pass their letter on to a control, so only those are counted.
        if (label->buddy()) take(label->text(), label->objectName());
    }
    EXPECT_EQ(PlainCaption(form->controls().chapterFilesCheck->text()),
              QStringLiteral("One file per chapter"));
    EXPECT_EQ(PlainCaption(form->controls().saveMp3Button->text()),
              QStringLiteral("Save Audio As MP3"));

    showActive();
    // Alt+S is the format label's mnemonic, and it moves focus to the label's buddy, the format
    // list.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), form->controls().saveFormatList);
}

TEST_F(WindowAccess, TabGoesTopToBottomAndLeavesTheTextBox) {
    showActive();
    EXPECT_EQ(QApplication::focusWidget(), form->controls().choosePdfButton);  // no document yet
    // Starts from the path box, the last entry in the expected cycle, so one full round of Tabs
    // comes back to it.
    form->controls().pdfPathEdit->setFocus();
    const QList<QWidget*> expected{
        form->controls().choosePdfButton,   form->controls().tidyCheck,
        form->controls().textEdit,          form->controls().notesList,
        form->controls().sleepList,         form->controls().loadTextButton,
        form->controls().saveTextButton,    form->controls().clearButton,
        form->controls().samplesButton,     form->controls().pronunciationsButton,
        form->controls().helpButton,        form->controls().voiceList,
        form->controls().volumeSlider,      form->controls().rateSlider,
        form->controls().outputFolderEdit,  form->controls().browseButton,
        form->controls().chapterFilesCheck, form->controls().saveFormatList,
        form->controls().saveMp3Button,     form->controls().readButton,
        form->controls().pdfPathEdit};
    QList<QWidget*> visited;
    for (int i = 0; i < expected.size(); ++i) {
        // Each Tab goes to whichever widget has focus at that moment, so the loop follows the tab
        // chain.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.append(QApplication::focusWidget());
    }
    EXPECT_EQ(visited, expected);
    EXPECT_TRUE(form->controls().textEdit->toPlainText().isEmpty());  // no tab typed into it
}

TEST_F(WindowAccess, KeysRunTheCommandsTheirControlsDescribe) {
    showActive();
    // Splits the combination into a key and modifiers for QTest and sends them to the focused
    // widget.
    const auto press = [&](QKeyCombination keys) {
        QTest::keyClick(QApplication::focusWidget(), keys.key(), keys.keyboardModifiers());
    };
    // Each row holds a shortcut, the button it should press, and the text that must appear for it
    // in the tool tip and the description.
    const struct {
        QKeyCombination keys;
        QPushButton* button;
        const char* shown;
    } table[] = {{Qt::CTRL | Qt::Key_O, form->controls().choosePdfButton, "Ctrl+O"},
                 {QKeyCombination(Qt::Key_F1), form->controls().helpButton, "F1"},
                 {Qt::CTRL | Qt::Key_S, form->controls().saveTextButton, "Ctrl+S"},
                 {Qt::CTRL | Qt::SHIFT | Qt::Key_S, form->controls().saveMp3Button, "Ctrl+Shift+S"},
                 {QKeyCombination(Qt::Key_F5), form->controls().readButton, "F5"},
                 {Qt::CTRL | Qt::Key_R, form->controls().readButton, "Ctrl+R"}};
    for (const auto& row : table) {
        int clicks = 0;
        // Counts clicks for this row only; disconnecting afterwards keeps later rows from adding
        // to the count.
        const auto counter = QObject::connect(row.button, &QPushButton::clicked, [&] { ++clicks; });
        press(row.keys);
        QObject::disconnect(counter);
        // Exactly one click: the shortcut fires once, and nothing else presses the button.
        EXPECT_EQ(clicks, 1) << row.shown;
        EXPECT_TRUE(row.button->toolTip().contains(QLatin1String(row.shown))) << row.shown;
        EXPECT_TRUE(
            Spoken(row.button, QAccessible::Description).contains(QLatin1String(row.shown)));
    }

    // Enter and Space press the focused button.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
        int clicks = 0;
        const auto counter = QObject::connect(form->controls().clearButton, &QPushButton::clicked,
                                              [&] { ++clicks; });
        form->controls().clearButton->setFocus();
        // The key is sent to the button itself, which has focus.
        QTest::keyClick(form->controls().clearButton, key);
        QObject::disconnect(counter);
        EXPECT_EQ(clicks, 1) << key;
    }
}

TEST_F(WindowAccess, EscapePausesAReading) {
    showActive();
    // Playback is held so that the reading is still under way when Escape arrives.
    audio.holdPlayback = true;
    form->controls().pdfPathEdit->setText(pdf);
    form->controls().textEdit->setPlainText(QStringLiteral("Words to read. ").repeated(100));
    form->controls().readButton->click();
    form->controls().textEdit->setFocus();
    // Escape from the text box pauses the reading: the button turns to Resume and the audio stream
    // is paused.
    QTest::keyClick(form->controls().textEdit, Qt::Key_Escape);
    EXPECT_EQ(PlainCaption(form->controls().readButton->text()), QStringLiteral("Resume"));
    EXPECT_TRUE(audio.last()->paused);
    // Once paused, Escape leaves it so.
    QTest::keyClick(form->controls().textEdit, Qt::Key_Escape);
    EXPECT_EQ(PlainCaption(form->controls().readButton->text()), QStringLiteral("Resume"));
}

TEST_F(WindowAccess, EscapeDuringASaveLeavesTheReadButtonAlone) {
    test::LinkTools(temp.programFolder());
    const QString document = temp.path(QStringLiteral("saved.pdf"));
    test::WriteTextPdf(document, {QStringLiteral("Saved while Escape is pressed.")});
    ASSERT_TRUE(QDir().mkpath(temp.path(QStringLiteral("out"))));
    form->controls().outputFolderEdit->setText(temp.path(QStringLiteral("out/")));
    form->controls().pdfPathEdit->setText(document);
    // Sets the session to Playing without a reading, so the button shows Pause, and it must still
    // show Pause after the save.
    form->reading().session().setState(ReadingSession::State::Playing);  // as a reading left it
    bool pressed = false;
    // Sends Escape once, on the first status message shown while saving; pressed prevents a second
    // press.
    QObject::connect(form->statusBar(), &QStatusBar::messageChanged, form.get(), [&] {
        if (pressed || !form->isSaving()) return;
        pressed = true;
        QTest::keyClick(form.get(), Qt::Key_Escape);
    });
    form->saveAsMp3();
    // Waits up to a minute for the save to finish.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form->isSaving(); }, 60000));
    EXPECT_TRUE(pressed);
    // The save leaves the reading alone: Escape stopped the save only.
    EXPECT_EQ(PlainCaption(form->controls().readButton->text()), QStringLiteral("Pause"));
    EXPECT_TRUE(temp.dialogs.errors().isEmpty());
}

// A reading started with F5 while the window saves its book plays on when
// the save ends: neither ends the other.
TEST_F(WindowAccess, AReadingStartedDuringASavePlaysOnAfterTheSaveEnds) {
    test::LinkTools(temp.programFolder());
    const QString document = temp.path(QStringLiteral("saved.pdf"));
    QStringList pages;
    // Twenty pages, each a sentence repeated eight times, so that the save is still running when
    // F5 starts a reading.
    for (int page = 1; page <= 20; ++page) {
        pages << QStringLiteral("Page %1 is saved and read. ").arg(page).repeated(8);
    }
    test::WriteTextPdf(document, pages);
    ASSERT_TRUE(QDir().mkpath(temp.path(QStringLiteral("out"))));
    form->controls().outputFolderEdit->setText(temp.path(QStringLiteral("out/")));
    showActive();
    audio.holdPlayback = true;
    form->openPdf(document);
    // Waits for the text to be taken out before the save begins.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form->isTakingOutText(); }, 20000));
    form->saveAsMp3();
    // The save must be under way when F5 is pressed.
    ASSERT_TRUE(form->isSaving());
    QTest::keyClick(form.get(), Qt::Key_F5);
    // The voice the reading runs on, kept so the test can check that the end of the save leaves
    // that same voice in place.
    const Voice* reading = form->reading().voice().get();
    ASSERT_TRUE(reading);
    auto stream = audio.last();
    // At least one sample has reached the stream, so the reading has begun.
    ASSERT_TRUE(stream->waitForSamples(1, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form->isSaving(); }, 60000));
    EXPECT_EQ(temp.dialogs.lastText(), QStringLiteral("Done."));
    // Same voice, stream not stopped, and the button still says Pause after the save ends.
    EXPECT_EQ(form->reading().voice().get(), reading);
    EXPECT_FALSE(stream->stopped);
    EXPECT_EQ(caption(), QStringLiteral("Pause"));
    // Its sound goes on from where it was.
    const qint64 written = stream->writtenCount();
    // Plays what was buffered, which frees room for the reading to write more.
    stream->play(stream->buffered);
    EXPECT_TRUE(stream->waitForSamples(written + 1, 5000));
    EXPECT_TRUE(temp.dialogs.errors().isEmpty());
}

TEST_F(WindowAccess, TheStatusBarAndTheReadButtonSayWhatHappens) {
    // A screen reader speaks a notification as it appears.
    QAccessibleInterface* notification =
        QAccessible::queryAccessibleInterface(form->controls().announcer);
    ASSERT_TRUE(notification);
    EXPECT_EQ(notification->role(), QAccessible::Notification);
    // Checks that the status bar, its accessible name and the announcer all carry the text, that
    // the announcer is visible, and that the read button speaks the caption.
    const auto says = [&](const QString& text, const char* caption) {
        EXPECT_EQ(status(), text);
        EXPECT_EQ(Spoken(form->statusBar()), text);
        EXPECT_EQ(Spoken(form->controls().announcer), text);
        EXPECT_TRUE(form->controls().announcer->isVisibleTo(form.get()));
        EXPECT_EQ(Spoken(form->controls().readButton), QLatin1String(caption));
    };
    // No document: the button does nothing but says why, even with text.
    form->controls().textEdit->setPlainText(QStringLiteral("Typed text."));
    // With no path set, the click only sets a status message and starts no voice.
    form->controls().readButton->click();
    says(QStringLiteral(
             "Choose a document first: PDF, EPUB, DOCX, ODT, HTML, Markdown, RTF or plain text"),
         "Start Reading");
    EXPECT_FALSE(form->reading().voice());

    audio.holdPlayback = true;
    form->controls().pdfPathEdit->setText(pdf);
    form->controls().readButton->click();
    says(QStringLiteral(u"Reading…"), "Pause");
    form->controls().readButton->click();
    says(QStringLiteral("Paused"), "Resume");
    // Progress is there to be read, not said at every step.
    form->showStatus(QStringLiteral("Saving: 5% done"), MainWindow::Announce::No);
    EXPECT_EQ(Spoken(form->statusBar()), QStringLiteral("Saving: 5% done"));
    EXPECT_EQ(Spoken(form->controls().announcer), QStringLiteral("Paused"));
    form->controls().readButton->click();
    says(QStringLiteral(u"Reading…"), "Pause");

    // The end is said once the last sound was heard, not when it was made.
    auto stream = audio.last();
    // Waits until eleven characters' worth of samples have been written; playback is still held,
    // so none of it has been heard yet.
    ASSERT_TRUE(stream->waitForSamples(11 * temp.speech.samplesPerChar, 5000));
    // Runs pending events; the status must still say Reading because the sound has not yet been
    // heard.
    QCoreApplication::processEvents();
    says(QStringLiteral(u"Reading…"), "Pause");
    // Releasing the buffer lets the last sound play, after which Finished reading appears.
    stream->play(stream->buffered);
    EXPECT_TRUE(QTest::qWaitFor([&] { return status() == QStringLiteral("Finished reading"); }));
    // The button keeps its Pause caption after the reading finishes.
    says(QStringLiteral("Finished reading"), "Pause");
}

}  // namespace
}  // namespace orv
