// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>
#include <csignal>
#include <thread>

#include "cli/Cli.h"
#include "cli/ConsoleDialogs.h"
#include "cli/ConsoleSaveHost.h"
#include "cli/RunCommand.h"
#include "core/Failure.h"
#include "core/Settings.h"
#include "document/Places.h"
#include "export/AudioFileTags.h"
#include "export/SaveAudio.h"
#include "export/SavedParts.h"
#include "support/FakeAudio.h"
#include "support/FakeSpeech.h"
#include "support/Pdfs.h"
#include "support/Tools.h"

namespace orv {
namespace {

// A headless run with the real pdftotext and lame and a fake engine.
class CliTest : public ::testing::Test {
protected:
    // Builds the fixture: a temporary platform with tool links in its program folder, an output
    // folder inside the temporary folder, and dialogs that write to the captured error stream.
    CliTest() : dialogs(err, QStringLiteral("orvalen")) {
        out_dir = temp.dir.path() + QStringLiteral("/out");
        QDir().mkpath(out_dir);
        test::LinkTools(temp.programFolder());
        // Each character spoken by the fake engine counts for 8 samples, keeping the audio of
        // these tests short.
        temp.speech.samplesPerChar = 8;
    }

    // Turns C string arguments into a QStringList so tests can write argument lists inline.
    int run(std::initializer_list<const char*> args) {
        QStringList list;
        for (const char* a : args) list << QString::fromUtf8(a);
        return run(list);
    }
    int run(const QStringList& list) {
        const ParsedCommandLine parsed = ParseCommandLine(list);
        // A command line that fails to parse never runs: its message goes to errText and the usage
        // status is returned, as the parser itself reports.
        if (!parsed.ok()) {
            errText += parsed.error;
            return kExitUsage;
        }
        // Each run gets a fresh platform from the temporary setup, wired to the fixture's dialogs,
        // fake audio and places file, so choices stored by earlier runs still apply.
        Platform platform = temp.platform();
        platform.dialogs = &dialogs;
        platform.audio = &audio;
        platform.placesFile = placesFile;
        Console console{out, err, false};
        const int status = test::RunCommand(parsed.command, platform, console);
        // Flushes the text streams so outText and errText hold everything the command printed.
        out.flush();
        err.flush();
        return status;
    }
    QString pdf(const QString& name, const QString& text) {
        const QString path = temp.dir.path() + QLatin1Char('/') + name;
        test::WriteTextPdf(path, {text});
        return path;
    }
    // A text document of about `characters` characters of that sentence.
    QString textDocument(const QString& name, const QString& sentence, int characters = 0) {
        const QString path = temp.dir.path() + QLatin1Char('/') + name;
        QString text = sentence;
        while (text.size() < characters) text += QLatin1Char(' ') + sentence;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
        return path;
    }
    // The report's last line.
    QJsonObject lastReported(const QString& report) const {
        QFile file(report);
        if (!file.open(QIODevice::ReadOnly)) return {};
        // Trailing whitespace is trimmed first so the last element is the last JSON line and not
        // an empty string after the final line break.
        const QList<QByteArray> lines = file.readAll().trimmed().split('\n');
        return QJsonDocument::fromJson(lines.last()).object();
    }
    QStringList outputs(const QString& folder) const {
        // Lists only files, sorted by name, so expected lists can be compared directly.
        return QDir(folder).entryList(QDir::Files, QDir::Name);
    }

    test::TempPlatform temp;
    test::FakeAudioOutput audio;
    QString outText;
    QString errText;
    QTextStream out{&outText};
    QTextStream err{&errText};
    ConsoleDialogs dialogs;
    QString out_dir;
    // Left empty unless a test sets it; the tests about resuming point it into the temporary
    // folder.
    QString placesFile;  // none unless a test keeps places
};

TEST_F(CliTest, HelpAndVersionSucceed) {
    // Help goes to standard output and names the --save-mp3 option; version prints the program
    // name and the built version on one line.
    EXPECT_EQ(run({"--help"}), kExitOk);
    EXPECT_TRUE(outText.startsWith(QStringLiteral("Usage: orvalen [DOCUMENT]")));
    EXPECT_TRUE(outText.contains(QStringLiteral("--save-mp3")));
    outText.clear();
    EXPECT_EQ(run({"--version"}), kExitOk);
    EXPECT_EQ(outText, QStringLiteral("orvalen (Orvalen) " ORVALEN_VERSION "\n"));
}

// Under the C locale, beside the fake's espeak-ng voices: Flite's slt (the
// first of the list), and a voice that reads aloud only.
class CliVoices : public CliTest {
protected:
    // LC_ALL is set to C for the fixture's lifetime so voice names and languages come out the same
    // on every machine.
    CliVoices() : locale_("LC_ALL", "C") {
        // The fake engine's voices get two more: one listed first, and one created with false as
        // its last argument, which the later tests show as unable to save.
        temp.speech.voiceList.append(
            test::EngineVoice(engines::kFlite, "flite:slt", "slt", {"en-us", "en"}));
        temp.speech.voiceList.append(test::EngineVoice(engines::kSpeechDispatcher,
                                                       "speechd:espeak-ng/German",
                                                       "espeak-ng/German", {"de"}, false));
    }
    QByteArray document() {
        return pdf(QStringLiteral("a.pdf"), QStringLiteral("Some words.")).toUtf8();
    }
    test::ScopedEnv locale_;
};

TEST_F(CliVoices, ListVoicesGivesEngineIdentifierLanguageAndWhetherItSavesInTheWindowsOrder) {
    EXPECT_EQ(run({"--list-voices"}), kExitOk);
    // Each line is engine, identifier, language and whether it saves, tab-separated, with the
    // voice added first leading the list.
    EXPECT_EQ(outText.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
              (QStringList{"Flite\tflite:slt\ten-us\tyes", "espeak-ng\tgmw/en\ten-gb\tyes",
                           "espeak-ng\troa/fr\tfr-fr\tyes", "espeak-ng\tgmw/de\tde\tyes",
                           "Speech Dispatcher\tspeechd:espeak-ng/German\tde\tno"}));
    temp.speech.voiceList.clear();
    // With no voices at all, listing fails with a plain message rather than printing nothing.
    EXPECT_EQ(run({"--list-voices"}), kExitFailure);
    EXPECT_TRUE(errText.contains(QStringLiteral("orvalen: no voices are installed")));
}

TEST_F(CliVoices, VoiceTakesNewAndOldIdentifiersAndOldChoicesStand) {
    const QByteArray doc = document();
    // Runs a save with the given --voice and returns the identifier the fake engine was asked to
    // speak with, or the error text when the run fails.
    const auto savedWith = [&](const char* voice) {
        temp.speech.spokenWith.clear();
        if (run({"--save-mp3", "--out", out_dir.toUtf8().constData(), "--voice", voice,
                 doc.constData()}) != kExitOk)
            return QStringLiteral("failed: ") + errText;
        return temp.speech.spokenWith.value(0).voice;
    };
    EXPECT_EQ(savedWith("flite:slt"), QStringLiteral("flite:slt"));
    EXPECT_EQ(savedWith("gmw/de"), QStringLiteral("gmw/de"));
    // An identifier with the engine's name in front resolves to the same voice as the bare one.
    EXPECT_EQ(savedWith("espeak-ng:gmw/de"), QStringLiteral("gmw/de"));
    // What named an espeak-ng voice before names it still, though Flite's
    // voice comes first and speaks English too.
    EXPECT_EQ(savedWith("en"), QStringLiteral("gmw/en"));
    EXPECT_EQ(savedWith("english"), QStringLiteral("gmw/en"));
    // A number picks by position, from 0, among the voices listed after the first one: 0 is
    // gmw/en, 1 is roa/fr, 2 is gmw/de.
    EXPECT_EQ(savedWith("1"), QStringLiteral("roa/fr"));
    // A voice's short name finds it even when it is not the first voice.
    EXPECT_EQ(savedWith("slt"), QStringLiteral("flite:slt"));
    // A position stored without an identifier counts espeak-ng's voices.
    temp.store(QStringLiteral("Combo1"), QStringLiteral("2"));
    temp.speech.spokenWith.clear();
    ASSERT_EQ(run({"--save-mp3", "--out", out_dir.toUtf8().constData(), doc.constData()}), kExitOk);
    EXPECT_EQ(temp.speech.spokenWith.value(0).voice, QStringLiteral("gmw/de"));
}

TEST_F(CliVoices, AVoiceThatReadsAloudOnlyIsRefusedForASaveAndNothingIsWritten) {
    const QByteArray doc = document();
    const QByteArray dir = out_dir.toUtf8();
    const QString refusal = QStringLiteral(
        "orvalen: the voice \"Speech Dispatcher: espeak-ng/German\" reads aloud only and cannot "
        "be saved into files; to save with \"espeak-ng: German\" instead, pass --voice gmw/de\n");
    // Refused as a usage error before anything is spoken; the message names the voice that can
    // save and how to choose it.
    EXPECT_EQ(run({"--save-mp3", "--out", dir.constData(), "--voice", "speechd:espeak-ng/German",
                   doc.constData()}),
              kExitUsage);
    EXPECT_EQ(errText, refusal);
    // The remembered voice is refused the same, unless --voice names one
    // that can save.
    temp.store(QStringLiteral("Voice Identifier"), QStringLiteral("speechd:espeak-ng/German"));
    errText.clear();
    EXPECT_EQ(run({"--save-mp3", "--out", dir.constData(), doc.constData()}), kExitUsage);
    EXPECT_EQ(errText, refusal);
    EXPECT_TRUE(temp.speech.spoken.isEmpty());
    // Neither refused run spoke or wrote anything, so no output file exists before the accepted
    // run.
    EXPECT_TRUE(outputs(out_dir).isEmpty());
    EXPECT_EQ(run({"--save-mp3", "--out", dir.constData(), "--voice", "gmw/de", doc.constData()}),
              kExitOk);
    EXPECT_EQ(outputs(out_dir), QStringList{QStringLiteral("a.mp3")});
}

TEST_F(CliTest, SavesTheDocumentAndPrintsTheFilesWritten) {
    const QString doc = pdf(QStringLiteral("report.final.pdf"), QStringLiteral("Text to keep."));
    const QByteArray dir = out_dir.toUtf8();
    const QByteArray path = doc.toUtf8();
    EXPECT_EQ(run({"--save-mp3", "--out", dir.constData(), path.constData()}), kExitOk)
        << errText.toStdString();
    // Only the last extension is replaced, so the dots earlier in the name stay.
    EXPECT_EQ(outputs(out_dir), QStringList{QStringLiteral("report.final.mp3")});
    EXPECT_EQ(outText, out_dir + QStringLiteral("/report.final.mp3\n"));
}

TEST_F(CliTest, AFailingDocumentDoesNotStopTheOthers) {
    const QByteArray dir = out_dir.toUtf8();
    const QByteArray good = pdf(QStringLiteral("good.pdf"), QStringLiteral("Fine text.")).toUtf8();
    const QByteArray folder = temp.dir.path().toUtf8();
    const QByteArray image = (temp.dir.path() + QStringLiteral("/scan.pdf")).toUtf8();
    test::WriteImagePdf(QString::fromUtf8(image));
    // Four documents: a missing path, a folder, a PDF of only an image, and a good one; only the
    // good one is saved, and the run still ends with the failure status.
    EXPECT_EQ(run({"--save-mp3", "--out", dir.constData(), "/nowhere/missing.pdf",
                   folder.constData(), image.constData(), good.constData()}),
              kExitFailure);
    EXPECT_EQ(outputs(out_dir), QStringList{QStringLiteral("good.mp3")});
    EXPECT_TRUE(errText.contains(
        QStringLiteral("orvalen: /nowhere/missing.pdf: No such file or directory\n")));
    EXPECT_TRUE(errText.contains(QStringLiteral(": Is a directory\n")));
    EXPECT_TRUE(errText.contains(QStringLiteral("scan.pdf: nothing was saved: the document")));
    // The image document's path is reported only once, so one failure yields one message.
    EXPECT_EQ(errText.count(QString::fromUtf8(image)), 1) << errText.toStdString();
}

TEST_F(CliTest, RememberedChoicesAreTheDefaultsAndOptionsOverrideThem) {
    temp.store(QStringLiteral("Volume Level"), QStringLiteral("30"));
    temp.store(QStringLiteral("Speech Rate"), QStringLiteral("-2"));
    temp.store(QStringLiteral("Combo1"), QStringLiteral("1"));
    // The stored output folder ends with a slash, and the run without --out still writes into
    // out_dir.
    temp.store(QStringLiteral("Text3"), out_dir + QLatin1Char('/'));
    const QByteArray doc = pdf(QStringLiteral("a.pdf"), QStringLiteral("Some words.")).toUtf8();
    // Volume, rate, voice position and output folder all come from the stored settings.
    EXPECT_EQ(run({"--save-mp3", doc.constData()}), kExitOk) << errText.toStdString();
    ASSERT_FALSE(temp.speech.spokenWith.isEmpty());
    EXPECT_EQ(temp.speech.spokenWith.last().volume, 30);
    EXPECT_EQ(temp.speech.spokenWith.last().rate, -2);
    EXPECT_EQ(temp.speech.spokenWith.last().voice, QStringLiteral("roa/fr"));
    EXPECT_EQ(outputs(out_dir), QStringList{QStringLiteral("a.mp3")});

    // Options given on the command line replace the stored values for this run, in both the spaced
    // and the "=" form.
    EXPECT_EQ(
        run({"--save-mp3", "--voice", "german", "--volume", "90", "--rate=5", doc.constData()}),
        kExitOk);
    EXPECT_EQ(temp.speech.spokenWith.last().voice, QStringLiteral("gmw/de"));
    EXPECT_EQ(temp.speech.spokenWith.last().volume, 90);
    EXPECT_EQ(temp.speech.spokenWith.last().rate, 5);
    // Position 0 picks gmw/en, the first of the positionally numbered voices.
    EXPECT_EQ(run({"--save-mp3", "--voice", "0", doc.constData()}), kExitOk);
    EXPECT_EQ(temp.speech.spokenWith.last().voice, QStringLiteral("gmw/en"));
}

// The window's format is its own: a run saves MP3 unless --format says
// otherwise. A cover that cannot be read stops the run before any work.
TEST_F(CliTest, TheFormatIsMp3UnlessGivenAndAnUnreadableCoverSavesNothing) {
    // The stored format is m4b, yet the run saves MP3 because --format is not given.
    temp.store(QStringLiteral("Save Format"), QStringLiteral("m4b"));
    const QByteArray dir = out_dir.toUtf8();
    const QByteArray doc = pdf(QStringLiteral("a.pdf"), QStringLiteral("Some words.")).toUtf8();
    EXPECT_EQ(run({"--save-mp3", "--out", dir.constData(), doc.constData()}), kExitOk)
        << errText.toStdString();
    EXPECT_EQ(outputs(out_dir), QStringList{QStringLiteral("a.mp3")});

    const QString folder = temp.dir.path() + QStringLiteral("/covered");
    const QByteArray covered = folder.toUtf8();
    const QByteArray missing = (temp.dir.path() + QStringLiteral("/no-cover.jpg")).toUtf8();
    // The cover is checked before any speech: the run fails, the output folder is never made, and
    // the fake engine's record still holds only the first run.
    EXPECT_EQ(run({"--save-mp3", "--cover", missing.constData(), "--out", covered.constData(),
                   doc.constData()}),
              kExitFailure);
    EXPECT_TRUE(errText.contains(QString::fromUtf8(missing) +
                                 QStringLiteral(": the cover cannot be read: No such file")))
        << errText.toStdString();
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_EQ(temp.speech.spokenWith.size(), 1);
}

TEST_F(CliTest, AnOutputFolderThatTakesNoFilesSaysTheRealReason) {
    const QByteArray doc = pdf(QStringLiteral("a.pdf"), QStringLiteral("Words.")).toUtf8();
    // /proc exists but takes no new files; the message must say so, not report a missing folder.
    EXPECT_EQ(run({"--save-mp3", "--out", "/proc", doc.constData()}), kExitFailure);
    EXPECT_TRUE(errText.contains(QStringLiteral("the output folder /proc cannot be written to")))
        << errText.toStdString();
    EXPECT_FALSE(errText.contains(QStringLiteral("No such file"))) << errText.toStdString();
}

TEST_F(CliTest, UnknownVoiceIsAUsageError) {
    const QByteArray doc = pdf(QStringLiteral("a.pdf"), QStringLiteral("Some words.")).toUtf8();
    // An unknown voice is a usage error that points to --list-voices.
    EXPECT_EQ(run({"--save-mp3", "--voice", "klingon", doc.constData()}), kExitUsage);
    EXPECT_TRUE(errText.contains(
        QStringLiteral("orvalen: no voice matches 'klingon' (see --list-voices)")));
    // A position outside the voice list is refused the same way for --speak, and nothing is
    // spoken.
    EXPECT_EQ(run({"--speak", "--voice", "7", doc.constData()}), kExitUsage);
    EXPECT_TRUE(temp.speech.spoken.isEmpty());
}

TEST_F(CliTest, ProgressIsPrintedAsPlainLinesWhenNotOnATerminal) {
    const QByteArray dir = out_dir.toUtf8();
    const QByteArray doc = pdf(QStringLiteral("p.pdf"), QStringLiteral("Progress.")).toUtf8();
    EXPECT_EQ(run({"--save-mp3", "--out", dir.constData(), doc.constData()}), kExitOk);
    // With the console not on a terminal, each progress report is its own line in errText,
    // beginning with the document's file name.
    const QStringList lines = errText.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 3) << errText.toStdString();
    EXPECT_EQ(lines.first(), QStringLiteral("p.pdf: taking out the text"));
    // The first progress line is at 0% for a one-part document.
    EXPECT_EQ(lines[1], QStringLiteral("p.pdf: 0% done: part 1 of 1, 0% spoken, 0% encoded, 0 MP3 "
                                       "file(s) written"));
    EXPECT_EQ(lines.last(), QStringLiteral("p.pdf: 100% done: part 1 of 1, 100% spoken, 100% "
                                           "encoded, 1 MP3 file(s) written"));
    // No carriage returns means no line was redrawn in place.
    EXPECT_FALSE(errText.contains(QLatin1Char('\r')));
}

TEST(ProgressLines, ShowTheShareDoneAndTheTimeLeftAsTheWindowDoes) {
    // Half done with 150 seconds left, part 2 of 4, half spoken, a quarter encoded and one file
    // written; these feed all three formats below.
    SaveProgress p;
    p.document = QStringLiteral("/docs/book.pdf");
    p.piece = 2;
    p.pieces = 4;
    p.spoken = 0.5;
    p.encoded = 0.25;
    p.done = 0.5;
    p.secondsLeft = 150;
    p.mp3Written = 1;
    const QString summary = QStringLiteral(
        "50% done, about 3 minutes left: part 2 of 4, 50% spoken, 25% encoded, 1 MP3 file(s) "
        "written");
    EXPECT_EQ(SaveProgressSummary(p), summary);
    // A bar 10 wide at 0.5 done shows 5 '#' and 5 '.', after the file name without its folder.
    EXPECT_EQ(ProgressBarLine(p, 10), QStringLiteral("book.pdf  [#####.....] ") + summary);
    EXPECT_EQ(PlainProgressLine(p), QStringLiteral("book.pdf: ") + summary);
    // The files are counted in the format they are saved in.
    EXPECT_TRUE(
        PlainProgressLine(p, AudioFormat::M4b).endsWith(QStringLiteral(", 1 M4B file(s) written")));
    EXPECT_TRUE(ProgressBarLine(p, 10, AudioFormat::Opus)
                    .endsWith(QStringLiteral(", 1 Opus file(s) written")));

    // Both expectations fit rounding up to whole minutes: 150 s gives 3 minutes, 3601 s gives 61
    // minutes, shown as 1 hour 1 minute.
    p.secondsLeft = 3601;
    EXPECT_TRUE(SaveProgressSummary(p).startsWith(
        QStringLiteral("50% done, about 1 hour 1 minute left: ")));
    // Not known yet, and never 100% before the end.
    p.secondsLeft = -1;
    p.done = 0.999;
    EXPECT_TRUE(SaveProgressSummary(p).startsWith(QStringLiteral("99% done: part 2 of 4")));
}

TEST_F(CliTest, DocumentsShareTheEncodersAndOneOfANameAlreadySavedIsNot) {
    // Skipped on one core, since the test needs two encodes to overlap.
    if (QThread::idealThreadCount() < 2) GTEST_SKIP() << "one core runs one encoder at a time";
    // A slow stand-in encoder that notes when each piece starts and ends.
    const QByteArray log = temp.path(QStringLiteral("log")).toLocal8Bit();
    // The linked tool is removed first so the script is written as a new file of that name.
    QFile::remove(temp.programFolder() + QStringLiteral("/lame"));
    QFile script(temp.programFolder() + QStringLiteral("/lame"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\necho \"start $(basename \"$2\")\" >> '" + log +
                 "'\nsleep 2\ncp \"$2\" \"$3\"\necho \"end $(basename \"$2\")\" >> '" + log +
                 "'\n");
    script.close();
    // The script must be executable to be run in place of the encoder.
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);

    QDir().mkpath(temp.path(QStringLiteral("sub")));
    const QByteArray dir = out_dir.toUtf8();
    const QByteArray one = pdf(QStringLiteral("one.pdf"), QStringLiteral("First.")).toUtf8();
    const QByteArray two = pdf(QStringLiteral("two.pdf"), QStringLiteral("Second.")).toUtf8();
    // A document in a subfolder with the same file name as one.pdf maps to the same one.mp3.
    const QByteArray again = pdf(QStringLiteral("sub/one.pdf"), QStringLiteral("Again.")).toUtf8();
    // With --jobs 2, one.pdf and two.pdf are encoded side by side; sub/one.pdf is refused because
    // its file would replace one already saved in this run.
    EXPECT_EQ(run({"--save-mp3", "--jobs", "2", "--out", dir.constData(), one.constData(),
                   two.constData(), again.constData()}),
              kExitFailure);
    EXPECT_EQ(outputs(out_dir),
              (QStringList{QStringLiteral("one.mp3"), QStringLiteral("two.mp3")}));
    EXPECT_EQ(outText,
              out_dir + QStringLiteral("/one.mp3\n") + out_dir + QStringLiteral("/two.mp3\n"));
    EXPECT_TRUE(errText.contains(
        QStringLiteral("%1: not saved: its MP3 file %2/one.mp3 would replace the one saved from %3")
            .arg(QString::fromUtf8(again), out_dir, QString::fromUtf8(one))))
        << errText.toStdString();
    // The second document was encoded while the first still was.
    QFile file(QString::fromLocal8Bit(log));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Both starts come before either end, so the two pieces were encoded at the same time.
    EXPECT_EQ(file.readAll(),
              "start piece-1-1.wav\nstart piece-2-1.wav\nend piece-1-1.wav\nend piece-2-1.wav\n");
}

TEST_F(CliTest, InterruptStopsTheSaveCleanly) {
    // Ctrl+C while the first document is being spoken.
    temp.speech.beforeSynthesis = [&] {
        std::raise(SIGINT);
        QThread::msleep(300);
    };
    const QString tmp = temp.path(QStringLiteral("tmp"));
    QDir().mkpath(tmp);
    // TEMP points into a folder of the test's own so it can check afterwards that the stopped save
    // left no temporary files.
    const test::ScopedEnv tempVariable("TEMP", QFile::encodeName(tmp));
    const QByteArray dir = out_dir.toUtf8();
    // The text is repeated 300 times so the first document is still being spoken when the signal
    // arrives.
    const QByteArray doc =
        pdf(QStringLiteral("long.pdf"), QStringLiteral("Long text. ").repeated(300)).toUtf8();
    EXPECT_EQ(run({"--save-mp3", "--out", dir.constData(), doc.constData(), doc.constData()}),
              kExitInterrupted);
    // Hidden entries are listed too, so a leftover partial file would also be caught.
    EXPECT_TRUE(
        QDir(out_dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_TRUE(QDir(tmp).isEmpty());
    // The run ends with the interrupted status, and its last message says so.
    EXPECT_TRUE(errText.endsWith(QStringLiteral("orvalen: interrupted\n")));
}

TEST_F(CliTest, ASecondDocumentOfTheSameNameIsNotSavedOverTheFirst) {
    QDir().mkpath(temp.path(QStringLiteral("a")));
    QDir().mkpath(temp.path(QStringLiteral("b")));
    const QByteArray first = pdf(QStringLiteral("a/notes.pdf"), QStringLiteral("First.")).toUtf8();
    const QByteArray second =
        pdf(QStringLiteral("b/notes.pdf"), QStringLiteral("Second.")).toUtf8();
    const QByteArray dir = out_dir.toUtf8();
    // Two documents both named notes.pdf, from different folders: the first is saved, the second
    // is refused and the run fails.
    EXPECT_EQ(run({"--save-mp3", "--out", dir.constData(), first.constData(), second.constData()}),
              kExitFailure);
    EXPECT_EQ(outText, out_dir + QStringLiteral("/notes.mp3\n"));
    EXPECT_TRUE(errText.contains(QStringLiteral("b/notes.pdf: not saved")))
        << errText.toStdString();
    // The refused document is not even spoken; only the first one's text reaches the engine.
    EXPECT_EQ(temp.speech.spoken.join(QString()).trimmed(), QStringLiteral("First."));
}

TEST_F(CliTest, TextWritesWhatWouldBeReadTidiedWhenAsked) {
    const QString path = temp.path(QStringLiteral("book.pdf"));
    const QStringList bodies = {QStringLiteral("Apples grow on trees in the orchard."),
                                QStringLiteral("Rivers run down to the sea."),
                                QStringLiteral("The cat sleeps by the fire."),
                                QStringLiteral("Bread is baked before dawn."),
                                QStringLiteral("Snow fell on the mountain."),
                                QStringLiteral("A letter arrived on Tuesday.")};
    QStringList pages;
    for (int page = 1; page <= bodies.size(); ++page) {
        // Each page begins and ends with the same heading and page number, the lines tidying
        // removes.
        pages << QStringLiteral("The Book of Tests %1\n%2\n%1").arg(page).arg(bodies[page - 1]);
    }
    test::WriteTextPdf(path, pages);
    const QByteArray doc = path.toUtf8();
    EXPECT_EQ(run({"--text", doc.constData()}), kExitOk) << errText.toStdString();
    EXPECT_TRUE(outText.contains(QStringLiteral("The Book of Tests 3")));
    // outText keeps growing across runs, so the tidy output is taken as what follows the first
    // run's output.
    const qsizetype plain = outText.size();
    EXPECT_EQ(run({"--text", "--tidy", doc.constData()}), kExitOk) << errText.toStdString();
    const QString tidy = outText.mid(plain);
    EXPECT_FALSE(tidy.contains(QStringLiteral("The Book of Tests 3"))) << tidy.toStdString();
    for (const QString& body : bodies) EXPECT_TRUE(tidy.contains(body)) << tidy.toStdString();
    // --tidy alone, with none of the modes it goes with, is a parse error.
    EXPECT_EQ(ParseCommandLine({QStringLiteral("--tidy")}).error,
              QStringLiteral("--tidy and --no-tidy go with --save-mp3, --speak or --text"));
}

TEST_F(CliTest, TextAsSpokenAppliesTheListAndTellsItsBrokenLines) {
    const QString doc = textDocument(QStringLiteral("notes.txt"),
                                     QStringLiteral("Dr Smith met Dr\nWho. See ibid. US us"));
    const QString list = temp.path(QStringLiteral("say it.txt"));
    QFile file(list);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        "# mine\nDr Who = the Doctor\nDr = Doctor\nnonsense\nibid. = [skip]\n"
        "US = United States [case]\n");
    file.close();
    EXPECT_EQ(run({QStringLiteral("--text"), QStringLiteral("--as-spoken"),
                   QStringLiteral("--pronunciations"), list, doc}),
              kExitOk)
        << errText.toStdString();
    // The two-word entry matches across the line break, "ibid." is dropped leaving two spaces, and
    // [case] replaces "US" but not "us".
    EXPECT_EQ(outText, QStringLiteral("Doctor Smith met the Doctor. See  United States us"));
    // The broken line is reported with the list's path and line number, and the run still
    // succeeds.
    EXPECT_EQ(errText, list + QStringLiteral(":4: there is no '=' between the words and how to "
                                             "say them\n"));
    // --pronunciations with --text but without --as-spoken is refused when parsed.
    EXPECT_EQ(
        ParseCommandLine({QStringLiteral("--text"), QStringLiteral("--pronunciations=x"), doc})
            .error,
        QStringLiteral("--pronunciations goes with --save-mp3, --speak or --text "
                       "--as-spoken"));
}

TEST_F(CliTest, SpeakReadsTextFilesAndPdfsAloud) {
    const QString txt = temp.dir.path() + QStringLiteral("/note.txt");
    QFile file(txt);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Hello from a text file.");
    file.close();
    const QByteArray txtPath = txt.toUtf8();
    // Volume 20 gives the audio stream a gain of 0.2, and one stream is opened for the whole
    // reading.
    EXPECT_EQ(run({"--speak", "--volume", "20", txtPath.constData()}), kExitOk)
        << errText.toStdString();
    EXPECT_EQ(temp.speech.spoken.join(QString()), QStringLiteral("Hello from a text file."));
    EXPECT_DOUBLE_EQ(audio.last()->gain, 0.2);
    ASSERT_EQ(audio.opens, 1);
    EXPECT_GT(audio.last()->writtenCount(), 0);

    // A PDF is told by its contents, whatever its name.
    const QByteArray doc =
        pdf(QStringLiteral("named.txt"), QStringLiteral("Words in a PDF.")).toUtf8();
    EXPECT_EQ(run({"--speak", doc.constData()}), kExitOk);
    EXPECT_TRUE(temp.speech.spoken.join(QString()).contains(QStringLiteral("Words in a PDF.")));
}

TEST_F(CliTest, ADocumentPandocReadsIsSpokenWrittenAndListedByItsHeadings) {
    // pandoc is linked in only for this test; the markdown document is read through it.
    test::LinkTool(temp.programFolder(), QStringLiteral("pandoc"));
    const QByteArray doc = QFile::encodeName(textDocument(
        QStringLiteral("story.md"),
        QStringLiteral("# Harbour\n\nBoats *rest* here.\n\n## Night\n\nThe lamps go out.\n")));

    EXPECT_EQ(run({"--chapters", doc.constData()}), kExitOk) << errText.toStdString();
    // Headings are listed as number, an empty page field, and title.
    EXPECT_EQ(outText, QStringLiteral("1\t\tHarbour\n2\t\tNight\n"));
    outText.clear();
    // Tidy text is for paged documents: the text stays as pandoc gave it.
    EXPECT_EQ(run({"--text", "--tidy", doc.constData()}), kExitOk) << errText.toStdString();
    // The emphasis markers are gone: the text is what pandoc gave, not the raw markdown.
    EXPECT_TRUE(outText.contains(QStringLiteral("Boats rest here.")));
    EXPECT_FALSE(outText.contains(u'*'));
    const QString written = outText;
    EXPECT_EQ(run({"--speak", doc.constData()}), kExitOk) << errText.toStdString();
    // What --speak sends to the engine is exactly what --text printed.
    EXPECT_EQ(temp.speech.spoken.join(QString()), written);
}

TEST_F(CliTest, TextReadsNotesWhereAskedElseWhereTheWindowLastChose) {
    test::LinkTool(temp.programFolder(), QStringLiteral("pandoc"));
    const QByteArray doc = QFile::encodeName(
        textDocument(QStringLiteral("tide.md"),
                     QStringLiteral("# Tide\n\nLow water[^1] at noon.\n\n[^1]: Spring tides.\n")));
    // The stored choice "in place" is what applies when no --notes option is given.
    temp.store(QLatin1String(keys::Notes), QStringLiteral("in place"));
    // Each case pairs a --notes option, or none, with the exact text expected.
    const struct {
        const char* option;
        const char* text;
    } cases[] = {
        {nullptr, "Tide\n\nLow water (Note: Spring tides.) at noon."},
        {"--notes=skip", "Tide\n\nLow water at noon."},
        {"--notes=end", "Tide\n\nLow water at noon.\n\nNotes:\n\n1. Spring tides."},
    };
    for (const auto& c : cases) {
        outText.clear();
        const int status = c.option ? run({"--text", c.option, doc.constData()})
                                    : run({"--text", doc.constData()});
        EXPECT_EQ(status, kExitOk) << errText.toStdString();
        EXPECT_EQ(outText.trimmed(), QLatin1String(c.text)) << (c.option ? c.option : "stored");
    }
}

TEST_F(CliTest, SpeakFailsClearlyWithoutTextOrSound) {
    const QString empty = temp.dir.path() + QStringLiteral("/empty.txt");
    QFile file(empty);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QByteArray emptyPath = empty.toUtf8();
    EXPECT_EQ(run({"--speak", emptyPath.constData()}), kExitFailure);
    EXPECT_TRUE(errText.contains(QStringLiteral("there is no text to read")));
    EXPECT_EQ(run({"--speak", "/nowhere/x.txt"}), kExitFailure);
    EXPECT_TRUE(
        errText.contains(QStringLiteral("orvalen: /nowhere/x.txt: No such file or directory")));

    // With no sound device the run fails with that message before speaking.
    audio.available = false;
    const QByteArray doc = pdf(QStringLiteral("a.pdf"), QStringLiteral("Words.")).toUtf8();
    EXPECT_EQ(run({"--speak", doc.constData()}), kExitFailure);
    EXPECT_TRUE(errText.contains(QStringLiteral("No sound output device is available")));

    // The engine fails half way: the reading ends with its words.
    audio.available = true;
    int segments = 0;
    // The second segment throws, so the reading stops part way with the engine's message as the
    // last line.
    temp.speech.beforeSynthesis = [&] {
        if (++segments == 2) throw Failure(QStringLiteral("The engine broke down"));
    };
    // 2000 characters give the text more than one segment, so a second segment is reached.
    const QString story =
        textDocument(QStringLiteral("story.txt"), QStringLiteral("On we go."), 2000);
    EXPECT_EQ(run({QStringLiteral("--speak"), story}), kExitFailure);
    EXPECT_TRUE(errText.endsWith(QStringLiteral("orvalen: The engine broke down\n")))
        << errText.toStdString();
}

TEST_F(CliTest, ChaptersReachTheTerminalEscapedAndAnEmptyOrFailedOutlineIsSaid) {
    const QString path = pdf(QStringLiteral("book.pdf"), {QStringLiteral("Words.")});
    const QString tool = temp.programFolder() + QStringLiteral("/pdftohtml");
    // Replaces pdftohtml with a script given as text, made executable, and clears both captured
    // streams for the next run.
    const auto outline = [&](const QByteArray& script) {
        QFile::remove(tool);
        QFile file(tool);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n" + script);
        file.close();
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
        outText.clear();
        errText.clear();
    };
    const QByteArray doc = QFile::encodeName(path);
    // The outline needs none of the text.
    QFile::remove(temp.programFolder() + QStringLiteral("/pdftotext"));
    // The title holds an escape sequence, BEL, DEL, NUL and a tab: the control characters come out
    // as \x escapes and the tab as a space.
    outline("printf '<outline><item page=\"1\">A\\033[2J\\a\\177\\000\\tB</item></outline>'\n");
    EXPECT_EQ(run({"--chapters", doc.constData()}), kExitOk) << errText.toStdString();
    EXPECT_EQ(outText, QStringLiteral("1\t1\tA\\x1b[2J\\x07\\x7f\\x00 B\n"));

    // An empty outline succeeds with nothing printed and a message on the error stream.
    outline("echo '<outline></outline>'\n");
    EXPECT_EQ(run({"--chapters", doc.constData()}), kExitOk);
    EXPECT_EQ(outText, QString());
    EXPECT_EQ(
        errText,
        QStringLiteral("orvalen: %1: the document has no chapters in its outline\n").arg(path));

    // The script prints a partial outline and then kills itself with SIGSEGV, signal 11; the run
    // fails and names that signal.
    outline("echo '<outline><item page=\"1\">A</item>'\nkill -SEGV $$\n");
    EXPECT_EQ(run({"--chapters", doc.constData()}), kExitFailure);
    EXPECT_EQ(errText, QStringLiteral("orvalen: %1: the outline could not be read (pdftohtml was "
                                      "ended by signal 11)\n")
                           .arg(path));

    // With the tool gone, the message names the folder it was looked for in.
    QFile::remove(tool);
    errText.clear();
    EXPECT_EQ(run({"--chapters", doc.constData()}), kExitFailure);
    EXPECT_EQ(errText, QStringLiteral("orvalen: %1: the outline could not be read (pdftohtml is "
                                      "missing from %2)\n")
                           .arg(path, temp.programFolder()));
}

TEST_F(CliTest, AStoppedReadingKeepsItsPlaceAndResumeGoesOnFromIt) {
    placesFile = temp.path(QStringLiteral("state/places.json"));
    const QString story = temp.path(QStringLiteral("story.txt"));
    const QString text = QStringLiteral("One fish swam. Two birds flew away. ") +
                         QStringLiteral("Three cats slept all day long. ").repeated(20);
    QFile file(story);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
    file.close();
    const QByteArray path = story.toUtf8();

    // The listener presses Ctrl+C while the second sentence is heard, with
    // more speech still to come than the voice synthesizes ahead.
    temp.speech.samplesPerChar = 200;
    // "birds" is at index 19 of the text, so 19 * 200 = 3800 samples mark where it begins.
    const qint64 heard = text.indexOf(QStringLiteral("birds")) * temp.speech.samplesPerChar;
    // Held playback plays nothing until the listener thread asks for it, so what counts as heard
    // is set by the test.
    audio.holdPlayback = true;
    std::thread listener([&] {
        std::shared_ptr<test::FakeStreamState> stream;
        // Polls every 10 ms, up to 500 times (5 seconds), for the stream the reading opens.
        for (int i = 0; i < 500 && !(stream = audio.last()); ++i) QThread::msleep(10);
        // Plays up to the start of "birds" once that many samples have been written, then presses
        // Ctrl+C.
        if (stream && stream->waitForSamples(heard, 5000)) stream->play(heard);
        std::raise(SIGINT);
    });
    // The first run ends as interrupted, with the place heard stored in the places file.
    EXPECT_EQ(run({"--speak", path.constData()}), kExitInterrupted) << errText.toStdString();
    listener.join();
    audio.holdPlayback = false;
    temp.speech.spoken.clear();

    EXPECT_EQ(run({"--speak", "--resume", path.constData()}), kExitOk) << errText.toStdString();
    const qsizetype second = text.indexOf(QStringLiteral("Two birds"));
    // The resumed reading starts at the beginning of the sentence that was being heard, index 15,
    // and speaks all the rest.
    EXPECT_EQ(temp.speech.spoken.join(QString()), text.mid(second));
    EXPECT_TRUE(errText.contains(QStringLiteral("Continuing at: Two birds flew away.\n")))
        << errText.toStdString();

    // --resume alone is a parse error; it needs --speak.
    EXPECT_EQ(ParseCommandLine({QStringLiteral("--resume"), story}).error,
              QStringLiteral("--resume goes with --speak"));
    // A document named "-" cannot be resumed and is refused when parsed.
    EXPECT_FALSE(ParseCommandLine(
                     {QStringLiteral("--speak"), QStringLiteral("--resume"), QStringLiteral("-")})
                     .ok());
}

TEST_F(CliTest, StopAfterFadesOutStopsAndKeepsThePlaceHeard) {
    placesFile = temp.path(QStringLiteral("state/places.json"));
    const QString story = textDocument(
        QStringLiteral("story.txt"),
        QStringLiteral("One fish swam. Two birds flew away. Three cats slept all day long."), 2000);
    QFile file(story);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // Only the first two sentences are heard before the time is up.
    temp.speech.samplesPerChar = 200;
    // The text opens with the same sentence, so "birds" is again at index 19, 3800 samples in.
    const qint64 heard = text.indexOf(QStringLiteral("birds")) * temp.speech.samplesPerChar;
    audio.holdPlayback = true;
    std::thread listener([&] {
        std::shared_ptr<test::FakeStreamState> stream;
        for (int i = 0; i < 500 && !(stream = audio.last()); ++i) QThread::msleep(10);
        if (stream && stream->waitForSamples(heard, 5000)) stream->play(heard);
    });
    QElapsedTimer clock;
    clock.start();
    const QByteArray path = story.toUtf8();
    EXPECT_EQ(run({"--speak", "--stop-after", "2s", path.constData()}), kExitOk)
        << errText.toStdString();
    listener.join();
    // The run lasts at least the 2 seconds asked for, and well under 10.
    EXPECT_GE(clock.elapsed(), 2000);
    EXPECT_LT(clock.elapsed(), 10000);
    // The gain ends at 0, showing the sound was faded out before stopping.
    EXPECT_DOUBLE_EQ(audio.last()->gain, 0.0);  // faded out before it stopped
    EXPECT_TRUE(errText.contains(QStringLiteral("Stopped as --stop-after asked")))
        << errText.toStdString();
    PlaceStore places(placesFile);
    const std::optional<ListenerPlace> kept = places.find(story);
    ASSERT_TRUE(kept);
    // The stored place is the start of the second sentence, the one being heard when time ran out.
    EXPECT_EQ(kept->position, text.indexOf(QStringLiteral("Two birds")));
}

}  // namespace
}  // namespace orv

namespace orv {
namespace {

TEST_F(CliTest, SkipExistingKnowsAWholeM4bFromACutOffOne) {
    test::LinkTool(temp.programFolder(), QStringLiteral("ffmpeg"));
    const QString book =
        textDocument(QStringLiteral("book.txt"), QStringLiteral("The tide came in."), 300);
    // The same argument list is used for every run so each repeat is a true rerun.
    const QStringList again = {QStringLiteral("--save-mp3"),
                               QStringLiteral("--format"),
                               QStringLiteral("m4b"),
                               QStringLiteral("--skip-existing"),
                               QStringLiteral("--out"),
                               out_dir,
                               book};
    ASSERT_EQ(run(again), kExitOk) << errText.toStdString();
    ASSERT_EQ(outputs(out_dir), QStringList{QStringLiteral("book.m4b")});
    // How many segments have been spoken so far; a skipped run must leave it unchanged.
    const qsizetype spoken = temp.speech.spoken.size();
    errText.clear();
    // The second run finds a whole M4B and speaks nothing.
    EXPECT_EQ(run(again), kExitOk) << errText.toStdString();
    EXPECT_EQ(temp.speech.spoken.size(), spoken);
    EXPECT_TRUE(errText.contains(book + QStringLiteral(": skipped"))) << errText.toStdString();

    // Cut off half-way, as a killed copy leaves it: saved again, whole.
    const QString m4b = out_dir + QStringLiteral("/book.m4b");
    const qint64 size = QFileInfo(m4b).size();
    // Cutting the file to half its size makes it incomplete, so the next run saves it again at its
    // full size.
    ASSERT_TRUE(QFile::resize(m4b, size / 2));
    EXPECT_EQ(run(again), kExitOk) << errText.toStdString();
    EXPECT_GT(temp.speech.spoken.size(), spoken);
    EXPECT_EQ(QFileInfo(m4b).size(), size);
    EXPECT_TRUE(AudioFileIsWhole(AudioFormat::M4b, m4b));
}

TEST_F(CliTest, SkipExistingLeavesOutOnlyADocumentWhoseEveryPartIsWholeAndItsOwn) {
    // 120000 characters are enough to split the save into two parts, book.mp3 and book2.mp3.
    const QString book =
        textDocument(QStringLiteral("book.txt"), QStringLiteral("The tide came in."), 120000);
    const QString report = temp.path(QStringLiteral("report.jsonl"));
    const QStringList again = {QStringLiteral("--save-mp3"),
                               QStringLiteral("--skip-existing"),
                               QStringLiteral("--report"),
                               report,
                               QStringLiteral("--out"),
                               out_dir,
                               book};
    ASSERT_EQ(run(again), kExitOk) << errText.toStdString();
    const QStringList parts = {QStringLiteral("book.mp3"), QStringLiteral("book2.mp3")};
    ASSERT_EQ(outputs(out_dir), parts);
    // Each run appends a JSON line to the report; the last one tells that run's result.
    EXPECT_EQ(lastReported(report).value(QStringLiteral("status")).toString(),
              QStringLiteral("saved"));
    const qsizetype spoken = temp.speech.spoken.size();

    // Whole and its own: nothing is spoken, and the run says so.
    outText.clear();
    errText.clear();
    EXPECT_EQ(run(again), kExitOk) << errText.toStdString();
    EXPECT_EQ(temp.speech.spoken.size(), spoken);
    EXPECT_TRUE(outText.isEmpty());
    EXPECT_TRUE(errText.contains(book + QStringLiteral(": skipped"))) << errText.toStdString();
    EXPECT_TRUE(errText.contains(QStringLiteral("everything was already done")));
    const QJsonObject skipped = lastReported(report);
    EXPECT_EQ(skipped.value(QStringLiteral("status")).toString(), QStringLiteral("skipped"));
    // The skipped entry still lists both parts and counts the document's characters.
    EXPECT_EQ(skipped.value(QStringLiteral("outputs")).toVariant().toStringList().size(), 2);
    EXPECT_GE(skipped.value(QStringLiteral("characters")).toDouble(), 120000);

    // A last part cut off by a byte, then a missing last part: saved again.
    const QString second = out_dir + QStringLiteral("/book2.mp3");
    // One byte less is enough for the last part to count as incomplete.
    ASSERT_TRUE(QFile::resize(second, QFileInfo(second).size() - 1));
    EXPECT_FALSE(MpegAudioIsWhole(second));
    EXPECT_EQ(run(again), kExitOk) << errText.toStdString();
    EXPECT_GT(temp.speech.spoken.size(), spoken);
    EXPECT_TRUE(MpegAudioIsWhole(second));
    // With the second part deleted, the run saves again and prints that part's path.
    ASSERT_TRUE(QFile::remove(second));
    outText.clear();
    EXPECT_EQ(run(again), kExitOk) << errText.toStdString();
    EXPECT_TRUE(outText.contains(second)) << outText.toStdString();

    // Another document of the same name saves over the first part; the
    // first document's set is then no longer whole and its own.
    QDir().mkpath(temp.path(QStringLiteral("other")));
    const QString other = textDocument(QStringLiteral("other/book.txt"), QStringLiteral("Ebb."));
    QStringList otherRun = again;
    otherRun.last() = other;
    outText.clear();
    // The other document is short, so it writes only book.mp3, replacing the first document's
    // first part.
    EXPECT_EQ(run(otherRun), kExitOk) << errText.toStdString();
    EXPECT_EQ(outText, out_dir + QStringLiteral("/book.mp3\n"));
    outText.clear();
    EXPECT_EQ(run(again), kExitOk) << errText.toStdString();
    // The first document is then saved whole again: both parts are written and printed.
    EXPECT_EQ(outText, out_dir + QStringLiteral("/book.mp3\n") + second + QLatin1Char('\n'));
}

TEST_F(CliTest, FilesFromTakesOddNamesOneALineOrNulSeparated) {
    // Names with a space, quotes, a leading dash and a line break test that each is read as one
    // path.
    const QStringList names = {QStringLiteral("with space.txt"), QStringLiteral("quote\"'s.txt"),
                               QStringLiteral("-dash.txt"), QStringLiteral("new\nline.txt")};
    QByteArray lines;
    QByteArray nuls;
    for (const QString& name : names) {
        const QByteArray path = textDocument(name, QStringLiteral("Hello.")).toUtf8();
        // A name holding a line break cannot be given one a line, so only three names go into the
        // line list.
        if (!name.contains(QLatin1Char('\n'))) lines += path + '\n';
        nuls += path + '\0';
    }
    const QString list = temp.path(QStringLiteral("list"));
    QFile file(list);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(nuls);
    file.close();
    EXPECT_EQ(run({QStringLiteral("--save-mp3"), QStringLiteral("--out"), out_dir,
                   QStringLiteral("--files-from"), list, QStringLiteral("--null")}),
              kExitOk)
        << errText.toStdString();
    // With --null all four files are saved, including the one whose name has a line break.
    EXPECT_EQ(outputs(out_dir).size(), names.size()) << outputs(out_dir).join(u'|').toStdString();
    EXPECT_TRUE(outputs(out_dir).contains(QStringLiteral("new\nline.mp3")));

    // The same list without --null would run its names together: refused.
    const qsizetype before = temp.speech.spoken.size();
    // The NUL-separated list without --null is refused as a usage error before anything is spoken.
    EXPECT_EQ(run({QStringLiteral("--save-mp3"), QStringLiteral("--out"), out_dir,
                   QStringLiteral("--files-from"), list}),
              kExitUsage);
    EXPECT_TRUE(errText.contains(QStringLiteral("add --null"))) << errText.toStdString();
    EXPECT_EQ(temp.speech.spoken.size(), before);
    EXPECT_EQ(outputs(out_dir).size(), names.size());

    // One a line, and a report that cannot be opened stops the run first.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(lines);
    file.close();
    const qsizetype spoken = temp.speech.spoken.size();
    // A report path that cannot be opened fails the run before any speech.
    EXPECT_EQ(run({QStringLiteral("--save-mp3"), QStringLiteral("--files-from"), list,
                   QStringLiteral("--report"), QStringLiteral("/nowhere/report.jsonl")}),
              kExitFailure);
    EXPECT_TRUE(
        errText.contains(QStringLiteral("/nowhere/report.jsonl: the report cannot be written")))
        << errText.toStdString();
    EXPECT_EQ(temp.speech.spoken.size(), spoken);
    errText.clear();
    EXPECT_EQ(run({QStringLiteral("--save-mp3"), QStringLiteral("--skip-existing"),
                   QStringLiteral("--out"), out_dir, QStringLiteral("--files-from"), list}),
              kExitOk)
        << errText.toStdString();
    // The line list names three of the four documents, already saved, so exactly three are
    // skipped.
    EXPECT_EQ(errText.count(QStringLiteral(": skipped")), 3) << errText.toStdString();
}

}  // namespace
}  // namespace orv
