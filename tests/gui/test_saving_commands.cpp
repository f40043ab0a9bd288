// SPDX-License-Identifier: GPL-3.0-or-later
// Saving MP3 files from the window, and choosing the folder they go into.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QStatusBar>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <memory>

#include "gui/MainWindow.h"
#include "gui/ReadingController.h"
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
    form.controls().readButton->setText(QLatin1String(readCaption::Pause));
    const Voice* reading = form.reading().voice().get();
    save();
    ASSERT_EQ(temp.speech.spokenWith.size(), 1);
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

TEST_F(SavingCommands, ProgressShowsInTheStatusBarAndTheWindowKeepsWorking) {
    temp.speech.samplesPerChar = 400;
    QStringList shown;
    QObject::connect(form.statusBar(), &QStatusBar::messageChanged,
                     [&](const QString& message) { shown << message; });
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(5);
    choose(QStringLiteral("Progress in the window. ").repeated(80));
    save();
    EXPECT_TRUE(shown.contains(QStringLiteral("Saving a.pdf: taking out the text")));
    EXPECT_TRUE(shown.contains(QStringLiteral(
        "Saving a.pdf: 0% done: part 1 of 1, 0% spoken, 0% encoded, 0 MP3 file(s) written")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Saved 1 MP3 file(s)")));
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

TEST_F(SavingCommands, ClosingTheWindowStopsTheSaveAndCleansUp) {
    form.show();
    // The window is closed while the document is being spoken.
    temp.speech.beforeSynthesis = [&] {
        QMetaObject::invokeMethod(
            &form, [&] { form.close(); }, Qt::QueuedConnection);
        QThread::msleep(300);
    };
    choose(QStringLiteral("Some text to save. ").repeated(200));
    save();
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(outputs().isEmpty());
    EXPECT_TRUE(leftInTemp().isEmpty());
    EXPECT_TRUE(temp.dialogs.messages.isEmpty());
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
    QFile script(temp.programFolder() + QStringLiteral("/lame"));
    QFile::remove(script.fileName());
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\ntouch '" + started.toLocal8Bit() + "'\nexec sleep 60\n");
    script.close();
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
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
        EXPECT_EQ(shown.last(), QStringLiteral("Saving was stopped; 0 MP3 file(s) kept")) << key;
        EXPECT_EQ(temp.dialogs.lastText(), QStringLiteral("Saving was stopped.")) << key;
        EXPECT_TRUE(
            QDir(out).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty())
            << key;
        EXPECT_TRUE(leftInTemp().isEmpty()) << key;
    }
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
