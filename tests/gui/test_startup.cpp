// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSlider>
#include <QStatusBar>
#include <QTest>
#include <cstdlib>
#include <memory>

#include "gui/MainWindow.h"
#include "gui/Startup.h"
#include "support/FakeSpeech.h"
#include "support/Pdfs.h"
#include "support/Tools.h"

namespace orv {
namespace {

class StartupTest : public ::testing::Test {
protected:
    // Sets LC_ALL to British English for the fixture's whole life, because the order of the voice
    // list depends on the locale.
    StartupTest() : lang_("LC_ALL", "en_GB.UTF-8") {}

    // Builds a fresh window on the current settings and starts it up without running the event
    // loop; the new window is built before the old one is destroyed by the reassignment, so a test
    // may call load() several times.
    MainWindow& load() {
        form = std::make_unique<MainWindow>(temp.platform());
        form->startUp();
        return *form;
    }
    void store(const QString& key, const QString& value) { temp.store(key, value); }
    QVector<test::FakeDialogs::Message> errors() const { return temp.dialogs.errors(); }

    // Declared before temp and form, so the locale is set before either is built and restored only
    // after both are destroyed.
    test::ScopedEnv lang_;
    test::TempPlatform temp;
    std::unique_ptr<MainWindow> form;
};

TEST_F(StartupTest, FirstRunUsesDefaultsAndWritesBackWhatChanged) {
    MainWindow& f = load();
    EXPECT_TRUE(errors().isEmpty());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Orvalen"));
    EXPECT_FALSE(f.windowIcon().isNull());
    // The fake engine offers three voices, and the first, English (Great Britain), is chosen under
    // en_GB.
    ASSERT_EQ(f.controls().voiceList->count(), 3);
    EXPECT_EQ(f.controls().voiceList->currentIndex(), 0);
    EXPECT_EQ(f.controls().voiceList->currentText(),
              QStringLiteral("espeak-ng: English (Great Britain)"));
    // The volume starts at 50 and the rate at 0, and each label shows its slider's value.
    EXPECT_EQ(f.controls().volumeSlider->value(), 50);
    EXPECT_EQ(f.controls().rateSlider->value(), 0);
    EXPECT_EQ(f.controls().volumeLabel->text(), QStringLiteral("Volume Level = 50"));
    EXPECT_EQ(f.controls().rateLabel->text(), QStringLiteral("Speech Rate = 0"));
    // The output folder defaults to the fake desktop folder with a trailing slash.
    EXPECT_EQ(f.controls().outputFolderEdit->text(), QStringLiteral("/home/reader/Desktop/"));
    EXPECT_EQ(f.controls().pdfPathEdit->text(), QString());
    EXPECT_EQ(f.controls().textEdit->toPlainText(), QString());

    // Restoring a value fires its change handler only when the control did
    // not already hold it.
    EXPECT_EQ(temp.stored(QStringLiteral("Combo1")), QStringLiteral("0"));
    EXPECT_EQ(temp.stored(QStringLiteral("Volume Level")), QStringLiteral("50"));
    EXPECT_EQ(temp.stored(QStringLiteral("Text3")), QStringLiteral("/home/reader/Desktop/"));
    // Combo1, Volume Level and Text3 are written because restoring them changed their controls;
    // the rate slider already held 0 and the path box was already empty, so Speech Rate and Text1
    // are never written.
    EXPECT_FALSE(temp.hasStored(QStringLiteral("Speech Rate")));
    EXPECT_FALSE(temp.hasStored(QStringLiteral("Text1")));
}

TEST_F(StartupTest, RestoresStoredValuesReadingNumbersLeniently) {
    store(QStringLiteral("Combo1"), QStringLiteral("2"));
    // 75abc is read as 75: the leading digits count and the rest is ignored without an error.
    store(QStringLiteral("Volume Level"), QStringLiteral("75abc"));
    store(QStringLiteral("Speech Rate"), QStringLiteral("-3"));
    store(QStringLiteral("Text3"), QStringLiteral("/srv/audio books/"));
    store(QStringLiteral("Text1"), QStringLiteral("/nowhere/gone.pdf"));
    MainWindow& f = load();
    EXPECT_TRUE(errors().isEmpty());
    EXPECT_EQ(f.controls().voiceList->currentIndex(), 2);
    EXPECT_EQ(f.controls().volumeSlider->value(), 75);
    EXPECT_EQ(f.controls().rateSlider->value(), -3);
    EXPECT_EQ(f.controls().rateLabel->text(), QStringLiteral("Speech Rate = -3"));
    EXPECT_EQ(f.controls().outputFolderEdit->text(), QStringLiteral("/srv/audio books/"));
    // A remembered document that is gone: the path stays, the text empties.
    EXPECT_EQ(f.controls().pdfPathEdit->text(), QStringLiteral("/nowhere/gone.pdf"));
    EXPECT_EQ(f.controls().textEdit->toPlainText(), QString());
    // Speech Rate is written back because -3 moved the slider away from 0.
    EXPECT_EQ(temp.stored(QStringLiteral("Speech Rate")), QStringLiteral("-3"));
}

TEST_F(StartupTest, StoredVoiceIndexAtOrBeyondTheVoiceCountSelectsNothing) {
    // With three voices, index 3 is one past the end and 17 is far beyond it; both leave nothing
    // selected.
    for (const char* stored : {"3", "17"}) {
        store(QStringLiteral("Combo1"), QLatin1String(stored));
        MainWindow& f = load();
        EXPECT_EQ(f.controls().voiceList->currentIndex(), -1) << stored;
        EXPECT_TRUE(errors().isEmpty()) << stored;
        // The out-of-range index stays stored as it was, neither clamped nor rewritten.
        EXPECT_EQ(temp.stored(QStringLiteral("Combo1")), QLatin1String(stored));
    }
}

TEST_F(StartupTest, TheRememberedVoiceIsFoundByItsIdentifierUnderAnyLocale) {
    {
        MainWindow& f = load();
        f.controls().voiceList->setCurrentIndex(2);  // German, third under en_GB
        // Choosing a voice stores both its identifier and its position.
        EXPECT_EQ(temp.stored(QStringLiteral("Voice Identifier")), QStringLiteral("gmw/de"));
        EXPECT_EQ(temp.stored(QStringLiteral("Combo1")), QStringLiteral("2"));
    }
    // Under a German locale the list starts with German: the index would
    // now name another voice.
    const test::ScopedEnv german("LC_ALL", "de_DE.UTF-8");
    MainWindow& f = load();
    // The voice is found by the stored identifier gmw/de; the stored position 2 would name another
    // voice under this locale.
    EXPECT_EQ(f.controls().voiceList->currentText(), QStringLiteral("espeak-ng: German"));
    EXPECT_TRUE(errors().isEmpty());
}

TEST_F(StartupTest, WithSeveralEnginesOldSettingsKeepTheirEspeakNgVoice) {
    // Flite's slt comes first for English; espeak-ng's voices follow.
    temp.speech.voiceList.append(
        test::EngineVoice(engines::kFlite, "flite:slt", "slt", {QStringLiteral("en-us")}));
    // Loads a fresh window on the current settings file and returns the chosen voice's list data,
    // which is its identifier.
    const auto chosen = [&] {
        MainWindow& f = load();
        EXPECT_TRUE(errors().isEmpty());
        return f.controls().voiceList->currentData().toString();
    };
    EXPECT_EQ(chosen(), QStringLiteral("flite:slt"));
    EXPECT_EQ(form->controls().voiceList->currentText(),
              QStringLiteral("Flite: slt \u2014 English (United States)"));
    // Deleting the settings file also drops the Voice Identifier just stored, so the next load has
    // only Combo1 to go by.
    ASSERT_TRUE(QFile::remove(temp.settingsFile()));
    // A position stored before identifiers were counts espeak-ng's voices:
    // German was the third under en_GB.
    store(QStringLiteral("Combo1"), QStringLiteral("2"));
    // Position 2 is counted among espeak-ng's voices alone, giving gmw/de; with slt in front it
    // now sits at 3, and that position is written back.
    EXPECT_EQ(chosen(), QStringLiteral("gmw/de"));
    EXPECT_EQ(temp.stored(QStringLiteral("Combo1")), QStringLiteral("3"));
    // The stored identifier carries an engine prefix, yet the espeak-ng voice's list data is the
    // bare roa/fr, whereas Flite's entry keeps its flite: prefix.
    store(QStringLiteral("Voice Identifier"), QStringLiteral("espeak-ng:roa/fr"));
    EXPECT_EQ(chosen(), QStringLiteral("roa/fr"));
}

TEST_F(StartupTest, VolumeOutsideItsRangeIsReportedAndStartUpGoesOn) {
    // Each value lies outside its slider's range, and each gives a report of its own.
    store(QStringLiteral("Volume Level"), QStringLiteral("150"));
    store(QStringLiteral("Speech Rate"), QStringLiteral("-11"));
    MainWindow& f = load();
    const auto reports = errors();
    ASSERT_EQ(reports.size(), 2);
    // Only the part before the first double carriage return is compared, which holds the error
    // text and its location.
    EXPECT_EQ(reports[0].text.section(QStringLiteral("\r\r"), 0, 0),
              QStringLiteral(
                  "Invalid property value\r\nin Orvalen11/7/2013.Form1.Form_Load at line 126"));
    EXPECT_TRUE(reports[1].text.contains(QStringLiteral("at line 128\r\r")));
    // After the failed volume the slider reads 0 and its label follows it, and later steps such as
    // the output folder still run.
    EXPECT_EQ(f.controls().volumeSlider->value(), 0);
    EXPECT_EQ(f.controls().volumeLabel->text(), QStringLiteral("Volume Level = 0"));
    EXPECT_EQ(f.controls().outputFolderEdit->text(), QStringLiteral("/home/reader/Desktop/"));
}

TEST_F(StartupTest, DesktopFolderUnknownLeavesTheOutputFolderAndGoesOnWithTheDocument) {
    // Clearing the fake desktop path leaves no desktop folder for the output folder to default to.
    temp.desktop.desktop.clear();
    store(QStringLiteral("Text3"), QStringLiteral("/srv/out/"));
    store(QStringLiteral("Text1"), QStringLiteral("/nowhere/a.pdf"));
    MainWindow& f = load();
    ASSERT_EQ(errors().size(), 1);
    EXPECT_TRUE(errors()[0].text.startsWith(QStringLiteral(
        "Invalid procedure call or argument\r\nin Orvalen11/7/2013.Form1.Form_Load at line 134")));
    // The output folder stays empty even though Text3 was stored, while the document path,
    // restored after it, still arrives.
    EXPECT_EQ(f.controls().outputFolderEdit->text(), QString());
    EXPECT_EQ(f.controls().pdfPathEdit->text(), QStringLiteral("/nowhere/a.pdf"));
}

TEST_F(StartupTest, SettingsThatCannotBeWrittenAreReportedByTheRestoringStatement) {
    ASSERT_TRUE(QDir().mkpath(temp.settingsFile()));  // a folder: unreadable and unwritable
    MainWindow& f = load();
    QStringList lines;
    // Takes each report's location number: the text after "at line " up to the next carriage
    // return.
    for (const auto& report : errors()) {
        lines
            << report.text.section(QStringLiteral("at line "), 1).section(QLatin1Char('\r'), 0, 0);
    }
    // voiceList, the volume slider and the output folder each try to write.
    EXPECT_EQ(lines, (QStringList{"124", "126", "134"}));
    // The failed writes do not stop the slider from taking its default.
    EXPECT_EQ(f.controls().volumeSlider->value(), 50);
}

TEST_F(StartupTest, NoVoicesLeavesTheListEmptyAndSavesNothingFromIt) {
    // The fake engine offers no voices at all.
    temp.speech.voiceList.clear();
    MainWindow& f = load();
    EXPECT_EQ(f.controls().voiceList->count(), 0);
    EXPECT_EQ(f.controls().voiceList->currentIndex(), -1);
    // With nothing selected, Combo1 is never written.
    EXPECT_FALSE(temp.hasStored(QStringLiteral("Combo1")));
    EXPECT_TRUE(errors().isEmpty());
}

TEST_F(StartupTest, NoSpeechEngineIsReportedAndStartUpGoesOn) {
    Platform p = temp.platform();
    // A null speech engine, so there is nothing to list voices from.
    p.speech = nullptr;
    form = std::make_unique<MainWindow>(p);
    form->startUp();
    // At least two reports come from the two steps that need the engine; any later ones are not
    // checked.
    ASSERT_GE(errors().size(), 2u);
    EXPECT_TRUE(errors()[0].text.contains(QStringLiteral("at line 116\r\r")));
    EXPECT_TRUE(errors()[1].text.contains(QStringLiteral("at line 118\r\r")));
    // Start-up still went on to set the volume default.
    EXPECT_EQ(form->controls().volumeSlider->value(), 50);
}

TEST_F(StartupTest, HomePageOpensOnExactlyOneDrawInAHundred) {
    load();
    // The window's single draw asked for a number from 1 to 100 inclusive.
    EXPECT_EQ(temp.random.lastLow, 1);
    EXPECT_EQ(temp.random.lastHigh, 100);
    test::FakeDesktop desktop;
    // Feeds every possible draw from 1 to 100 in turn; exactly one of them opens the home page.
    for (temp.random.value = 1; temp.random.value <= 100; ++temp.random.value)
        ShowHomePageAtRandom(desktop, temp.random);
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_EQ(desktop.opened[0], QUrl(QStringLiteral("https://www.orvalen.org/")));
}

TEST_F(StartupTest, SkinFileRestylesTheWindowAndItsAbsenceLeavesItPlain) {
    // Without a skin file the window carries no style sheet.
    EXPECT_TRUE(load().styleSheet().isEmpty());
    QDir().mkpath(temp.programFolder() + QStringLiteral("/x"));
    // The skin is looked up at x/o.cjs under the program folder, and its contents are used as a Qt
    // style sheet.
    QFile skin(temp.programFolder() + QStringLiteral("/x/o.cjs"));
    ASSERT_TRUE(skin.open(QIODevice::WriteOnly));
    skin.write("QPushButton { color: #123456; }");
    skin.close();
    MainWindow& f = load();
    EXPECT_TRUE(errors().isEmpty());
    EXPECT_TRUE(f.styleSheet().contains(QStringLiteral("#123456")));
    // Applying a skin also turns on background filling for the volume frame.
    EXPECT_TRUE(f.controls().volumeFrame->autoFillBackground());
}

TEST_F(StartupTest, TheRememberedDocumentOrTheOneGivenIsOpened) {
    test::LinkPdfToText(temp.programFolder());
    const QString last = temp.path(QStringLiteral("last.pdf"));
    test::WriteTextPdf(last, {QStringLiteral("Remembered words")});
    store(QStringLiteral("Text1"), last);
    MainWindow& f = load();
    // The window is there at once; the text follows.
    EXPECT_TRUE(f.isTakingOutText());
    // Allows up to 20 seconds for the text to be taken out.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !f.isTakingOutText(); }, 20000));
    EXPECT_TRUE(
        f.controls().textEdit->toPlainText().startsWith(QStringLiteral("Remembered words")));
    EXPECT_EQ(f.mousePointer(), pointer::Default);
    EXPECT_EQ(f.focusWidget(), f.controls().textEdit);  // ready to read

    // A document given on the command line takes the remembered one's place.
    const QString given = QStringLiteral("/home/reader/Books/new book.pdf");
    // A fresh window on the same settings, told which document to open before startUp runs.
    form = std::make_unique<MainWindow>(temp.platform());
    form->setDocumentToOpen(given);
    // Text put in before start-up; the given file does not exist, so the box ends up empty rather
    // than keeping this text.
    form->controls().textEdit->setPlainText(QStringLiteral("stale"));
    form->startUp();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form->isTakingOutText(); }, 20000));
    EXPECT_EQ(form->controls().pdfPathEdit->text(), given);
    // The given document replaces Text1 in the settings.
    EXPECT_EQ(temp.stored(QStringLiteral("Text1")), given);
    EXPECT_EQ(form->controls().textEdit->toPlainText(), QString());
    EXPECT_TRUE(errors().isEmpty());
}

TEST_F(StartupTest, ARememberedDocumentThatIsGoneOrFailsIsSaidInTheStatusBarNotInABox) {
    // Checks that the status bar's message and the announcer's accessible name agree, and returns
    // that message.
    const auto said = [&] {
        const QString status = form->statusBar()->currentMessage();
        EXPECT_EQ(form->controls().announcer->accessibleName(), status);
        return status;
    };
    store(QStringLiteral("Text1"), QStringLiteral("/nowhere/gone.pdf"));
    load();
    // A missing document is reported in the status bar, and errors() stays empty for it.
    EXPECT_EQ(said(), QStringLiteral("The document /nowhere/gone.pdf was not found"));

    test::LinkPdfToText(temp.programFolder());
    const QString broken = temp.path(QStringLiteral("broken.pdf"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A PDF header with no body, so taking out its text fails.
    file.write("%PDF-1.4\nno more\n");
    file.close();
    store(QStringLiteral("Text1"), broken);
    load();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form->isTakingOutText(); }, 20000));
    EXPECT_TRUE(said().startsWith(QStringLiteral("The document ")));
    // The busy pointer is restored once extraction ends, even when it failed.
    EXPECT_EQ(form->mousePointer(), pointer::Default);
    EXPECT_EQ(form->controls().pdfPathEdit->text(), broken);
    EXPECT_TRUE(errors().isEmpty());
}

TEST_F(StartupTest, TheWindowFitsTheScreenCentredAndKeepsItsSize) {
    // True when the framed window lies inside the free area and both centres are within a pixel of
    // each other, which allows for rounding on odd sizes.
    const auto fitsCentred = [](const QWidget& window) {
        const QRect area = window.screen()->availableGeometry();
        const QRect frame = window.frameGeometry();
        return area.contains(frame) && std::abs(frame.center().x() - area.center().x()) <= 1 &&
               std::abs(frame.center().y() - area.center().y()) <= 1;
    };
    // On the tests' screen of 800x600 pixels the window's 760x640 is too tall.
    MainWindow& first = load();
    EXPECT_TRUE(fitsCentred(first));
    // Closing stores the current size as WIDTHxHEIGHT, so 500x400 here.
    first.resize(500, 400);
    EXPECT_TRUE(first.close());
    EXPECT_EQ(temp.stored(QStringLiteral("Window Size")), QStringLiteral("500x400"));

    MainWindow& second = load();
    // The next window starts at the stored size.
    EXPECT_EQ(second.size(), QSize(500, 400));
    EXPECT_TRUE(fitsCentred(second));

    // A stored size far larger than the screen, and one that is not a size at all, both still end
    // up fitting and centred.
    store(QStringLiteral("Window Size"), QStringLiteral("5000x4000"));
    EXPECT_TRUE(fitsCentred(load()));
    store(QStringLiteral("Window Size"), QStringLiteral("wide"));
    EXPECT_TRUE(fitsCentred(load()));
    EXPECT_TRUE(errors().isEmpty());
}

TEST(FitOnScreen, AScaledSmallScreenHoldsTheWholeWindowCentred) {
    // 1280x800 at a scale of 1.5 is 853x533, less a panel at the top.
    const QRect area(0, 27, 853, 506);
    const QSize frame(10, 30);
    // placed is the client rectangle; adding the frame's extra size gives the whole window.
    const QRect placed = FitOnScreen(QSize(760, 640), frame, area);
    const QRect framed(placed.topLeft(), placed.size() + frame);
    EXPECT_TRUE(area.contains(framed));
    // 640 plus the 30 of frame is 670, against an area 506 high, so the window is shrunk until,
    // framed, it fills the area's height exactly.
    EXPECT_EQ(framed.height(), area.height());
    EXPECT_LE(std::abs(framed.center().x() - area.center().x()), 1);
    // A window that fits is left its size.
    EXPECT_EQ(FitOnScreen(QSize(400, 300), frame, area).size(), QSize(400, 300));

    // The window can shrink that far.
    test::TempPlatform temp;
    MainWindow form(temp.platform());
    // The window's minimum size hint plus the frame must fit the same area, or the window could
    // not shrink to the size FitOnScreen gives.
    const QSize least = form.minimumSizeHint() + frame;
    EXPECT_LE(least.width(), area.width());
    EXPECT_LE(least.height(), area.height());
}

}  // namespace
}  // namespace orv
