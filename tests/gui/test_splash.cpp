// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "core/Failure.h"
#include "gui/MainWindow.h"
#include "gui/Splash.h"
#include "support/FakeSpeech.h"

namespace orv {
namespace {

// Counts how often a window was shown.
class ShowCounter : public QObject {
public:
    // Installs itself as an event filter on the window, so every event the window receives passes
    // through eventFilter first; the window is only watched, not owned.
    explicit ShowCounter(QWidget* window) { window->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show) ++shown;
        // Returning false lets each event go on to the window, so counting never changes how the
        // window behaves.
        return false;
    }
    // Number of Show events seen; it stays 0 when the window is never made visible.
    int shown = 0;
};

// Fixture around a test::TempPlatform whose program folder and settings file the helpers below
// write into before a Splash or MainWindow reads them.
class SplashTest : public ::testing::Test {
protected:
    // The Splash subfolder of the program folder, where putPicture places the images the splash
    // may choose from.
    QString splashFolder() const { return tp.programFolder() + QStringLiteral("/Splash"); }

    void putPicture(const QString& name, QSize size, QColor colour = Qt::darkCyan) {
        // mkpath also returns true when the folder already exists, so several pictures can be put
        // into one folder within a test.
        QDir().mkpath(splashFolder());
        // Format_RGB32 has no alpha channel, so the fill colour reads back unchanged, which
        // FirstPictureByNameIsShown relies on when it compares a pixel.
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        // ASSERT_TRUE in a void helper returns only from the helper; the calling test carries on
        // after a failed save.
        ASSERT_TRUE(image.save(splashFolder() + QLatin1Char('/') + name, "PNG"));
    }

    void store(const QString& key, const QString& value) {
        // Writes one key straight into the settings file, before the splash or window under test
        // reads it.
        SettingsStore(tp.settingsFile()).write(key, value);
    }

    test::TempPlatform tp;
};

// Shows the splash and lets the event loop run until it is gone again.
void ShowAndWait(Splash& splash) {
    // Waits only when showForAWhile returned true; qWaitFor runs the event loop while polling, so
    // the splash's timed hiding can happen, and it fails after its default five seconds if the
    // splash stays up.
    if (splash.showForAWhile()) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !splash.isVisible(); }));
    }
}

// Starts the window up and lets the event loop run until that is done.
void StartUp(MainWindow& form) {
    form.startUp();
    // isStartingUp is polled while events are processed, so the steps start-up leaves to the event
    // loop, such as the splash hiding itself, can finish.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form.isStartingUp(); }));
}

TEST_F(SplashTest, WithoutAPictureNothingIsShown) {
    // Round 0 has no Splash folder at all; round 1 has one that holds only a subfolder and a
    // hidden file, and neither counts as a picture.
    for (int round = 0; round < 2; ++round) {
        // First no folder; then one holding a subfolder and a hidden file.
        if (round == 1) {
            QDir().mkpath(splashFolder() + QStringLiteral("/old"));
            QFile hidden(splashFolder() + QStringLiteral("/.directory"));
            // Opening for writing creates the empty hidden file; it is closed when hidden goes out
            // of scope at the end of the if block.
            ASSERT_TRUE(hidden.open(QIODevice::WriteOnly));
        }
        Splash splash(tp.platform());
        ShowCounter counter(&splash);
        ShowAndWait(splash);
        EXPECT_EQ(counter.shown, 0) << round;
        // A splash that never showed has not had its title set either.
        EXPECT_TRUE(splash.windowTitle().isEmpty()) << round;
    }
    // A missing picture raises no dialog of any kind, neither a message nor an error.
    EXPECT_TRUE(tp.dialogs.messages.isEmpty());
}

TEST_F(SplashTest, AnyNonZeroShowAgainSkipsTheSplash) {
    putPicture(QStringLiteral("splash.png"), QSize(40, 30));
    // Each value parses as a non-zero number, including surrounding spaces and an exponent, so
    // each one skips the splash; every round overwrites the same key.
    for (const char* value : {"1", "-1", "0.5", " 1 ", "1e3"}) {
        store(QStringLiteral("ShowAgain"), QLatin1String(value));
        Splash splash(tp.platform());
        ShowCounter counter(&splash);
        ShowAndWait(splash);
        EXPECT_EQ(counter.shown, 0) << value;
    }
    // Reading does not rewrite the setting.
    EXPECT_EQ(tp.stored(QStringLiteral("ShowAgain")), QStringLiteral("1e3"));
}

TEST_F(SplashTest, ZeroInAnyFormShowsTheSplashAndHidesItAgain) {
    putPicture(QStringLiteral("splash.png"), QSize(40, 30));
    // Both values parse as zero: one is padded with spaces, the other is a negative zero.
    for (const char* value : {" 0 ", "-0.0"}) {
        store(QStringLiteral("ShowAgain"), QLatin1String(value));
        Splash splash(tp.platform());
        ShowCounter counter(&splash);
        bool visibleDuringWait = false;
        // Fires 50 ms in, while the splash should still be up; because splash is the timer's
        // context object, the timer cannot fire after that round's splash is destroyed.
        QTimer::singleShot(50, &splash, [&] { visibleDuringWait = splash.isVisible(); });
        ShowAndWait(splash);
        EXPECT_EQ(counter.shown, 1) << value;
        EXPECT_TRUE(visibleDuringWait) << value;
        // By the time ShowAndWait returns, the splash has hidden itself again.
        EXPECT_FALSE(splash.isVisible()) << value;
    }
}

TEST_F(SplashTest, ShowAgainThatIsNotANumberIsAFailure) {
    putPicture(QStringLiteral("splash.png"), QSize(40, 30));
    // Words, an empty value, trailing letters and the words nan and inf are all rejected as not a
    // number.
    for (const char* value : {"yes", "", "1x", "nan", "inf"}) {
        store(QStringLiteral("ShowAgain"), QLatin1String(value));
        Splash splash(tp.platform());
        ShowCounter counter(&splash);
        try {
            // showForAWhile must throw Failure; reaching ADD_FAILURE means it returned normally
            // instead.
            splash.showForAWhile();
            ADD_FAILURE() << "no failure for \"" << value << "\"";
        } catch (const Failure& failure) {
            EXPECT_TRUE(failure.description().contains(QStringLiteral("ShowAgain")));
            EXPECT_TRUE(failure.description().contains(QStringLiteral("not a number")));
        }
        // The failure is thrown before the splash gets any Show event.
        EXPECT_EQ(counter.shown, 0) << value;
    }
}

TEST_F(SplashTest, APictureThatCannotBeLoadedIsReportedByStartUpWhichGoesOn) {
    // A file named .png that holds text, so it is chosen as a picture by its name but fails to
    // load.
    QDir().mkpath(splashFolder());
    QFile broken(splashFolder() + QStringLiteral("/broken.png"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();

    MainWindow form(tp.platform());
    // Start-up reports the load failure in one error dialog and then finishes the rest of its
    // work.
    StartUp(form);
    const auto errors = tp.dialogs.errors();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].text.contains(QStringLiteral("broken.png")));
    // The location is matched together with the two carriage returns that follow it in the report.
    EXPECT_TRUE(errors[0].text.contains(QStringLiteral("Form_Load at line 110\r\r")));
    // The title and the voice list are still set up after the error, with one list entry for each
    // voice the fake speech engine offers.
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Orvalen"));
    EXPECT_EQ(form.controls().voiceList->count(), tp.speech.voiceList.size());
    EXPECT_FALSE(form.splash()->isVisible());
}

TEST_F(SplashTest, StartUpShowsTheSplashBeforeGoingOn) {
    putPicture(QStringLiteral("splash.png"), QSize(40, 30));
    MainWindow form(tp.platform());
    // A marker that stays in place when the timer never finds the splash visible, which makes the
    // first expectation below fail.
    QString formTitleDuringSplash = QStringLiteral("(splash not seen)");
    QTimer::singleShot(50, &form, [&] {
        // form.splash() may still be null when the timer fires, so it is checked before isVisible
        // is called.
        if (form.splash() && form.splash()->isVisible()) formTitleDuringSplash = form.windowTitle();
    });
    StartUp(form);
    EXPECT_EQ(formTitleDuringSplash, QString());  // the title comes after the splash
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Orvalen"));
    EXPECT_FALSE(form.splash()->isVisible());
    EXPECT_TRUE(tp.dialogs.messages.isEmpty());
}

TEST_F(SplashTest, FirstPictureByNameIsShown) {
    putPicture(QStringLiteral("b-second.png"), QSize(50, 40), Qt::red);
    putPicture(QStringLiteral("a-first.png"), QSize(60, 30), Qt::blue);
    putPicture(QStringLiteral(".hidden.png"), QSize(10, 10), Qt::green);
    Splash splash(tp.platform());
    ShowAndWait(splash);
    const QImage shown = splash.pictureLabel->pixmap().toImage();
    EXPECT_EQ(shown.size(), QSize(60, 30));
    EXPECT_EQ(shown.pixelColor(5, 5), QColor(Qt::blue));
}

TEST_F(SplashTest, PictureCheckBoxAndBorderFitTheWindow) {
    // A wide picture and one 700 pixels tall, which is taller than an 800x600 screen; the tall one
    // reaches the max(0, ...) case below.
    for (const QSize picture : {QSize(120, 80), QSize(30, 700)}) {
        // Each round overwrites splash.png, so only one picture is in the folder at a time.
        putPicture(QStringLiteral("splash.png"), picture);
        Splash splash(tp.platform());
        QPoint placeWhileShown;
        QSize framedWhileShown;
        // The position and framed size are read while the splash is shown, because the expected
        // centring is computed from them.
        QTimer::singleShot(50, &splash, [&] {
            placeWhileShown = splash.pos();
            framedWhileShown = splash.frameGeometry().size();
        });
        ShowAndWait(splash);

        // The picture at the top left, 300 twips (20 pixels) of room under it.
        const QSize window = picture + QSize(0, 20);
        EXPECT_EQ(splash.windowTitle(), QStringLiteral("Orvalen"));
        // The label covers the whole window, 20 pixels taller than the picture it holds; for a
        // 120x80 picture the window is 120x100, and the pixmap keeps 120x80.
        EXPECT_EQ(splash.pictureLabel->geometry(), QRect(QPoint(0, 0), window));
        EXPECT_EQ(splash.pictureLabel->pixmap().size(), picture);
        EXPECT_EQ(splash.size(), window);
        // The check box ends 20 twips above the bottom edge, clear of the border.
        EXPECT_EQ(splash.hideNextTime->geometry().bottom(), window.height() - 2);
        // The box starts unticked.
        EXPECT_FALSE(splash.hideNextTime->isChecked());

        // A one-pixel border on the outermost rows and columns, each line
        // reaching the window's far edge.
        EXPECT_EQ(splash.leftBorder->geometry().left(), 0);
        EXPECT_EQ(splash.topBorder->geometry().top(), 0);
        EXPECT_EQ(splash.rightBorder->geometry().left(), window.width() - 1);
        EXPECT_EQ(splash.bottomBorder->geometry().top(), window.height() - 1);
        // QRect::bottom() is top + height - 1, so bottom >= height - 1 means the line reaches the
        // last row; an overlong line also passes.
        for (const SplashLine* line : {splash.leftBorder, splash.rightBorder}) {
            EXPECT_EQ(line->geometry().width(), 1);
            EXPECT_GE(line->geometry().bottom(), window.height() - 1);
        }
        for (const SplashLine* line : {splash.topBorder, splash.bottomBorder}) {
            EXPECT_EQ(line->geometry().height(), 1);
            EXPECT_GE(line->geometry().right(), window.width() - 1);
        }

        // Centred, frame and all, on the screen's free area while shown; one
        // taller than the screen starts at its top.
        const QRect screen = splash.screen()->availableGeometry();
        // For the 30x700 picture on a 600-high area, (600 - framed height) / 2 is negative, so max
        // clamps it to 0 and the window starts at the area's top, while x is still centred.
        EXPECT_EQ(
            placeWhileShown,
            QPoint(screen.x() + (screen.width() - framedWhileShown.width()) / 2,
                   screen.y() + std::max(0, (screen.height() - framedWhileShown.height()) / 2)));
    }
}

TEST_F(SplashTest, ClickingTheCheckBoxDuringTheWaitStoresAtOnce) {
    putPicture(QStringLiteral("splash.png"), QSize(200, 100));
    Splash splash(tp.platform());
    QString afterTick;
    QString afterClear;
    // At 100 ms the box is ticked, and the setting is read back straight after the click, while
    // the splash is still waiting.
    QTimer::singleShot(100, &splash, [&] {
        QTest::mouseClick(splash.hideNextTime, Qt::LeftButton);
        afterTick = tp.stored(QStringLiteral("ShowAgain"));
    });
    // At 250 ms a second click clears the box again; each click writes at once, 1 when the box is
    // ticked and 0 when it is cleared.
    QTimer::singleShot(250, &splash, [&] {
        QTest::mouseClick(splash.hideNextTime, Qt::LeftButton);
        afterClear = tp.stored(QStringLiteral("ShowAgain"));
    });
    ShowAndWait(splash);
    EXPECT_EQ(afterTick, QStringLiteral("1"));
    EXPECT_EQ(afterClear, QStringLiteral("0"));
    // The last click's value is what remains once the splash has hidden.
    EXPECT_EQ(tp.stored(QStringLiteral("ShowAgain")), QStringLiteral("0"));
    EXPECT_TRUE(tp.dialogs.messages.isEmpty());
}

TEST_F(SplashTest, TheCheckBoxIsStoredHoweverItWasTicked) {
    // The splash is only constructed, never shown: its box stores the setting on any toggle, not
    // only on a mouse click.
    Splash splash(tp.platform());
    QAccessibleActionInterface* actions =
        QAccessible::queryAccessibleInterface(splash.hideNextTime)->actionInterface();
    ASSERT_TRUE(actions);
    // A screen reader's toggle action: no click at all.
    actions->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(tp.stored(QStringLiteral("ShowAgain")), QStringLiteral("1"));
    // Space on the focused box.
    QTest::keyClick(splash.hideNextTime, Qt::Key_Space);
    EXPECT_EQ(tp.stored(QStringLiteral("ShowAgain")), QStringLiteral("0"));
    EXPECT_TRUE(tp.dialogs.messages.isEmpty());
}

TEST_F(SplashTest, CheckBoxThatCannotBeStoredIsReportedAsTheClickNotAsStartUp) {
    putPicture(QStringLiteral("splash.png"), QSize(200, 100));
    Platform platform = tp.platform();
    // A folder where the settings file should be: every write fails.
    platform.settingsFile = tp.dir.path() + QStringLiteral("/unwritable");
    // mkpath creates the folder at the settings path and confirms that it exists.
    ASSERT_TRUE(QDir().mkpath(platform.settingsFile));

    MainWindow form(platform);
    bool clicked = false;
    // Clicks the splash's box 100 ms into start-up; if no splash exists yet, clicked stays false
    // and the ASSERT below stops the test.
    QTimer::singleShot(100, &form, [&] {
        if (!form.splash()) return;
        QTest::mouseClick(form.splash()->hideNextTime, Qt::LeftButton);
        clicked = true;
    });
    StartUp(form);
    ASSERT_TRUE(clicked);

    int clickReports = 0;
    for (const auto& error : tp.dialogs.errors()) {
        // No report may carry a location followed by two carriage returns, so the failed write is
        // not reported as a start-up step.
        EXPECT_FALSE(error.text.contains(QStringLiteral("at line 110\r\r")))
            << qPrintable(error.text);
        // Only reports raised from the box's click handler are counted; exactly one is wanted, and
        // it must name the setting.
        if (error.text.contains(QStringLiteral("\r\nin Orvalen.Splash.Check1_Click at line"))) {
            ++clickReports;
            EXPECT_TRUE(error.text.contains(QStringLiteral("ShowAgain")));
        }
    }
    EXPECT_EQ(clickReports, 1);
}

}  // namespace
}  // namespace orv
