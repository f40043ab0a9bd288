/*
 * Tests MainWindow::startUp: how it restores stored settings, reports values it cannot use and
 * carries on, orders voices by locale, applies an optional skin and cursor file from the program
 * folder, and sometimes opens a web page. StartupTest fixes LC_ALL to a British English locale and
 * builds the window through load(). load() can be called again to replay start-up on the same
 * stored settings. Values are placed with store() before load() and read back with
 * stored()/hasStored(), which shows which change handlers wrote them back. Further tests cover
 * control names, pointer shapes, closing and small helpers.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <memory>

#include "gui/MainWindow.h"
#include "gui/QtPlatform.h"
#include "gui/Startup.h"
#include "speech/Voice.h"
#include "support/Fakes.h"

namespace orv {
namespace {

// Sets an environment variable for the life of a test.
class ScopedEnv {
public:
    // Whether the variable was set, and its old value, are both recorded before it is overwritten.
    // The destructor can then restore it exactly, and an unset variable stays unset instead of
    // becoming empty.
    ScopedEnv(const char* name, const QByteArray& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
        qputenv(name, value);
    }
    ~ScopedEnv() {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; string literals do.
    const char* name_;
    bool had_;
    QByteArray old_;
};

class StartupTest : public ::testing::Test {
protected:
    // lang_ is declared before temp, so the locale is set before the platform is built and is
    // restored only after the platform is gone.
    StartupTest() : lang_("LC_ALL", "en_GB.UTF-8") {}

    // Each call replaces form, destroying any earlier window, so a test can replay start-up after
    // changing what is stored.
    MainWindow& load() {
        form = std::make_unique<MainWindow>(temp.platform());
        form->startUp();
        return *form;
    }
    void store(const QString& key, const QString& value) { temp.store(key, value); }
    QVector<test::FakeDialogs::Message> errors() const { return temp.dialogs.errors(); }

    ScopedEnv lang_;
    test::TempPlatform temp;
    std::unique_ptr<MainWindow> form;
};

// On a first run nothing is stored. The output folder comes from the fake desktop with one
// trailing separator, and the three fake voices fill the list.
TEST_F(StartupTest, FirstRunUsesDefaultsAndWritesBackWhatChanged) {
    MainWindow& f = load();
    EXPECT_TRUE(errors().isEmpty());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Orvalen"));
    EXPECT_FALSE(f.windowIcon().isNull());
    ASSERT_EQ(f.voiceList->count(), 3);
    EXPECT_EQ(f.voiceList->currentIndex(), 0);
    EXPECT_EQ(f.voiceList->currentText(), QStringLiteral("English (Great Britain) [en-gb]"));
    EXPECT_EQ(f.volumeSlider->value(), 50);
    EXPECT_EQ(f.rateSlider->value(), 0);
    EXPECT_EQ(f.volumeLabel->text(), QStringLiteral("Volume Level = 50"));
    EXPECT_EQ(f.rateLabel->text(), QStringLiteral("Speech Rate = 0"));
    EXPECT_EQ(f.outputFolderEdit->text(), QStringLiteral("/home/reader/Desktop/"));
    EXPECT_EQ(f.pdfPathEdit->text(), QString());
    EXPECT_EQ(f.textEdit->toPlainText(), QString());

    // Restoring a value fires its change handler only when the control did
    // not already hold it.
    EXPECT_EQ(temp.stored(QStringLiteral("Combo1")), QStringLiteral("0"));
    EXPECT_EQ(temp.stored(QStringLiteral("Volume Level")), QStringLiteral("50"));
    EXPECT_EQ(temp.stored(QStringLiteral("Text3")), QStringLiteral("/home/reader/Desktop/"));
    EXPECT_FALSE(temp.hasStored(QStringLiteral("Speech Rate")));
    EXPECT_FALSE(temp.hasStored(QStringLiteral("Text1")));
}

// Every stored key is restored. Text1 names a file that does not exist.
TEST_F(StartupTest, RestoresStoredValues) {
    store(QStringLiteral("Combo1"), QStringLiteral("2"));
    store(QStringLiteral("Volume Level"), QStringLiteral("75"));
    store(QStringLiteral("Speech Rate"), QStringLiteral("-3"));
    store(QStringLiteral("Text3"), QStringLiteral("/srv/audio books/"));
    store(QStringLiteral("Text1"), QStringLiteral("/nowhere/gone.pdf"));
    MainWindow& f = load();
    EXPECT_TRUE(errors().isEmpty());
    EXPECT_EQ(f.voiceList->currentIndex(), 2);
    EXPECT_EQ(f.volumeSlider->value(), 75);
    EXPECT_EQ(f.rateSlider->value(), -3);
    EXPECT_EQ(f.rateLabel->text(), QStringLiteral("Speech Rate = -3"));
    EXPECT_EQ(f.outputFolderEdit->text(), QStringLiteral("/srv/audio books/"));
    // A remembered document that is gone: the path stays, the text empties.
    EXPECT_EQ(f.pdfPathEdit->text(), QStringLiteral("/nowhere/gone.pdf"));
    EXPECT_EQ(f.textEdit->toPlainText(), QString());
    // The rate control changed from 0 to -3, so its handler stores the value back.
    EXPECT_EQ(temp.stored(QStringLiteral("Speech Rate")), QStringLiteral("-3"));
}

// There are three voices, so indexes 3 and 17 are both out of range. Nothing is selected, nothing
// is reported, and the stored value is left untouched rather than rewritten.
TEST_F(StartupTest, StoredVoiceIndexAtOrBeyondTheVoiceCountSelectsNothing) {
    for (const char* stored : {"3", "17"}) {
        store(QStringLiteral("Combo1"), QLatin1String(stored));
        MainWindow& f = load();
        EXPECT_EQ(f.voiceList->currentIndex(), -1) << stored;
        EXPECT_TRUE(errors().isEmpty()) << stored;
        EXPECT_EQ(temp.stored(QStringLiteral("Combo1")), QLatin1String(stored));
    }
}

// Only a leading number is read: "75abc" gives 75, while "abc" gives 0 with no error.
TEST_F(StartupTest, VolumeIsReadLeniently) {
    store(QStringLiteral("Volume Level"), QStringLiteral("75abc"));
    EXPECT_EQ(load().volumeSlider->value(), 75);
    store(QStringLiteral("Volume Level"), QStringLiteral("abc"));
    MainWindow& f = load();
    EXPECT_EQ(f.volumeSlider->value(), 0);
    EXPECT_EQ(f.volumeLabel->text(), QStringLiteral("Volume Level = 0"));
    EXPECT_TRUE(errors().isEmpty());
}

// 150 is above the volume range of 0..100 and -11 is below the rate range of -10..10, so each
// produces one report. The volume ends at 0, not at its default of 50. The output folder is still
// filled, which shows that start-up went on after the reports.
TEST_F(StartupTest, VolumeOutsideItsRangeIsReportedAndStartUpGoesOn) {
    store(QStringLiteral("Volume Level"), QStringLiteral("150"));
    store(QStringLiteral("Speech Rate"), QStringLiteral("-11"));
    MainWindow& f = load();
    const auto reports = errors();
    ASSERT_EQ(reports.size(), 2);
    // The report text runs up to a "\r\r" separator, so only the part before it is compared.
    EXPECT_EQ(reports[0].text.section(QStringLiteral("\r\r"), 0, 0),
              QStringLiteral(
                  "Invalid property value\r\nin Orvalen11/7/2013.Form1.Form_Load at line 126"));
    EXPECT_TRUE(reports[1].text.contains(QStringLiteral("at line 128\r\r")));
    EXPECT_EQ(f.volumeSlider->value(), 0);
    EXPECT_EQ(f.volumeLabel->text(), QStringLiteral("Volume Level = 0"));
    EXPECT_EQ(f.outputFolderEdit->text(), QStringLiteral("/home/reader/Desktop/"));
}

// An empty desktop path produces one report, and the output folder stays empty even though Text3
// is stored. The document path is still restored afterwards.
TEST_F(StartupTest, DesktopFolderUnknownLeavesTheOutputFolderAndGoesOnWithTheDocument) {
    temp.desktop.desktop.clear();
    store(QStringLiteral("Text3"), QStringLiteral("/srv/out/"));
    store(QStringLiteral("Text1"), QStringLiteral("/nowhere/a.pdf"));
    MainWindow& f = load();
    ASSERT_EQ(errors().size(), 1);
    EXPECT_TRUE(errors()[0].text.startsWith(QStringLiteral(
        "Invalid procedure call or argument\r\nin Orvalen11/7/2013.Form1.Form_Load at line 134")));
    EXPECT_EQ(f.outputFolderEdit->text(), QString());
    EXPECT_EQ(f.pdfPathEdit->text(), QStringLiteral("/nowhere/a.pdf"));
}

TEST_F(StartupTest, SettingsThatCannotBeWrittenAreReportedByTheRestoringStatement) {
    // A folder at the settings path can be neither read nor written.
    ASSERT_TRUE(QDir().mkpath(temp.settingsFile()));  // a folder: unreadable and unwritable
    MainWindow& f = load();
    QStringList lines;
    for (const auto& report : errors()) {
        // Takes the text between "at line " and the next carriage return of each report, which
        // identifies the statement that failed.
        lines
            << report.text.section(QStringLiteral("at line "), 1).section(QLatin1Char('\r'), 0, 0);
    }
    // voiceList, the volume slider and the output folder each try to write.
    EXPECT_EQ(lines, (QStringList{"124", "126", "134"}));
    // The stored volume could not be read, so the slider keeps its default of 50.
    EXPECT_EQ(f.volumeSlider->value(), 50);
}

// With no voices nothing can be selected, so Combo1 is never written.
TEST_F(StartupTest, NoVoicesLeavesTheListEmptyAndSavesNothingFromIt) {
    temp.speech.voiceList.clear();
    MainWindow& f = load();
    EXPECT_EQ(f.voiceList->count(), 0);
    EXPECT_EQ(f.voiceList->currentIndex(), -1);
    EXPECT_FALSE(temp.hasStored(QStringLiteral("Combo1")));
    EXPECT_TRUE(errors().isEmpty());
}

// A null engine gives at least two reports, and start-up still sets the volume.
TEST_F(StartupTest, NoSpeechEngineIsReportedAndStartUpGoesOn) {
    Platform p = temp.platform();
    p.speech = nullptr;
    form = std::make_unique<MainWindow>(p);
    form->startUp();
    ASSERT_GE(errors().size(), 2u);
    EXPECT_TRUE(errors()[0].text.contains(QStringLiteral("at line 116\r\r")));
    EXPECT_TRUE(errors()[1].text.contains(QStringLiteral("at line 118\r\r")));
    EXPECT_EQ(form->volumeSlider->value(), 50);
}

// The German locale moves the German voice to the front, ahead of the fake engine's other voices.
TEST_F(StartupTest, VoiceOfTheUserLocaleComesFirst) {
    ScopedEnv german("LC_ALL", "de_DE.UTF-8");
    MainWindow& f = load();
    EXPECT_EQ(f.voiceList->itemText(0), QStringLiteral("German [de]"));
    EXPECT_EQ(f.voiceList->itemText(1), QStringLiteral("French [fr-fr]"));
}

// The draw is from 1 to 100. The default fake value opens nothing, while 7 opens one https page.
TEST_F(StartupTest, HomePageOpensOnlyOnOneDrawInAHundred) {
    load();
    EXPECT_EQ(temp.random.lastLow, 1);
    EXPECT_EQ(temp.random.lastHigh, 100);
    EXPECT_TRUE(temp.desktop.opened.isEmpty());
    temp.random.value = 7;
    load();
    ASSERT_EQ(temp.desktop.opened.size(), 1);
    EXPECT_EQ(temp.desktop.opened[0].scheme(), QStringLiteral("https"));
}

// With no x/o.cjs the style sheet stays empty. With the file present, its text becomes the
// window's style sheet and the volume frame fills its background.
TEST_F(StartupTest, SkinFileRestylesTheWindowAndItsAbsenceLeavesItPlain) {
    EXPECT_TRUE(load().styleSheet().isEmpty());
    QDir().mkpath(temp.programFolder() + QStringLiteral("/x"));
    QFile skin(temp.programFolder() + QStringLiteral("/x/o.cjs"));
    ASSERT_TRUE(skin.open(QIODevice::WriteOnly));
    skin.write("QPushButton { color: #123456; }");
    skin.close();
    MainWindow& f = load();
    EXPECT_TRUE(errors().isEmpty());
    EXPECT_TRUE(f.styleSheet().contains(QStringLiteral("#123456")));
    EXPECT_TRUE(f.volumeFrame->autoFillBackground());
}

// A cursor file as Windows writes it: an icon directory of type 2 whose entry
// holds the hot spot.
QString WriteCursor(const QString& path, int hotX, int hotY) {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int i = 4; i < 28; ++i) image.setPixelColor(i, i, Qt::black);
    QImageWriter writer(path, "ico");
    if (!writer.write(image)) return writer.errorString();
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite)) return file.errorString();
    QByteArray data = file.readAll();
    data[2] = 2;
    data[10] = static_cast<char>(hotX);
    data[11] = 0;
    data[12] = static_cast<char>(hotY);
    data[13] = 0;
    file.seek(0);
    file.write(data);
    return {};
}

class PointerTest : public StartupTest {
protected:
    // QTest::mouseMove moves the pointer to the widget's centre, which triggers the window's hover
    // handling.
    void hover(QWidget* widget) { QTest::mouseMove(widget); }
};

// With HAND-M.CUR present, hovering a button gives a bitmap cursor with hot spot (5,3). Hovering
// the text area's viewport returns to the arrow.
TEST_F(PointerTest, HandCursorFileGivesButtonsTheHand) {
    ASSERT_EQ(WriteCursor(temp.programFolder() + QStringLiteral("/HAND-M.CUR"), 5, 3), QString());
    MainWindow& f = load();
    ASSERT_TRUE(errors().isEmpty());
    ASSERT_TRUE(f.hasCustomCursor());
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    hover(f.loadTextButton);
    EXPECT_EQ(f.mousePointer(), pointer::Custom);
    EXPECT_EQ(f.cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(f.cursor().hotSpot(), QPoint(5, 3));
    hover(f.textEdit->viewport());
    EXPECT_EQ(f.mousePointer(), pointer::Default);
    EXPECT_EQ(f.cursor().shape(), Qt::ArrowCursor);
}

// Without the cursor file a button still puts the pointer in the Custom state, but its shape is
// the plain arrow.
TEST_F(PointerTest, WithoutACursorFileButtonsShowTheArrow) {
    MainWindow& f = load();
    EXPECT_FALSE(f.hasCustomCursor());
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    hover(f.choosePdfButton);
    EXPECT_EQ(f.mousePointer(), pointer::Custom);
    EXPECT_EQ(f.cursor().shape(), Qt::ArrowCursor);
}

// Once the hourglass is set it survives hovering other controls. Only the read button switches to
// Custom, and after that the PDF frame returns to Default.
TEST_F(PointerTest, HourglassStaysExceptOverTheReadButton) {
    MainWindow& f = load();
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.setMousePointer(pointer::Hourglass);
    EXPECT_EQ(f.cursor().shape(), Qt::WaitCursor);
    for (QWidget* w : std::initializer_list<QWidget*>{f.saveMp3Button, f.pdfPathEdit, f.textFrame}) {
        hover(w);
        EXPECT_EQ(f.mousePointer(), pointer::Hourglass) << w->objectName().toStdString();
    }
    hover(f.readButton);
    EXPECT_EQ(f.mousePointer(), pointer::Custom);
    hover(f.pdfFrame);
    EXPECT_EQ(f.mousePointer(), pointer::Default);
}

// The window is built without startUp; each of the 27 listed names must exist as a child widget
// with an accessible name.
TEST(Form1Controls, EveryControlIsNamedAndSpeakable) {
    test::TempPlatform temp;
    MainWindow f(temp.platform());
    const char* names[] = {
        "Frame1",      "Frame2",      "Frame3",      "Frame4",      "Frame5",      "Frame6",
        "Text1",       "Text2",       "Text3",       "PushButton1", "PushButton2", "PushButton3",
        "PushButton4", "PushButton5", "PushButton6", "PushButton7", "PushButton8", "PushButton9",
        "Combo1",      "Slider1",     "Slider2",     "lblVolume",   "lblSpeed",    "Label2",
        "Label3",      "Label5",      "Label6"};
    for (const char* name : names) {
        auto* w = f.findChild<QWidget*>(QLatin1String(name));
        ASSERT_NE(w, nullptr) << name;
        EXPECT_FALSE(w->accessibleName().isEmpty()) << name;
    }
    EXPECT_EQ(f.readButton->text(), QStringLiteral("Start Reading"));
    EXPECT_EQ(f.saveMp3Button->text(), QStringLiteral("Save Audio As MP3"));
    EXPECT_EQ(f.outputFrame->title(), QStringLiteral("Save MP3 File(s) To This Folder"));
    EXPECT_EQ(f.loadTextButton->font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(f.volumeSlider->minimum(), 0);
    EXPECT_EQ(f.volumeSlider->maximum(), 100);
    EXPECT_EQ(f.rateSlider->minimum(), -10);
    EXPECT_EQ(f.rateSlider->maximum(), 10);
    EXPECT_EQ(f.volumeSlider->pageStep(), 5);
    EXPECT_EQ(f.rateSlider->singleStep(), 1);
}

// Closing the window must succeed and leave the reading-voice slot empty.
TEST_F(StartupTest, ClosingTheWindowReleasesTheReadingVoice) {
    MainWindow& f = load();
    f.readingVoice = std::make_unique<Voice>(&temp.speech, nullptr);
    f.show();
    EXPECT_TRUE(f.close());
    EXPECT_EQ(f.readingVoice, nullptr);
}

// Each "description|pattern" pair becomes one Qt filter, and pairs are joined with ";;". A
// trailing '|' adds nothing. A description that lacks its pattern gains one in parentheses, with
// ';' turned into spaces: "Pictures|*.png;*.jpg" becomes "Pictures (*.png *.jpg)".
TEST(QtDialogsAdapter, FiltersBecomeQtFilters) {
    EXPECT_EQ(QtDialogs::QtFilter(QStringLiteral("PDF Documents (*.pdf)|*.pdf")),
              QStringLiteral("PDF Documents (*.pdf)"));
    EXPECT_EQ(QtDialogs::QtFilter(QStringLiteral("Text Files (*.txt)|*.txt|All Files (*.*)|*.*|")),
              QStringLiteral("Text Files (*.txt);;All Files (*.*)"));
    EXPECT_EQ(QtDialogs::QtFilter(QStringLiteral("Pictures|*.png;*.jpg")),
              QStringLiteral("Pictures (*.png *.jpg)"));
}

TEST(QtDialogsAdapter, CarriageReturnsBecomeLineBreaks) {
    // "\r\n" and a lone "\r" each become one "\n", so "\r\r" gives an empty line.
    EXPECT_EQ(QtDialogs::LineBreaks(QStringLiteral("a\r\nb\r\rc")), QStringLiteral("a\nb\n\nc"));
}

TEST(DesktopFolder, GainsOneTrailingSeparator) {
    test::FakeDesktop desktop;
    // GetSpecialFolder returns a fixed 512-character buffer with a NUL right after the path.
    // DesktopFolder turns this into the path with one trailing '/'. An empty desktop path gives an
    // empty string.
    EXPECT_EQ(DesktopFolder(desktop), QStringLiteral("/home/reader/Desktop/"));
    const QString raw = GetSpecialFolder(desktop, 0);
    EXPECT_EQ(raw.size(), 512);
    EXPECT_EQ(raw.indexOf(QChar(0)), desktop.desktop.size());
    desktop.desktop.clear();
    EXPECT_EQ(GetSpecialFolder(desktop, 0), QString());
}

// FileExists is true for folders as well, and false for an empty path.
TEST(FileExistsTest, FilesAndFoldersExistEmptyAndMissingDoNot) {
    QTemporaryDir dir;
    EXPECT_TRUE(FileExists(dir.path()));
    EXPECT_FALSE(FileExists(QString()));
    EXPECT_FALSE(FileExists(dir.path() + QStringLiteral("/missing.pdf")));
}

}  // namespace
}  // namespace orv
