// SPDX-License-Identifier: GPL-3.0-or-later
// Saving MP3 files from the window, and choosing the folder they go into.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QStatusBar>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>
#include <tuple>

#include "gui/MainWindow.h"
#include "gui/PronunciationsDialog.h"
#include "gui/ReadingController.h"
#include "gui/ReadingSession.h"
#include "speech/Voice.h"
#include "support/FakeSpeech.h"
#include "support/Pdfs.h"
#include "support/Tools.h"

namespace orv {
namespace {

// The window with the real pdftotext and lame in its program folder.
class SavingCommands : public ::testing::Test {
protected:
    SavingCommands() {
        QDir().mkpath(out);
        QDir().mkpath(tmp);
        test::LinkTools(temp.programFolder());
        temp.speech.samplesPerChar = 8;
        form.startUp();
        form.controls().outputFolderEdit->setText(out + QLatin1Char('/'));
    }

    // A PDF of the given text, chosen in the window.
    void choose(const QString& text) {
        const QString path = temp.path(QStringLiteral("a.pdf"));
        test::WriteTextPdf(path, {text});
        form.controls().pdfPathEdit->setText(path);
    }
    // The save runs beside the window; this waits for its end.
    void save() {
        form.saveAsMp3();
        EXPECT_TRUE(form.isSaving());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !form.isSaving(); }, 60000));
    }
    // An encoder of the test's own in place of lame: sh with the arguments
    // "-h", the WAV file and the MP3 file.
    void writeLame(const QByteArray& script) {
        QFile file(temp.programFolder() + QStringLiteral("/lame"));
        QFile::remove(file.fileName());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n" + script);
        file.close();
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    }
    QStringList outputs() const { return QDir(out).entryList(QDir::Files, QDir::Name); }
    QStringList leftInTemp() const {
        return QDir(tmp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    test::TempPlatform temp;
    const QString out = temp.path(QStringLiteral("out"));
    const QString tmp = temp.path(QStringLiteral("tmp"));
    test::ScopedEnv tempVariable{"TEMP", QFile::encodeName(tmp)};
    MainWindow form{temp.platform()};
};

// The save speaks with a voice of its own, and a reading goes on beside it
// and after it.
TEST_F(SavingCommands, TheSaveSpeaksWithTheControlsChoicesAndLeavesTheReadingAlone) {
    form.controls().voiceList->setCurrentIndex(2);
    form.controls().volumeSlider->setValue(30);
    form.controls().rateSlider->setValue(-4);
    choose(QStringLiteral("Voice check."));
    // A reading under way.
    form.reading().voice() = std::make_unique<Voice>(&temp.speech, nullptr);
    form.reading().session().setState(ReadingSession::State::Playing);
    const Voice* reading = form.reading().voice().get();
    // The list kept in its dialog goes to the save.
    form.editPronunciations();
    ASSERT_TRUE(form.pronunciationsDialog());
    form.pronunciationsDialog()->setEntries({{QStringLiteral("check"), QStringLiteral("test")}});
    form.pronunciationsDialog()->accept();
    save();
    ASSERT_EQ(temp.speech.spokenWith.size(), 1);
    EXPECT_TRUE(temp.speech.spoken[0].contains(QStringLiteral("Voice test.")))
        << temp.speech.spoken[0].toStdString();
    EXPECT_EQ(temp.speech.spokenWith[0].volume, 30);
    EXPECT_EQ(temp.speech.spokenWith[0].rate, -4);
    EXPECT_EQ(temp.speech.spokenWith[0].voice, form.voiceLister()->voices().at(2).identifier);
    // The reading lives on: its button pauses it, with no error box.
    EXPECT_EQ(form.reading().voice().get(), reading);
    EXPECT_EQ(PlainCaption(form.controls().readButton->text()), QStringLiteral("Pause"));
    const int errorsBefore = temp.dialogs.errors().size();
    form.toggleReading();
    EXPECT_EQ(temp.dialogs.errors().size(), errorsBefore);
    EXPECT_EQ(PlainCaption(form.controls().readButton->text()), QStringLiteral("Resume"));
    EXPECT_EQ(outputs(), QStringList{QStringLiteral("a.mp3")});
    EXPECT_EQ(temp.dialogs.lastText(), QStringLiteral("Done."));
    EXPECT_EQ(form.mousePointer(), pointer::Default);
}

// A voice whose server plays its sound itself cannot fill a file: the save
// names the voice closest in language that can, and asks.
TEST_F(SavingCommands, AVoiceThatReadsAloudOnlyAsksToSaveWithTheClosestVoiceThatCan) {
    temp.speech.voiceList.append(test::EngineVoice(engines::kSpeechDispatcher,
                                                   "speechd:espeak-ng/German", "espeak-ng/German",
                                                   {QStringLiteral("de")}, false));
    MainWindow window(temp.platform());
    window.startUp();
    window.controls().outputFolderEdit->setText(out + QLatin1Char('/'));
    const QString path = temp.path(QStringLiteral("a.pdf"));
    test::WriteTextPdf(path, {QStringLiteral("Spoken words.")});
    window.controls().pdfPathEdit->setText(path);
    const int aloud =
        window.controls().voiceList->findData(QStringLiteral("speechd:espeak-ng/German"));
    ASSERT_GE(aloud, 0);
    EXPECT_EQ(window.controls().voiceList->itemData(aloud, Qt::AccessibleDescriptionRole),
              QStringLiteral("Reads aloud only: cannot be saved into files"));
    EXPECT_FALSE(window.controls().voiceList->itemData(0, Qt::AccessibleDescriptionRole).isValid());
    window.controls().voiceList->setCurrentIndex(aloud);
    temp.dialogs.messages.clear();

    temp.dialogs.answers = {Dialogs::Answer::No};
    window.saveAsMp3();
    EXPECT_FALSE(window.isSaving());
    ASSERT_EQ(temp.dialogs.messages.size(), 1);
    EXPECT_EQ(temp.dialogs.messages[0].text,
              QStringLiteral("The voice \"Speech Dispatcher: espeak-ng/German\" reads aloud only "
                             "and cannot be saved into files.\r\n\r\nSave with the voice "
                             "\"espeak-ng: German\" instead?"));
    EXPECT_EQ(temp.dialogs.messages[0].buttons, Dialogs::Buttons::YesNo);
    EXPECT_EQ(window.statusBar()->currentMessage(), QStringLiteral("Nothing was saved"));
    EXPECT_TRUE(temp.speech.spoken.isEmpty());
    EXPECT_TRUE(outputs().isEmpty());

    temp.dialogs.answers = {Dialogs::Answer::Yes};
    window.saveAsMp3();
    ASSERT_TRUE(window.isSaving());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isSaving(); }, 60000));
    ASSERT_EQ(temp.speech.spokenWith.size(), 1);
    EXPECT_EQ(temp.speech.spokenWith[0].voice, QStringLiteral("gmw/de"));
    EXPECT_EQ(outputs(), QStringList{QStringLiteral("a.mp3")});
    // The voice list keeps the user's choice for reading.
    EXPECT_EQ(window.controls().voiceList->currentIndex(), aloud);
}

// The bar moves forward with the share done and the time left, a screen
// reader hears the progress at each tenth of the way (never twice for
// one), and the status that stays names the files and their folder.
TEST_F(SavingCommands, ProgressGoesOnABarIsSaidEachTenthAndTheEndSaysWhereFilesWent) {
    // An encoder that tells its progress as lame does, a few percent at a time.
    writeLame(
        "for p in $(seq 1 3 99); do printf ' 1/9 (%s%%)| \\r' $p >&2; sleep 0.1; done\n"
        "echo mp3 > \"$3\"\n");
    QProgressBar* bar = form.controls().saveProgress;
    EXPECT_EQ(QAccessible::queryAccessibleInterface(bar)->text(QAccessible::Name),
              QStringLiteral("Save progress"));
    QList<int> values;
    QStringList barTexts;
    QObject::connect(bar, &QProgressBar::valueChanged, [&](int value) {
        values << value;
        barTexts << bar->text();
    });
    QList<int> saidTenths;
    QStringList said;
    QObject::connect(form.statusBar(), &QStatusBar::messageChanged, [&](const QString& message) {
        if (form.controls().announcer->accessibleName() != message) return;  // not said
        said << message;
        const QRegularExpressionMatch done =
            QRegularExpression(QStringLiteral(R"(, (\d+)% done)")).match(message);
        if (done.hasMatch()) saidTenths << done.captured(1).toInt() / 10;
    });
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(5);
    choose(QStringLiteral("Progress in the window. ").repeated(80));
    save();

    ASSERT_FALSE(values.isEmpty());
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    EXPECT_EQ(values.last(), 100);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_TRUE(barTexts.filter(QStringLiteral("less than a minute left")).size() > 0)
        << barTexts.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(said.first(), QStringLiteral("Saving a.pdf: taking out the text"));
    // Each tenth once, in order: the encoder's steps reach every one from 2 on.
    EXPECT_TRUE(std::adjacent_find(saidTenths.begin(), saidTenths.end(),
                                   std::greater_equal<int>()) == saidTenths.end())
        << said.join(QStringLiteral(" | ")).toStdString();
    for (int tenth = 2; tenth <= 10; ++tenth) EXPECT_TRUE(saidTenths.contains(tenth)) << tenth;
    EXPECT_EQ(form.statusBar()->currentMessage(),
              QStringLiteral("Saved 1 MP3 file in ") + QDir::toNativeSeparators(out));
    EXPECT_EQ(said.last(), form.statusBar()->currentMessage());
    // Events ran while the text was spoken and encoded, not only between steps.
    EXPECT_GT(ticks, 5);
}

TEST_F(SavingCommands, ASaveThatFailsSaysWhyInAWarningBox) {
    const QString image = temp.path(QStringLiteral("scan.pdf"));
    test::WriteImagePdf(image);
    form.controls().pdfPathEdit->setText(image);
    save();
    ASSERT_FALSE(temp.dialogs.messages.isEmpty());
    EXPECT_TRUE(temp.dialogs.lastText().startsWith(QStringLiteral("Nothing was saved: ")));
    EXPECT_EQ(temp.dialogs.messages.last().icon, Dialogs::Icon::Warning);
    EXPECT_EQ(form.mousePointer(), pointer::Default);
    EXPECT_TRUE(outputs().isEmpty());
}

// Closing during a save asks first, naming what a stop keeps: No goes on
// saving, Yes stops the save, removes its unfinished files and closes.
TEST_F(SavingCommands, ClosingDuringASaveAsksAndOnlyYesStopsItAndCloses) {
    test::ScopedEnv oneEncoder{"ORVALEN_JOBS", "1"};
    form.show();
    // The first piece is encoded, the second never ends.
    const QString first = temp.path(QStringLiteral("first"));
    const QString started = temp.path(QStringLiteral("started"));
    writeLame("if [ -e '" + first.toLocal8Bit() + "' ]; then touch '" + started.toLocal8Bit() +
              "'; exec sleep 60; fi\ntouch '" + first.toLocal8Bit() + "'\necho mp3 > \"$3\"\n");
    const QString document = temp.path(QStringLiteral("a.txt"));
    QFile text(document);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write(QByteArray("Two pieces of text to save. ").repeated(4000));
    text.close();
    form.controls().pdfPathEdit->setText(document);
    form.saveAsMp3();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(started); }, 60000));

    temp.dialogs.answers = {Dialogs::Answer::No};
    EXPECT_FALSE(form.close());
    ASSERT_EQ(temp.dialogs.messages.size(), 1);
    EXPECT_EQ(
        temp.dialogs.messages[0].text,
        QStringLiteral("A save is under way. Stop it and close?\r\n\r\nFinished and kept: a.mp3."));
    EXPECT_EQ(temp.dialogs.messages[0].buttons, Dialogs::Buttons::YesNo);
    QTest::qWait(100);
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.isSaving());

    temp.dialogs.answers = {Dialogs::Answer::Yes};
    form.close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form.isVisible(); }, 60000));
    EXPECT_FALSE(form.isSaving());
    EXPECT_EQ(outputs(), QStringList{QStringLiteral("a.mp3")});
    EXPECT_TRUE(leftInTemp().isEmpty());
    EXPECT_EQ(temp.dialogs.messages.size(), 2);  // the two questions, no box after them
}

TEST_F(SavingCommands, CancelOrEscapeStopsTheSaveAndTheStatusBarSaysSo) {
    EXPECT_EQ(form.controls().cancelSaveButton->accessibleName(), QStringLiteral("Cancel"));
    EXPECT_EQ(form.controls().cancelSaveButton->text(), QStringLiteral("Ca&ncel"));
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_FALSE(form.controls().cancelSaveButton->isVisible());
    // An encoder that never ends: only stopping the save ends it.
    const QString started = temp.path(QStringLiteral("started"));
    writeLame("touch '" + started.toLocal8Bit() + "'\nexec sleep 60\n");
    choose(QStringLiteral("Words that are never encoded."));

    // The button's mnemonic, then Escape wherever the focus is.
    for (const auto& [key, modifier] :
         {std::pair{Qt::Key_N, Qt::AltModifier}, std::pair{Qt::Key_Escape, Qt::NoModifier}}) {
        QFile::remove(started);
        QStringList shown;
        const QMetaObject::Connection watch =
            QObject::connect(form.statusBar(), &QStatusBar::messageChanged,
                             [&](const QString& message) { shown << message; });
        bool visibleWhileSaving = false;
        QTimer press;
        QObject::connect(&press, &QTimer::timeout, [&, key = key, modifier = modifier] {
            if (!QFile::exists(started)) return;
            press.stop();
            visibleWhileSaving = form.controls().cancelSaveButton->isVisible();
            QTest::keyClick(QApplication::focusWidget(), key, modifier);
        });
        press.start(20);
        save();
        QObject::disconnect(watch);
        EXPECT_TRUE(visibleWhileSaving) << key;
        EXPECT_FALSE(form.controls().cancelSaveButton->isVisible()) << key;
        EXPECT_TRUE(shown.contains(QStringLiteral("Stopping the save..."))) << key;
        EXPECT_EQ(shown.last(), QStringLiteral("Saving was stopped; no MP3 files kept")) << key;
        EXPECT_EQ(temp.dialogs.lastText(), QStringLiteral("Saving was stopped.")) << key;
        EXPECT_TRUE(
            QDir(out).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty())
            << key;
        EXPECT_TRUE(leftInTemp().isEmpty()) << key;
    }
}

// The format chosen is said, stored, restored by the next window and taken
// by its saves; a format this version does not know saves MP3.
TEST_F(SavingCommands, TheFormatChosenIsSaidRememberedAndGivenToTheSave) {
    QComboBox* formats = form.controls().saveFormatList;
    EXPECT_EQ(formats->currentText(), QStringLiteral("MP3"));
    EXPECT_EQ(static_cast<const SavingView&>(form).saveRequest().format, AudioFormat::Mp3);
    formats->setCurrentIndex(formats->findText(QStringLiteral("M4B audiobook")));
    EXPECT_EQ(temp.stored(QStringLiteral("Save Format")), QStringLiteral("m4b"));
    EXPECT_EQ(form.statusBar()->currentMessage(), QStringLiteral("Save as: M4B audiobook"));
    EXPECT_EQ(static_cast<const SavingView&>(form).saveRequest().format, AudioFormat::M4b);

    for (const auto& [stored, shown, format] :
         {std::tuple{"m4b", "M4B audiobook", AudioFormat::M4b},
          std::tuple{"OPUS", "Opus", AudioFormat::Opus},
          std::tuple{"flac", "MP3", AudioFormat::Mp3}}) {
        temp.store(QStringLiteral("Save Format"), QLatin1String(stored));
        MainWindow next(temp.platform());
        next.startUp();
        EXPECT_EQ(next.controls().saveFormatList->currentText(), QLatin1String(shown)) << stored;
        EXPECT_EQ(static_cast<const SavingView&>(next).saveRequest().format, format) << stored;
        // Restoring the choice is no change of the user's.
        EXPECT_EQ(temp.stored(QStringLiteral("Save Format")), QLatin1String(stored));
    }
    EXPECT_TRUE(temp.dialogs.errors().isEmpty());
}

TEST_F(SavingCommands, ChoosingAFolderStoresItWithOneTrailingSeparator) {
    form.controls().outputFolderEdit->setText(QStringLiteral("/srv/old/"));
    form.chooseOutputFolder();  // cancelled
    EXPECT_EQ(temp.dialogs.folderTitles, QStringList{QStringLiteral("Please select folder:")});
    EXPECT_EQ(form.controls().outputFolderEdit->text(), QStringLiteral("/srv/old/"));
    EXPECT_EQ(temp.stored(QStringLiteral("Text3")), QStringLiteral("/srv/old/"));

    temp.dialogs.folderAnswers = {QStringLiteral("/home/reader/Audio Books"), QStringLiteral("/")};
    form.chooseOutputFolder();
    EXPECT_EQ(form.controls().outputFolderEdit->text(),
              QStringLiteral("/home/reader/Audio Books/"));
    EXPECT_EQ(temp.stored(QStringLiteral("Text3")), QStringLiteral("/home/reader/Audio Books/"));
    form.chooseOutputFolder();
    EXPECT_EQ(form.controls().outputFolderEdit->text(), QStringLiteral("/"));
    EXPECT_TRUE(temp.dialogs.errors().isEmpty());
}

TEST_F(SavingCommands, TypingAFolderStoresEachIntermediateValue) {
    form.controls().outputFolderEdit->clear();
    form.controls().outputFolderEdit->insert(QStringLiteral("/t"));
    EXPECT_EQ(temp.stored(QStringLiteral("Text3")), QStringLiteral("/t"));
    form.controls().outputFolderEdit->insert(QStringLiteral("m"));
    EXPECT_EQ(temp.stored(QStringLiteral("Text3")), QStringLiteral("/tm"));
}

}  // namespace
}  // namespace orv
