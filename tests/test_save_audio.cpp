/*
 * Tests the save-to-MP3 path from naming to encoding. The naming helpers turn a document path into
 * numbered MP3 names and quote the encoder command line. Whole saves then run through
 * MainWindow::saveAsMp3 on text and image PDFs, with the real lame or with replacements that fail.
 * RenderToWav is also exercised on its own. Each whole-save test calls window() first, sets the
 * PDF path, then calls saveAsMp3 and afterwards checks output files, TEMP leftovers, dialogs and
 * the pointer. WavSamples reads WAV files back so that lengths can be compared with sample counts.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QSlider>
#include <QStandardPaths>
#include <QStatusBar>
#include <QThread>
#include <QTimer>
#include <QtEndian>
#include <memory>

#include "gui/MainWindow.h"
#include "export/Mp3Encoding.h"
#include "export/SaveAudio.h"
#include "speech/EspeakEngine.h"
#include "speech/Voice.h"
#include "support/Fakes.h"
#include "support/Pdfs.h"

namespace orv {
namespace {

using test::FakeDialogs;

// SaveAudioBaseName cuts at the last dot of the file name only, so the dot in the folder "a.b" is
// ignored and "c.d.pdf" keeps "c.d.". A name with no dot, such as "report", gains one, and "file."
// already ends in a dot and stays as it is.
TEST(Mp3Names, BaseNameKeepsEverythingBeforeTheLastDotOfTheFileName) {
    EXPECT_EQ(SaveAudioBaseName(QStringLiteral("/a.b/c.d.pdf")), QStringLiteral("c.d."));
    EXPECT_EQ(SaveAudioBaseName(QStringLiteral("/docs/report.final.pdf")),
              QStringLiteral("report.final."));
    EXPECT_EQ(SaveAudioBaseName(QStringLiteral("/my.docs/report")), QStringLiteral("report."));
    EXPECT_EQ(SaveAudioBaseName(QStringLiteral("file.")), QStringLiteral("file."));
}

// Mp3FileName appends "mp3" after the base's trailing dot for piece 1. From piece 2 on, the number
// goes in front of that dot, so "c.d." with 21 gives "c.d21.mp3". JoinPath adds a separator only
// when the folder lacks a trailing one, so "/out", "/out/" and "/" never produce a doubled slash.
TEST(Mp3Names, OrdinalGoesBeforeTheExtensionFromTheSecondPieceOn) {
    EXPECT_EQ(Mp3FileName(QStringLiteral("file."), 1), QStringLiteral("file.mp3"));
    EXPECT_EQ(Mp3FileName(QStringLiteral("file."), 2), QStringLiteral("file2.mp3"));
    EXPECT_EQ(Mp3FileName(QStringLiteral("file."), 10), QStringLiteral("file10.mp3"));
    EXPECT_EQ(Mp3FileName(QStringLiteral("c.d."), 21), QStringLiteral("c.d21.mp3"));
    EXPECT_EQ(JoinPath(QStringLiteral("/out/"), QStringLiteral("a.mp3")),
              QStringLiteral("/out/a.mp3"));
    EXPECT_EQ(JoinPath(QStringLiteral("/out"), QStringLiteral("a.mp3")),
              QStringLiteral("/out/a.mp3"));
    EXPECT_EQ(JoinPath(QStringLiteral("/"), QStringLiteral("a.mp3")), QStringLiteral("/a.mp3"));
}

// The program path, the WAV and the MP3 are each wrapped in double quotes, so the space in
// "/home/a b" stays inside one argument. The two spaces before -h are part of the expected text.
TEST(Mp3Names, EncoderCommandLineQuotesEachPath) {
    EXPECT_EQ(
        WavToMp3CommandLine(QStringLiteral("/opt/orvalen"), QStringLiteral("/tmp/x/output.wav"),
                            QStringLiteral("/home/a b/c.mp3")),
        QStringLiteral("\"/opt/orvalen/lame\"  -h \"/tmp/x/output.wav\" \"/home/a b/c.mp3\""));
}

// A save in a window whose program folder holds the real pdftotext and lame.
class SaveAudioTest : public ::testing::Test {
protected:
    // The output folder name holds a space and double quotes, so every save also tests the quoting
    // on the encoder command line. TEMP is pointed at a private tmp folder so that leftInTemp can
    // show whether the save removed its working files. Eight samples per character make each fake
    // rendering exactly proportional to its text: "abc" gives 24 samples.
    SaveAudioTest() {
        out = temp.dir.path() + QStringLiteral("/out put \"quoted\"");
        tmp = temp.dir.path() + QStringLiteral("/tmp");
        QDir().mkpath(out);
        QDir().mkpath(tmp);
        qputenv("TEMP", tmp.toLocal8Bit());
        test::LinkTools(temp.programFolder());
        temp.speech.samplesPerChar = 8;
    }
    // TEMP is unset so that later tests in the same process do not inherit a folder that is
    // deleted along with temp.
    ~SaveAudioTest() override { qunsetenv("TEMP"); }

    // Each call builds a fresh window and drops the previous one; a real engine can replace the
    // fake one. startUp runs before the output folder is overwritten, so restored settings never
    // choose where files go. The trailing slash matches how folders are stored.
    MainWindow& window(SpeechEngine* engine = nullptr) {
        Platform p = temp.platform();
        if (engine) p.speech = engine;
        form = std::make_unique<MainWindow>(p);
        form->startUp();
        form->outputFolderEdit->setText(out + QLatin1Char('/'));
        return *form;
    }
    QString pdf(const QString& name, const QStringList& pages) {
        const QString path = temp.dir.path() + QLatin1Char('/') + name;
        test::WriteTextPdf(path, pages);
        return path;
    }
    // Sorting by name fixes the order of pieces, for example c.d.mp3 before c.d2.mp3.
    QStringList outputs() const { return QDir(out).entryList(QDir::Files, QDir::Name); }
    // Hidden entries are counted too, so even a leftover dot-file fails the emptiness checks.
    QStringList leftInTemp() const {
        return QDir(tmp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
    // Returns an empty string when no message was shown, so comparisons fail plainly instead of
    // reading past the end of the list.
    QString lastMessage() const {
        return temp.dialogs.messages.isEmpty() ? QString() : temp.dialogs.messages.last().text;
    }

    test::TempPlatform temp;
    QString out;
    QString tmp;
    std::unique_ptr<MainWindow> form;
};

// Samples of a 16-bit mono WAV file, or -1 when it is not one.
qint64 WavSamples(const QString& path, double* peak = nullptr) {
    // Returns -1 if the file cannot be opened, does not start with RIFF, or has no "data" tag.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray b = f.readAll();
    const int data = b.indexOf("data");
    if (!b.startsWith("RIFF") || data < 0) return -1;
    // Everything after the "data" tag and its 4-byte size field counts as audio. For example, a
    // tag at byte 36 in a 1044-byte file leaves 1000 bytes, which is 500 samples; an odd last byte
    // is dropped.
    const qint64 bytes = b.size() - (data + 8);
    // The peak is the largest absolute little-endian 16-bit sample, so silence gives 0.
    if (peak) {
        *peak = 0;
        for (qint64 i = data + 8; i + 1 < b.size(); i += 2) {
            *peak = std::max(*peak, std::abs(double(qFromLittleEndian<qint16>(b.constData() + i))));
        }
    }
    return bytes / 2;
}

// Uses the real espeak-ng engine, so the audio length can be compared with espeak-ng rendering the
// same sentence by itself.
TEST_F(SaveAudioTest, ShortDocumentBecomesOneMp3AsLongAsTheEnginesOwnWav) {
    EspeakEngine espeak;
    MainWindow& f = window(&espeak);
    const QString sentence =
        QStringLiteral("Orvalen reads documents out loud, one page after the other.");
    f.pdfPathEdit->setText(pdf(QStringLiteral("short.pdf"), {sentence}));
    // The same rate 3 is given to the reference through EspeakEngine::WordsPerMinute(3), so both
    // renderings speak at one speed.
    f.rateSlider->setValue(3);
    f.saveAsMp3();

    EXPECT_EQ(outputs(), QStringList{QStringLiteral("short.mp3")});
    EXPECT_EQ(lastMessage(), QStringLiteral("Done."));
    EXPECT_TRUE(temp.dialogs.errors().isEmpty());
    EXPECT_EQ(f.mousePointer(), pointer::Default);
    EXPECT_EQ(f.readingVoice, nullptr);
    EXPECT_TRUE(leftInTemp().isEmpty()) << leftInTemp().join(QLatin1Char(' ')).toStdString();

    // The MP3 decodes to speech as long as espeak-ng's own rendering.
    const QString decoded = temp.dir.path() + QStringLiteral("/decoded.wav");
    // Decodes the saved MP3 back to WAV with the bundled lame, so its length can be measured in
    // samples.
    ASSERT_EQ(QProcess::execute(QStringLiteral(ORVALEN_PROGRAM_DIR "/lame"),
                                {QStringLiteral("--quiet"), QStringLiteral("--decode"),
                                 out + QStringLiteral("/short.mp3"), decoded}),
              0);
    double peak = 0;
    const qint64 samples = WavSamples(decoded, &peak);
    // A peak above 1000 shows that the decoded audio is not silence.
    EXPECT_GT(peak, 1000);

    const QString espeakNg = QStandardPaths::findExecutable(QStringLiteral("espeak-ng"));
    ORV_REQUIRE_TOOL(!espeakNg.isEmpty(), "espeak-ng");
    const QString reference = temp.dir.path() + QStringLiteral("/reference.wav");
    Voice voices(&espeak, nullptr);
    ASSERT_EQ(QProcess::execute(
                  espeakNg, {QStringLiteral("-v"), voices.voices().at(0).identifier,
                             QStringLiteral("-s"), QString::number(EspeakEngine::WordsPerMinute(3)),
                             QStringLiteral("-w"), reference, sentence}),
              0);
    const qint64 expected = WavSamples(reference);
    // The reference must have real length before the 10% tolerance around it means anything.
    ASSERT_GT(expected, 22050);
    EXPECT_NEAR(double(samples), double(expected), expected * 0.1);
}

// Uses the default fake engine. There are 40 pages of a 51-character line repeated 60 times, which
// is 122,400 characters. The spoken total only has to fall between 100,000 and 150,000, so
// extraction may change the spacing a little. That much text must be split into two pieces.
TEST_F(SaveAudioTest, LongDocumentGivesOneNumberedMp3PerPiece) {
    MainWindow& f = window();
    QStringList pages;
    const QString line = QStringLiteral("Page after page of a long book is read into files. ");
    for (int page = 0; page < 40; ++page) pages << line.repeated(60);
    f.pdfPathEdit->setText(pdf(QStringLiteral("c.d.pdf"), pages));
    f.saveAsMp3();

    // The base "c.d." names piece 1 "c.d.mp3" and piece 2 "c.d2.mp3".
    EXPECT_EQ(outputs(), (QStringList{QStringLiteral("c.d.mp3"), QStringLiteral("c.d2.mp3")}));
    EXPECT_EQ(lastMessage(), QStringLiteral("Done."));
    const int spoken = temp.speech.spoken.join(QString()).size();
    EXPECT_GT(spoken, 100000);
    EXPECT_LT(spoken, 150000);
    EXPECT_TRUE(leftInTemp().isEmpty());
}

// A path with no extension still gets its dot from SaveAudioBaseName, giving "report.mp3".
TEST_F(SaveAudioTest, DocumentWithoutADotIsNamedAsItStands) {
    MainWindow& f = window();
    f.pdfPathEdit->setText(
        pdf(QStringLiteral("report"), {QStringLiteral("A report without an extension.")}));
    f.saveAsMp3();
    EXPECT_EQ(outputs(), QStringList{QStringLiteral("report.mp3")});
}

// The fake engine records the settings of each call in spokenWith. A short text makes exactly one
// call, so its voice, volume and rate must be the ones set on the controls.
TEST_F(SaveAudioTest, VoiceVolumeAndRateComeFromTheControls) {
    MainWindow& f = window();
    f.voiceList->setCurrentIndex(2);
    f.volumeSlider->setValue(30);
    f.rateSlider->setValue(-4);
    f.pdfPathEdit->setText(pdf(QStringLiteral("v.pdf"), {QStringLiteral("Voice check.")}));
    f.saveAsMp3();
    ASSERT_EQ(temp.speech.spokenWith.size(), 1);
    EXPECT_EQ(temp.speech.spokenWith[0].volume, 30);
    EXPECT_EQ(temp.speech.spokenWith[0].rate, -4);
    EXPECT_EQ(temp.speech.spokenWith[0].voice, f.voiceLister->voices().at(2).identifier);
}

// An image-only PDF yields no text. The save writes nothing, shows a warning rather than an error,
// resets the pointer and cleans TEMP.
TEST_F(SaveAudioTest, DocumentWithoutTextSavesNothingAndSaysWhy) {
    MainWindow& f = window();
    const QString image = temp.dir.path() + QStringLiteral("/scan.pdf");
    test::WriteImagePdf(image);
    f.pdfPathEdit->setText(image);
    f.saveAsMp3();
    EXPECT_TRUE(outputs().isEmpty());
    EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("Nothing was saved: the document")));
    EXPECT_TRUE(lastMessage().contains(QStringLiteral("gave no text")));
    EXPECT_EQ(temp.dialogs.messages.last().icon, Dialogs::Icon::Warning);
    EXPECT_EQ(f.mousePointer(), pointer::Default);
    EXPECT_TRUE(leftInTemp().isEmpty());
}

// lame is removed before the window is built. Nothing is spoken, so the missing encoder is found
// before any text is synthesised.
TEST_F(SaveAudioTest, MissingEncoderSavesNothingAndSaysWhy) {
    QFile::remove(temp.programFolder() + QStringLiteral("/lame"));
    MainWindow& f = window();
    f.pdfPathEdit->setText(pdf(QStringLiteral("a.pdf"), {QStringLiteral("Some text.")}));
    f.saveAsMp3();
    EXPECT_TRUE(outputs().isEmpty());
    EXPECT_TRUE(lastMessage().contains(QStringLiteral("the MP3 encoder lame is missing")));
    EXPECT_FALSE(lastMessage().contains(QStringLiteral("Done.")));
    EXPECT_TRUE(temp.speech.spoken.isEmpty());
    EXPECT_EQ(f.mousePointer(), pointer::Default);
}

TEST_F(SaveAudioTest, EncoderThatWritesNothingIsNotSuccess) {
    // A stand-in encoder that runs and fails.
    QFile::remove(temp.programFolder() + QStringLiteral("/lame"));
    // /bin/false exits with status 1 and writes nothing, which gives the exit code named in the
    // expected message.
    QFile::link(QStringLiteral("/bin/false"), temp.programFolder() + QStringLiteral("/lame"));
    MainWindow& f = window();
    f.pdfPathEdit->setText(pdf(QStringLiteral("a.pdf"), {QStringLiteral("Some text.")}));
    f.saveAsMp3();
    EXPECT_TRUE(outputs().isEmpty());
    EXPECT_TRUE(lastMessage().contains(
        QStringLiteral("the MP3 encoder wrote nothing for a.mp3 (exit code 1)")));
    EXPECT_TRUE(leftInTemp().isEmpty());
}

// The encoder is given as "-h wav mp3", so $3 in this script is the MP3 path. The script writes
// "half" there and exits 3. The test expects that partial file to be gone and the failure to name
// a.mp3 and code 3.
TEST_F(SaveAudioTest, EncoderThatFailsHalfWayLeavesNoCutOffFile) {
    QFile::remove(temp.programFolder() + QStringLiteral("/lame"));
    QFile script(temp.programFolder() + QStringLiteral("/lame"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\necho half > \"$3\"\nexit 3\n");
    script.close();
    // Without the owner execute bit the script could not be run as the encoder.
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    MainWindow& f = window();
    f.pdfPathEdit->setText(pdf(QStringLiteral("a.pdf"), {QStringLiteral("Some text.")}));
    f.saveAsMp3();
    EXPECT_TRUE(outputs().isEmpty());
    EXPECT_TRUE(
        lastMessage().contains(QStringLiteral("the MP3 encoder failed on a.mp3 (exit code 3)")))
        << lastMessage().toStdString();
}

// Both saves happen in one window. A folder that does not exist is reported first, then /proc is
// reported as unwritable. In neither case is any text spoken.
TEST_F(SaveAudioTest, MissingOrUnwritableOutputFolderSavesNothingAndSaysWhy) {
    MainWindow& f = window();
    f.pdfPathEdit->setText(pdf(QStringLiteral("a.pdf"), {QStringLiteral("Some text.")}));
    f.outputFolderEdit->setText(temp.dir.path() + QStringLiteral("/gone/"));
    f.saveAsMp3();
    EXPECT_TRUE(lastMessage().contains(QStringLiteral("does not exist")));
    // /proc takes no new files, not even from root.
    f.outputFolderEdit->setText(QStringLiteral("/proc/"));
    f.saveAsMp3();
    EXPECT_TRUE(lastMessage().contains(QStringLiteral("cannot be written to")));
    EXPECT_TRUE(temp.speech.spoken.isEmpty());
    EXPECT_EQ(f.mousePointer(), pointer::Default);
}

// 400 samples per character stretch the 1920 characters of text to 768,000 samples, so the save
// takes long enough to observe. Status messages are collected through messageChanged.
TEST_F(SaveAudioTest, ProgressShowsInTheStatusBarAndTheWindowKeepsWorking) {
    temp.speech.samplesPerChar = 400;
    MainWindow& f = window();
    QStringList shown;
    QObject::connect(f.statusBar(), &QStatusBar::messageChanged,
                     [&](const QString& message) { shown << message; });
    int ticks = 0;
    QTimer timer;
    // The 5 ms timer can only tick while saveAsMp3 lets queued events run, so its count shows
    // whether the window stays responsive.
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(5);
    f.pdfPathEdit->setText(
        pdf(QStringLiteral("p.pdf"), {QStringLiteral("Progress in the window. ").repeated(80)}));
    f.saveAsMp3();
    EXPECT_TRUE(shown.contains(QStringLiteral("Saving p.pdf: taking out the text...")));
    EXPECT_TRUE(shown.contains(
        QStringLiteral("Saving p.pdf: part 1 of 1, 0% of the text spoken, 0 MP3 file(s) written")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Saved 1 MP3 file(s)")));
    // Events ran while the text was spoken and encoded, not only between steps.
    EXPECT_GT(ticks, 5);
    EXPECT_EQ(lastMessage(), QStringLiteral("Done."));
}

TEST_F(SaveAudioTest, SaveReleasesTheReadingVoiceAndLeavesItsSlotEmpty) {
    MainWindow& f = window();
    // A reading voice is planted before the save so the test can show the save clears that slot.
    f.readingVoice = std::make_unique<Voice>(&temp.speech, nullptr);
    f.pdfPathEdit->setText(pdf(QStringLiteral("a.pdf"), {QStringLiteral("Some text.")}));
    f.saveAsMp3();
    EXPECT_EQ(f.readingVoice, nullptr);
}

TEST_F(SaveAudioTest, ClosingTheWindowStopsTheSaveAndCleansUp) {
    MainWindow& f = window();
    f.show();
    // The window is closed while the document is being spoken.
    temp.speech.beforeSynthesis = [&] {
        // The close is queued, so it runs only when the save next lets events through. The save
        // must then stop part-way, remove its files and show no message. The sleep makes that pass
        // long enough for the close to land inside it.
        QMetaObject::invokeMethod(
            &f, [&] { f.close(); }, Qt::QueuedConnection);
        QThread::msleep(300);
    };
    f.pdfPathEdit->setText(
        pdf(QStringLiteral("a.pdf"), {QStringLiteral("Some text to save. ").repeated(200)}));
    f.saveAsMp3();
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(outputs().isEmpty());
    EXPECT_TRUE(leftInTemp().isEmpty());
    EXPECT_TRUE(temp.dialogs.messages.isEmpty());
}

TEST_F(SaveAudioTest, SaveToWavReplacesTheFileAndGivesTheVoiceBackToTheSoundOutput) {
    // An older 100,000-byte file at the target path must be replaced, not appended to. The length
    // check proves this: "abc" must give exactly 3 × 8 = 24 samples.
    const QString wav = tmp + QStringLiteral("/piece.wav");
    QFile old(wav);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(100000, 'x'));
    old.close();
    auto voice = std::make_unique<Voice>(&temp.speech, nullptr);
    const VoiceList tokens = voice->voices();
    FakeDialogs dialogs;
    // Index 1 selects tokens.at(1). Afterwards the voice's target is null again, so it no longer
    // writes to the file.
    RenderToWav(dialogs, QStringLiteral("abc"), wav, voice, &tokens, 1);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(WavSamples(wav), 3 * temp.speech.samplesPerChar);
    EXPECT_EQ(voice->target(), nullptr);
    EXPECT_EQ(voice->voice(), tokens.at(1).identifier);

    // With no voice chosen the voice stays as it was.
    voice->setVoice(tokens.at(2));
    // Index -1 leaves the voice chosen earlier with setVoice; "de" gives 2 × 8 = 16 samples.
    RenderToWav(dialogs, QStringLiteral("de"), wav, voice, &tokens, -1);
    EXPECT_EQ(voice->voice(), tokens.at(2).identifier);
    EXPECT_EQ(WavSamples(wav), 2 * temp.speech.samplesPerChar);
}

TEST_F(SaveAudioTest, SaveToWavIntoAMissingFolderReportsAndLeavesNoFile) {
    auto voice = std::make_unique<Voice>(&temp.speech, nullptr);
    FakeDialogs dialogs;
    const QString wav = tmp + QStringLiteral("/gone/piece.wav");
    // The folder "gone" does not exist, so opening the WAV fails. The failure goes to the error
    // dialogs, no file is left, and the target is reset just as after a success.
    RenderToWav(dialogs, QStringLiteral("abc"), wav, voice, nullptr, -1);
    ASSERT_FALSE(dialogs.errors().isEmpty());
    EXPECT_TRUE(dialogs.errors()[0].text.contains(
        QStringLiteral("in Orvalen11/7/2013.Form1.SaveToWav at line 102")));
    EXPECT_FALSE(QFile::exists(wav));
    EXPECT_EQ(voice->target(), nullptr);
}

}  // namespace
}  // namespace orv
