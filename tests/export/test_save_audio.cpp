// SPDX-License-Identifier: GPL-3.0-or-later
// Saving a document as MP3 files with the real pdftotext and lame, and a
// host that records what the save tells it.

#include <gtest/gtest.h>

#include <taglib/chapterframe.h>
#include <taglib/fileref.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/tableofcontentsframe.h>
#include <taglib/tag.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QThread>
#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <memory>

#include "core/Failure.h"
#include "core/FileUtil.h"
#include "core/Locators.h"
#include "core/TextSplitter.h"
#include "core/ToolEnder.h"
#include "document/Chapters.h"
#include "document/PdfText.h"
#include "export/SaveAudio.h"
#include "export/SaveFixture.h"
#include "export/SaveSession.h"
#include "export/WavRenderJob.h"
#include "speech/EspeakEngine.h"
#include "speech/FestivalEngine.h"
#include "speech/FliteEngine.h"
#include "speech/SpeechEngines.h"
#include "speech/Voice.h"
#include "support/FakeSpeech.h"
#include "support/InLanguage.h"
#include "support/Loading.h"
#include "support/Pdfs.h"
#include "support/Tools.h"

namespace orv {
namespace {

// Speaks the text into the file and waits for the end; what finished() said.
QString Render(WavRenderJob& job, const QString& text, const QString& wav, Voice* voice,
               const VoiceList* voices, int listIndex) {
    // The spy is attached before start, so a finished signal that comes quickly is not missed.
    QSignalSpy finished(&job, &WavRenderJob::finished);
    // The text is passed as a one-element list; listIndex picks a voice from voices, and -1 keeps
    // the voice already set, as a later test shows.
    job.start({text}, wav, voice, voices, listIndex);
    EXPECT_TRUE(finished.wait(30000));
    // The first argument of the first finished signal: empty when rendering worked, a problem text
    // otherwise.
    return finished.value(0).value(0).toString();
}

// Samples of a 16-bit mono WAV file, or -1 when it is not one.
qint64 WavSamples(const QString& path, double* peak = nullptr) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray b = f.readAll();
    // Looks for the first "data" chunk id and reads the file as 16-bit mono.
    const int data = b.indexOf("data");
    if (!b.startsWith("RIFF") || data < 0) return -1;
    // Counts the bytes from the end of the 8-byte chunk header (the id and its size) to the end of
    // the file.
    const qint64 bytes = b.size() - (data + 8);
    if (peak) {
        *peak = 0;
        // The peak is the largest absolute little-endian 16-bit sample; i + 1 < size stops before
        // a lone byte at an odd end.
        for (qint64 i = data + 8; i + 1 < b.size(); i += 2) {
            *peak = std::max(*peak, std::abs(double(qFromLittleEndian<qint16>(b.constData() + i))));
        }
    }
    // Two bytes a sample: 44100 data bytes give 22050 samples.
    return bytes / 2;
}

// Saves a one-sentence PDF with the real espeak engine, checks the tags and that nothing is left
// in the temporary folder, then compares the decoded length with espeak-ng's own WAV of the same
// sentence at the same speed.
TEST_F(SaveAudioTest, ShortDocumentBecomesOneMp3AsLongAsTheEnginesOwnWav) {
    EspeakEngine espeak;
    const QString sentence =
        QStringLiteral("Orvalen reads documents out loud, one page after the other.");
    SaveAudioRequest request;
    // Rate 3 is also passed to EspeakEngine::WordsPerMinute(3) for the reference below, so both
    // renderings run at the same speed.
    request.rate = 3;
    request.tidy = true;
    const SaveOutcome outcome =
        save(pdf(QStringLiteral("short.pdf"), {sentence}), request, &espeak);

    // A document short enough for one piece gives one MP3, named after the document without its
    // extension.
    EXPECT_EQ(outcome.mp3Files, QStringList{out + QStringLiteral("/short.mp3")});
    // Tagged for players: a document without a title is named by its file.
    const TagLib::FileRef tagged(QFile::encodeName(out + QStringLiteral("/short.mp3")).constData());
    ASSERT_FALSE(tagged.isNull());
    EXPECT_EQ(tagged.tag()->title().to8Bit(true), "short");
    EXPECT_EQ(tagged.tag()->album().to8Bit(true), "short");
    EXPECT_EQ(tagged.tag()->genre().to8Bit(true), "Speech");
    // Track 1, since it is the only piece.
    EXPECT_EQ(tagged.tag()->track(), 1u);
    EXPECT_EQ(outputs(), QStringList{QStringLiteral("short.mp3")});
    EXPECT_EQ(SaveOutcomeMessage(outcome), QStringLiteral("Done."));
    EXPECT_TRUE(temp.dialogs.messages.isEmpty());
    // Nothing is left in the temporary folder after a successful save.
    EXPECT_TRUE(leftInTemp().isEmpty()) << leftInTemp().join(QLatin1Char(' ')).toStdString();

    // The MP3 decodes to speech as long as espeak-ng's own rendering.
    const QString decoded = temp.path(QStringLiteral("decoded.wav"));
    // lame --decode turns the MP3 back into a WAV file so that its samples can be counted.
    ASSERT_EQ(QProcess::execute(QStringLiteral(ORVALEN_PROGRAM_DIR "/lame"),
                                {QStringLiteral("--quiet"), QStringLiteral("--decode"),
                                 out + QStringLiteral("/short.mp3"), decoded}),
              0);
    double peak = 0;
    const qint64 samples = WavSamples(decoded, &peak);
    // A peak above 1000 shows the file holds sound, not silence.
    EXPECT_GT(peak, 1000);

    const QString espeakNg = QStandardPaths::findExecutable(QStringLiteral("espeak-ng"));
    ORV_REQUIRE_TOOL(!espeakNg.isEmpty(), "espeak-ng");
    const QString reference = temp.path(QStringLiteral("reference.wav"));
    Voice voices(&espeak, nullptr);
    // The reference uses the engine's first listed voice at the words-per-minute that rate 3
    // gives.
    ASSERT_EQ(QProcess::execute(
                  espeakNg, {QStringLiteral("-v"), voices.voices().at(0).identifier,
                             QStringLiteral("-s"), QString::number(EspeakEngine::WordsPerMinute(3)),
                             QStringLiteral("-w"), reference, sentence}),
              0);
    const qint64 expected = WavSamples(reference);
    // More than 22050 samples shows the reference is not empty or cut short.
    ASSERT_GT(expected, 22050);
    // Within 10% of the reference: lame adds delay and padding around the sound, so the two counts
    // need not be equal.
    EXPECT_NEAR(double(samples), double(expected), expected * 0.1);
}

// Each line has 51 characters, so a page of 60 lines has 3060 and 40 pages have 122400, more than
// one piece holds: the book becomes two files.
TEST_F(SaveAudioTest, LongDocumentGivesOneNumberedMp3PerPieceAndItsShareDoneNeverGoesBack) {
    QStringList pages;
    const QString line = QStringLiteral("Page after page of a long book is read into files. ");
    for (int page = 0; page < 40; ++page) pages << line.repeated(60);
    // The dots inside "c.d" stay in the names: c.d.mp3, then c.d2.mp3.
    const SaveOutcome outcome = save(pdf(QStringLiteral("c.d.pdf"), pages));

    EXPECT_EQ(outputs(), (QStringList{QStringLiteral("c.d.mp3"), QStringLiteral("c.d2.mp3")}));
    EXPECT_TRUE(outcome.savedAll());
    // About 122400 characters were given; the bounds leave room around that number for what taking
    // out the text changes.
    const int spoken = temp.speech.spoken.join(QString()).size();
    EXPECT_GT(spoken, 100000);
    EXPECT_LT(spoken, 150000);
    EXPECT_TRUE(leftInTemp().isEmpty());
    // host.done holds the share done of each progress report; sorted means the share never went
    // back.
    EXPECT_TRUE(std::is_sorted(host.done.begin(), host.done.end()));

    // A document without an extension still gives report.mp3.
    save(pdf(QStringLiteral("report"), {QStringLiteral("A report without an extension.")}));
    EXPECT_TRUE(outputs().contains(QStringLiteral("report.mp3")));
}

TEST_F(SaveAudioTest, TheHostIsKeptBusyAndToldOfProgressWhileSpeaking) {
    // Each text takes a while to speak, so the save waits on it.
    temp.speech.beforeSynthesis = [] { QThread::msleep(300); };
    const SaveOutcome outcome = save(pdf(QStringLiteral("p.pdf"), {QStringLiteral("Progress.")}));
    // The host is made busy once at the start and released once at the end.
    EXPECT_EQ(host.busyCalls, (QList<bool>{true, false}));
    ASSERT_FALSE(host.summaries.isEmpty());
    // The first report comes before any speech, while the text is being taken out of the document.
    EXPECT_EQ(host.summaries.first(), QStringLiteral("taking out the text"));
    EXPECT_TRUE(host.summaries.contains(
        QStringLiteral("0% done: part 1 of 1, 0% spoken, 0% encoded, 0 MP3 file(s) written")));
    EXPECT_EQ(host.summaries.last(),
              QStringLiteral("100% done: part 1 of 1, 100% spoken, 100% encoded, 1 MP3 file(s) "
                             "written"));
    // The host hears one outcome, the same one that save returns.
    ASSERT_EQ(host.outcomes.size(), 1);
    EXPECT_EQ(host.outcomes[0].mp3Files, outcome.mp3Files);
}

TEST_F(SaveAudioTest, DocumentWithoutTextSavesNothingAndSaysWhy) {
    const QString image = temp.path(QStringLiteral("scan.pdf"));
    // An image-only PDF gives no text, so nothing is spoken or written.
    test::WriteImagePdf(image);
    SaveOutcome outcome = save(image);
    EXPECT_TRUE(outputs().isEmpty());
    EXPECT_FALSE(outcome.savedAll());
    EXPECT_EQ(SaveOutcomeMessage(outcome),
              QStringLiteral("Nothing was saved: the document %1 gave no text.").arg(image));
    // A path that does not exist gives the system's "No such file" reason.
    outcome = save(temp.path(QStringLiteral("gone.pdf")));
    EXPECT_TRUE(SaveOutcomeMessage(outcome).contains(QStringLiteral("No such file")));
    // Neither document reached the voice.
    EXPECT_TRUE(temp.speech.spoken.isEmpty());
    EXPECT_TRUE(leftInTemp().isEmpty());
}

TEST_F(SaveAudioTest, MissingOrUnwritableOutputFolderSavesNothingAndSaysWhy) {
    const QString doc = pdf(QStringLiteral("a.pdf"), {QStringLiteral("Some text.")});
    SaveAudioRequest request;
    // The folder ends in a slash; the MP3 path further down is built by adding the file name
    // straight to it.
    request.outputFolder = temp.path(QStringLiteral("gone/"));
    EXPECT_TRUE(SaveOutcomeMessage(save(doc, request)).contains(QStringLiteral("does not exist")));
    // /proc takes no new files, not even from root.
    request.outputFolder = QStringLiteral("/proc/");
    EXPECT_TRUE(
        SaveOutcomeMessage(save(doc, request)).contains(QStringLiteral("cannot be written to")));
    // Both folder problems are found before any speech starts.
    EXPECT_TRUE(temp.speech.spoken.isEmpty());

    // The desktop, where files go until the user picks a folder, is made
    // when a new account has none yet.
    temp.desktop.desktop = temp.path(QStringLiteral("home/Desktop"));
    request.outputFolder = temp.path(QStringLiteral("home/Desktop/"));
    // The save succeeds, and a note that the folder was made follows "Done." after a blank line
    // (two CR LF pairs).
    EXPECT_EQ(SaveOutcomeMessage(save(doc, request)),
              QStringLiteral("Done.\r\n\r\nThe folder %1 did not exist and was made for the MP3 "
                             "files.")
                  .arg(request.outputFolder));
    EXPECT_TRUE(QFile::exists(request.outputFolder + QStringLiteral("a.mp3")));
}

// With a translator installed the outcome of a real failed save, and the
// time left, read in the user's language.
TEST_F(SaveAudioTest, AFailedSaveIsToldInGermanAndTheTimeLeftInFrench) {
    const QString doc = pdf(QStringLiteral("a.pdf"), {QStringLiteral("Some text.")});
    SaveAudioRequest request;
    request.outputFolder = QStringLiteral("/proc/");
    QString german, french;
    {
        // Each translator applies only while its block runs; the English check at the end shows
        // the French one no longer applies.
        const test::InLanguage inGerman("de");
        ASSERT_EQ(inGerman.installed(), QStringLiteral("de"));
        german = SaveOutcomeMessage(save(doc, request));
    }
    {
        const test::InLanguage inFrench("fr");
        ASSERT_EQ(inFrench.installed(), QStringLiteral("fr"));
        // 3700 seconds is 61.7 minutes, rounded to 62: 1 hour 2 minutes.
        french = SaveTimeLeft(3700);
    }
    EXPECT_TRUE(german.startsWith(QStringLiteral("Nichts wurde gespeichert: in den Zielordner")))
        << german.toStdString();
    EXPECT_EQ(french, QStringLiteral("il reste environ 1 heure 2 minutes"));
    EXPECT_EQ(SaveTimeLeft(3700), QStringLiteral("about 1 hour 2 minutes left"));
}

TEST_F(SaveAudioTest, MissingEncoderSavesNothingAndSpeaksNothing) {
    // Without lame in the program folder the save is refused before any speech.
    QFile::remove(temp.programFolder() + QStringLiteral("/lame"));
    const SaveOutcome outcome = save(pdf(QStringLiteral("a.pdf"), {QStringLiteral("Some text.")}));
    EXPECT_TRUE(outputs().isEmpty());
    EXPECT_TRUE(
        SaveOutcomeMessage(outcome).contains(QStringLiteral("the MP3 encoder lame is missing")));
    EXPECT_TRUE(temp.speech.spoken.isEmpty());
}

TEST_F(SaveAudioTest, AnEncoderThatFailsLeavesNoFileAndSaysHow) {
    const QString doc = pdf(QStringLiteral("a.pdf"), {QStringLiteral("Some text.")});
    // The script encoder writes to standard error and exits with 1; its error text follows the
    // exit code in the message.
    encoder("echo 'Could not write' >&2\nexit 1\n");
    EXPECT_TRUE(SaveOutcomeMessage(save(doc)).contains(
        QStringLiteral("the MP3 encoder failed on a.mp3 (exit code 1: Could not write)")));
    // Half a file written, then a failure: the cut-off file goes.
    encoder("echo half > \"$3\"\nexit 3\n");
    const QString message = SaveOutcomeMessage(save(doc));
    // Exit 3 without error text gives the exit code alone.
    EXPECT_TRUE(message.contains(QStringLiteral("the MP3 encoder failed on a.mp3 (exit code 3)")))
        << message.toStdString();
    // The half-written output the script left behind was removed.
    EXPECT_TRUE(outputs().isEmpty());
    EXPECT_TRUE(leftInTemp().isEmpty());
}

TEST_F(SaveAudioTest, AnEncoderPastItsTimeLimitIsEndedAndItsPieceNamed) {
    // The scale shrinks the tools' time limits, so with 0.01 the message reports a limit of 2 s.
    toolTimeScale = 0.01;
    // exec replaces the shell with sleep, so ending the process ends the sleep itself.
    encoder("exec sleep 60\n");
    // A plain text document with a .txt name is saved like the others.
    const QString document = temp.path(QStringLiteral("notes.txt"));
    QFile file(document);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("A few words to encode.");
    file.close();
    const SaveOutcome outcome = save(document);
    EXPECT_TRUE(outcome.mp3Files.isEmpty());
    // The only problem names the piece and the time limit that stopped its encoder.
    EXPECT_EQ(outcome.problems,
              QStringList{QStringLiteral(
                  "part 1: the MP3 encoder took longer than 2 s over notes.mp3 and was stopped")});
    EXPECT_TRUE(leftInTemp().isEmpty());
}

TEST_F(SaveAudioTest, ARenderingReplacesTheFileAndGivesTheVoiceBackToTheSoundOutput) {
    const QString wav = tmp + QStringLiteral("/piece.wav");
    QFile old(wav);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // 100000 bytes of 'x' already sit at the WAV path; the sample count below shows they were
    // replaced, not kept or added to.
    old.write(QByteArray(100000, 'x'));
    old.close();
    auto voice = std::make_unique<Voice>(&temp.speech, nullptr);
    const VoiceList voices = voice->voices();
    WavRenderJob job(ShowBoxes(temp.dialogs));
    // listIndex 1 picks the second listed voice for this rendering.
    EXPECT_EQ(Render(job, QStringLiteral("abc"), wav, voice.get(), &voices, 1), QString());
    EXPECT_TRUE(temp.dialogs.messages.isEmpty());
    // FakeSpeechEngine gives samplesPerChar samples a character, so three characters give three
    // times that, and none of the old bytes are left.
    EXPECT_EQ(WavSamples(wav), 3 * temp.speech.samplesPerChar);
    // target() is null again: after rendering, the voice no longer sends its sound into the file.
    EXPECT_EQ(voice->target(), nullptr);
    // The chosen voice stays set on the Voice after rendering.
    EXPECT_EQ(voice->voice(), voices.at(1).identifier);

    // With no voice chosen the voice stays as it was.
    voice->setVoice(voices.at(2));
    // listIndex -1 leaves the voice set just before.
    Render(job, QStringLiteral("de"), wav, voice.get(), &voices, -1);
    EXPECT_EQ(voice->voice(), voices.at(2).identifier);
    EXPECT_EQ(WavSamples(wav), 2 * temp.speech.samplesPerChar);
}

// An engine that cannot start (espeak-ng without its data) is a failure of
// the save that says so, not an exception out of it.
TEST_F(SaveAudioTest, AnEngineThatCannotStartFailsTheSaveAndSaysWhy) {
    // Its voices() throws a Failure in place of a voice list.
    class BrokenEngine : public test::FakeSpeechEngine {
    public:
        QVector<VoiceInfo> voices() override {
            throw Failure(QStringLiteral("espeak-ng data not found"));
        }
    } broken;
    SaveAudioRequest request;
    // voiceIndex -1 picks no voice from the list.
    request.voiceIndex = -1;
    const SaveOutcome outcome =
        save(pdf(QStringLiteral("a.pdf"), {QStringLiteral("Some text.")}), request, &broken);
    EXPECT_FALSE(outcome.savedAll());
    // The Failure's own text appears in parentheses inside the outcome message.
    EXPECT_TRUE(SaveOutcomeMessage(outcome).contains(
        QStringLiteral("the speech engine could not start (espeak-ng data not found)")));
    EXPECT_TRUE(outputs().isEmpty());
    // The host is still released from busy after the failure.
    EXPECT_EQ(host.busyCalls, (QList<bool>{true, false}));
}

// Below the window's and the command line's own refusal: whoever asks, a
// voice whose server plays its sound itself never leaves silent files.
TEST_F(SaveAudioTest, AVoiceThatReadsAloudOnlySavesNothingRatherThanSilence) {
    // The last argument, false, makes this a voice that reads aloud only, as the message below
    // shows.
    temp.speech.voiceList.append(test::EngineVoice(engines::kSpeechDispatcher,
                                                   "speechd:espeak-ng/German", "espeak-ng/German",
                                                   {QStringLiteral("de")}, false));
    SaveAudioRequest request;
    // Its index in the Voice list is looked up by its identifier.
    request.voiceIndex =
        Voice(&temp.speech, nullptr).voices().indexOf(QStringLiteral("speechd:espeak-ng/German"));
    ASSERT_GE(request.voiceIndex, 0);
    const SaveOutcome outcome =
        save(pdf(QStringLiteral("a.pdf"), {QStringLiteral("Some text.")}), request);
    // The message names the voice by its engine and voice name, not by its identifier.
    EXPECT_EQ(SaveOutcomeMessage(outcome),
              QStringLiteral("Nothing was saved: the voice \"Speech Dispatcher: espeak-ng/German\" "
                             "reads aloud only and cannot be saved into files."));
    EXPECT_TRUE(temp.speech.spoken.isEmpty());
    EXPECT_TRUE(outputs().isEmpty());
    EXPECT_TRUE(leftInTemp().isEmpty());
}

// A save checks for the tools its document needs: an EPUB never needs
// poppler, a PDF does.
TEST_F(SaveAudioTest, AnEpubIsSavedWithoutPdfToTextAndAPdfSaysItIsMissing) {
    // LinkTool puts pandoc in the program folder, where it makes the EPUB and the save reads it.
    test::LinkTool(temp.programFolder(), QStringLiteral("pandoc"));
    // All three poppler tools are removed, and each removal is checked.
    for (const char* tool : {"pdftotext", "pdftohtml", "pdfinfo"}) {
        QFile::remove(temp.programFolder() + QLatin1Char('/') + QLatin1String(tool));
        ASSERT_FALSE(QFile::exists(temp.programFolder() + QLatin1Char('/') + QLatin1String(tool)));
    }
    const QString markdown = temp.path(QStringLiteral("story.md"));
    QFile file(markdown);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A Markdown file with a title block and one heading, which pandoc turns into an EPUB.
    file.write("---\ntitle: The Salt Road\n---\n\n# Harbour\n\nBoats rest here.\n");
    file.close();
    const QString epub = temp.path(QStringLiteral("story.epub"));
    ASSERT_EQ(QProcess::execute(temp.programFolder() + QStringLiteral("/pandoc"),
                                {markdown, QStringLiteral("-o"), epub}),
              0);
    // The EPUB is saved with no poppler tool present.
    const SaveOutcome saved = save(epub);
    EXPECT_TRUE(saved.savedAll()) << SaveOutcomeMessage(saved).toStdString();
    EXPECT_EQ(outputs(), QStringList{QStringLiteral("story.mp3")});

    // The PDF is refused, and the problem names pdftotext and the folder it was looked for in.
    const SaveOutcome refused = save(pdf(QStringLiteral("a.pdf"), {QStringLiteral("Words.")}));
    EXPECT_EQ(refused.problems,
              QStringList{QStringLiteral("the PDF reader pdftotext is missing from ") +
                          temp.programFolder()});
}

// A rendering stopped or dropped while the voice speaks into the file: the
// speech ends before the file goes (a sanitizer build sees any write after
// it), and the voice speaks again afterwards.
TEST_F(SaveAudioTest, AStoppedRenderingEndsTheSpeechBeforeTheFileGoes) {
    // 20 ms a synthesis keeps the rendering busy long enough to stop it half-way.
    temp.speech.beforeSynthesis = [] { QThread::msleep(20); };
    auto voice = std::make_unique<Voice>(&temp.speech, nullptr);
    const QString wav = tmp + QStringLiteral("/piece.wav");
    // "Several sentences. " has 19 characters, so the text is 38000 characters long.
    const QString text = QStringLiteral("Several sentences. ").repeated(2000);
    // The first round stops the job and the second destroys it while it runs; both must end the
    // speech and remove the WAV file.
    for (const bool drop : {false, true}) {
        auto job = std::make_unique<WavRenderJob>(ShowBoxes(temp.dialogs));
        QSignalSpy finished(job.get(), &WavRenderJob::finished);
        QSignalSpy progressed(job.get(), &WavRenderJob::progressed);
        job->start({text}, wav, voice.get(), nullptr, -1);
        // Waiting for the first progress makes sure the voice is already speaking into the file.
        ASSERT_TRUE(progressed.wait(10000));
        // reset() destroys the job; stop() stops it and keeps it.
        drop ? job.reset() : job->stop();
        EXPECT_FALSE(QFile::exists(wav));
        EXPECT_EQ(voice->target(), nullptr);
        // Neither way sends finished.
        EXPECT_TRUE(finished.isEmpty());
    }
    // With the delay gone, a later rendering through the same voice works and fills the file.
    temp.speech.beforeSynthesis = nullptr;
    WavRenderJob job(ShowBoxes(temp.dialogs));
    EXPECT_EQ(Render(job, QStringLiteral("abc"), wav, voice.get(), nullptr, -1), QString());
    EXPECT_EQ(WavSamples(wav), 3 * temp.speech.samplesPerChar);
}

TEST_F(SaveAudioTest, ARenderingIntoAMissingFolderReportsAndLeavesNoFile) {
    auto voice = std::make_unique<Voice>(&temp.speech, nullptr);
    const QString wav = tmp + QStringLiteral("/gone/piece.wav");
    WavRenderJob job(ShowBoxes(temp.dialogs));
    // A WAV path in a folder that does not exist: the rendering fails with a problem text and an
    // error box.
    EXPECT_FALSE(Render(job, QStringLiteral("abc"), wav, voice.get(), nullptr, -1).isEmpty());
    ASSERT_FALSE(temp.dialogs.errors().isEmpty());
    // The box text carries the locator of the failed step.
    EXPECT_TRUE(temp.dialogs.errors()[0].text.contains(
        QStringLiteral("in Orvalen11/7/2013.Form1.SaveToWav at line 102")));
    EXPECT_FALSE(QFile::exists(wav));
    EXPECT_EQ(voice->target(), nullptr);
}

}  // namespace
}  // namespace orv

namespace orv {
namespace {

// Files the save must leave alone, whatever happens to its own.
TEST_F(SaveLeavesOthersAlone, AFailedEncodeDeletesNothingItDidNotWrite) {
    // Four files already in the output folder. Read as shell patterns, the MP3 names of the
    // documents below, "Why?.mp3", "*.mp3" and "[a-z].mp3", would match all of them.
    write(QStringLiteral("Why2.mp3"), "another book");
    write(QStringLiteral("WhyX.mp3"), "a third book");
    write(QStringLiteral("Why?.mp3"), "the copy kept from before");
    write(QStringLiteral("a.mp3"), "the first book");
    // Half a file, then a failure, as a full disk or Ctrl+C leaves it.
    encoder("echo half > \"$3\"\nexit 1\n");
    // Cleanup after a failed encode must go by the exact name; "Why?.mp3" itself already exists,
    // and its earlier copy must survive a failed save.
    for (const QString& name :
         {QStringLiteral("Why?.pdf"), QStringLiteral("*.pdf"), QStringLiteral("[a-z].pdf")}) {
        const SaveOutcome outcome = save(pdf(name, {QStringLiteral("Some text.")}));
        EXPECT_TRUE(outcome.mp3Files.isEmpty());
        EXPECT_TRUE(SaveOutcomeMessage(outcome).startsWith(QStringLiteral("Nothing was saved")));
    }
    EXPECT_EQ(read(QStringLiteral("Why2.mp3")), "another book");
    EXPECT_EQ(read(QStringLiteral("WhyX.mp3")), "a third book");
    EXPECT_EQ(read(QStringLiteral("Why?.mp3")), "the copy kept from before");
    EXPECT_EQ(read(QStringLiteral("a.mp3")), "the first book");
    // Still exactly the four files: no partial output stayed behind.
    EXPECT_EQ(everythingInOut().size(), 4)
        << everythingInOut().join(QLatin1Char(' ')).toStdString();
}

TEST_F(SaveLeavesOthersAlone, AFileThatCannotBeReplacedStaysAndIsNamed) {
    const QString doc = pdf(QStringLiteral("book.pdf"), {QStringLiteral("Some text.")});
    // An MP3 name taken by a folder: nothing is spoken for it.
    QDir().mkpath(out + QStringLiteral("/book.mp3/inside"));
    QString message = SaveOutcomeMessage(save(doc));
    EXPECT_TRUE(message.contains(QStringLiteral("already exists and is not a file")))
        << message.toStdString();
    EXPECT_TRUE(QFileInfo(out + QStringLiteral("/book.mp3/inside")).isDir());
    // The clash is found before any speech.
    EXPECT_TRUE(temp.speech.spoken.isEmpty());
    // The folder is removed so the next case can use the name for a read-only file.
    QDir(out + QStringLiteral("/book.mp3")).removeRecursively();

    // A file the user may not write to: another user's, or read-only.
    write(QStringLiteral("book.mp3"), "kept");
    // Readable by its owner and others, writable by no one.
    QFile::setPermissions(out + QStringLiteral("/book.mp3"), QFile::ReadOwner | QFile::ReadOther);
    {
        // Root writes everywhere; the save then runs as an ordinary user.
        test::AsOrdinaryUser user({temp.dir.path()});
        message = SaveOutcomeMessage(save(doc));
    }
    // The message says the file could not be replaced, and the file keeps its content.
    EXPECT_TRUE(message.contains(QStringLiteral("could not be replaced"))) << message.toStdString();
    EXPECT_EQ(read(QStringLiteral("book.mp3")), "kept");
    EXPECT_EQ(everythingInOut(), QStringList{QStringLiteral("book.mp3")});
}

TEST_F(SaveLeavesOthersAlone, APieceThatWasNotSpokenWholeIsNotEncoded) {
    const QString marker = temp.path(QStringLiteral("encoder-ran"));
    // The script encoder leaves a marker file when it runs, then copies the WAV ($2) to the MP3
    // path ($3).
    encoder("touch '" + marker.toLocal8Bit() + "'\nexec cp \"$2\" \"$3\"\n");
    // Every synthesis throws as a full disk would.
    temp.speech.beforeSynthesis = [] { throw Failure(QStringLiteral("No space left on device")); };
    const SaveOutcome outcome = save(pdf(QStringLiteral("a.pdf"), {QStringLiteral("Words.")}));
    EXPECT_TRUE(outcome.mp3Files.isEmpty());
    // "No space left on device" is reported as a full temporary folder, given by its path.
    EXPECT_EQ(SaveOutcomeMessage(outcome),
              QStringLiteral("Nothing was saved: part 1 could not be spoken into a sound file: "
                             "the temporary folder %1 is full (No space left on device).")
                  .arg(tmp));
    // No marker: a piece whose speech failed never reaches the encoder.
    EXPECT_FALSE(QFile::exists(marker));
    EXPECT_TRUE(everythingInOut().isEmpty());
    EXPECT_TRUE(leftInTemp().isEmpty());
    // The statement that spoke it failed, and the save handed that up
    // before the document's end.
    ASSERT_EQ(stepsFailed.size(), 1);
    EXPECT_EQ(endsBeforeFailures, QList<int>{0});
    EXPECT_EQ(stepsFailed[0].description, QStringLiteral("No space left on device"));
    // The failed step is identified by the render-to-WAV locator.
    EXPECT_EQ(stepsFailed[0].locator, QLatin1String(locators::RenderToWav));
    EXPECT_EQ(stepsFailed[0].line, 112);
}

// A box runs the loop while it is shown: the save goes on, and the next
// failure waits until the box is closed.
TEST_F(SaveLeavesOthersAlone, FailedStepsAreToldOneBoxAtATimeBeforeTheDocumentsEnd) {
    // Every synthesis throws, so both pieces of the book fail.
    temp.speech.beforeSynthesis = [] { throw Failure(QStringLiteral("the engine broke")); };
    int open = 0;
    int most = 0;
    // The box counts how many are open at once and stays open 200 ms while the event loop runs,
    // which gives a second failure the chance to show its box early.
    box = [&] {
        most = std::max(most, ++open);
        QTest::qWait(200);
        --open;
    };
    QStringList pages;
    const QString line = QStringLiteral("Page after page of a long book is read into files. ");
    for (int page = 0; page < 40; ++page) pages << line.repeated(60);
    // 40 pages of 3060 characters, two pieces as before.
    const SaveOutcome outcome = save(pdf(QStringLiteral("two.pdf"), pages));
    EXPECT_EQ(outcome.problems,
              (QStringList{QStringLiteral("part 1 could not be spoken into a sound file (the "
                                          "engine broke)"),
                           QStringLiteral("part 2 could not be spoken into a sound file (the "
                                          "engine broke)")}));
    ASSERT_EQ(stepsFailed.size(), 2);
    EXPECT_EQ(stepsFailed[1].line, 112);
    // Never more than one box open: the second failure waited until the first box closed.
    EXPECT_EQ(most, 1);
    EXPECT_EQ(endsBeforeFailures, (QList<int>{0, 0}));
    // The host still gets a single outcome for the whole save.
    EXPECT_EQ(host.outcomes.size(), 1);
}

TEST_F(SaveLeavesOthersAlone, OnlyTheLostPiecesAreNamedAndDoneMeansEverything) {
    // The second of three pieces fails to encode; the others are whole.
    const QString count = temp.path(QStringLiteral("count"));
    // The script encoder counts its runs in a file, exits with 2 on the second run and copies the
    // WAV to the MP3 path on every other run.
    encoder("n=$(cat '" + count.toLocal8Bit() +
            "' 2>/dev/null || echo 0); n=$((n+1)); echo $n > '" + count.toLocal8Bit() +
            "'\n[ $n -eq 2 ] && exit 2\nexec cp \"$2\" \"$3\"\n");
    QStringList pages;
    const QString line = QStringLiteral("Page after page of a long book is read into files. ");
    // 80 pages of 3060 characters, 244800 in all, make three pieces.
    for (int page = 0; page < 80; ++page) pages << line.repeated(60);
    const SaveOutcome outcome = save(pdf(QStringLiteral("long.pdf"), pages));
    const QString message = SaveOutcomeMessage(outcome);
    EXPECT_EQ(outcome.mp3Files.size(), 2);
    // The message names the lost piece first and ends with the files that were saved.
    EXPECT_TRUE(message.startsWith(
        QStringLiteral("Not everything could be saved: part 2: the MP3 encoder failed on "
                       "long2.mp3 (exit code 2).")))
        << message.toStdString();
    EXPECT_TRUE(message.endsWith(QStringLiteral("Saved: long.mp3, long3.mp3.")))
        << message.toStdString();
    EXPECT_EQ(everythingInOut(),
              (QStringList{QStringLiteral("long.mp3"), QStringLiteral("long3.mp3")}));
}

}  // namespace
}  // namespace orv

namespace orv {
namespace {

// A book of four pieces saved with a stand-in encoder that notes when it
// starts and ends each piece and how many WAV files it sees meanwhile, and
// that can fail or hang on chosen pieces.
class SavePipeline : public SaveLeavesOthersAlone {
protected:
    // One line of the script encoder's log.
    struct Event {
        QString what;  // "start" or "end"
        int piece = 0;
        // From date +%s%N, the time since the epoch in nanoseconds.
        qint64 nanoseconds = 0;
        int wavs = 0;  // in the WAV file's folder, the most it saw
    };

    // fail and hang are piece numbers, 0 for none.
    void slowEncoder(int fail = 0, QList<int> hang = {}) {
        QStringList hung;
        for (int piece : hang) hung << QString::number(piece);
        // The script reads the piece number after the last "-" of the WAV file's base name and
        // logs its start. On the piece to fail it exits with 2; on a piece to hang it records its
        // pid and sleeps. Otherwise it counts the folder's WAV files five times over 0.5 s, copies
        // the WAV to the MP3 path and logs its end with the most it counted.
        const QByteArray script =
            "log='" + log.toLocal8Bit() + "'\n" +
            "n=$(basename \"$2\" .wav); n=${n##*-}\n"
            "d=$(dirname \"$2\")\n"
            "wavs() { ls \"$d\" | grep -c '\\.wav$'; }\n"
            "echo \"start $n $(date +%s%N) $(wavs)\" >> \"$log\"\n"
            "[ \"$n\" = " +
            QByteArray::number(fail) +
            " ] && { echo 'cannot encode' >&2; exit 2; }\n"
            "for h in " +
            hung.join(QLatin1Char(' ')).toLocal8Bit() +
            "; do\n"
            "  [ \"$n\" = \"$h\" ] && { echo $$ >> '" +
            pids.toLocal8Bit() +
            "'; exec sleep 60; }\n"
            "done\n"
            "most=0\n"
            "for i in 1 2 3 4 5; do w=$(wavs); [ $w -gt $most ] && most=$w; sleep 0.1; done\n"
            "cp \"$2\" \"$3\"\n"
            "echo \"end $n $(date +%s%N) $most\" >> \"$log\"\n";
        encoder(script);
    }
    // Reads the log's lines of four space-separated fields; without a log the list is empty.
    QList<Event> events() const {
        QFile file(log);
        QList<Event> list;
        if (!file.open(QIODevice::ReadOnly)) return list;
        for (const QByteArray& line : file.readAll().split('\n')) {
            const QList<QByteArray> f = line.split(' ');
            // The empty piece after the last newline has one field and is skipped.
            if (f.size() == 4)
                list.append(
                    {QString::fromLatin1(f[0]), f[1].toInt(), f[2].toLongLong(), f[3].toInt()});
        }
        return list;
    }
    // 103 pages of 3060 characters, 315180 in all, make four pieces.
    QString book() {
        QStringList pages;
        const QString line = QStringLiteral("Page after page of a long book is read into files. ");
        for (int page = 0; page < 103; ++page) pages << line.repeated(60);
        return pdf(QStringLiteral("long.pdf"), pages);
    }
    // Piece 1 has no number, and from 2 on the number follows the base name, as the save names
    // them.
    QStringList mp3s(std::initializer_list<int> pieces) const {
        QStringList names;
        for (int k : pieces) {
            names << (k == 1 ? QStringLiteral("long.mp3") : QStringLiteral("long%1.mp3").arg(k));
        }
        return names;
    }

    const QString log = temp.path(QStringLiteral("encoder.log"));
    const QString pids = temp.path(QStringLiteral("encoder.pids"));
};

// The book is saved with one encoder and then with two; each time four files come out, and the log
// shows whether encodings overlapped and how many WAV files were there at once.
TEST_F(SavePipeline, EncodersWorkTogetherWithAtMostOneWavFileBeyondThem) {
    const QString doc = book();
    for (const int encoders : {1, 2}) {
        QFile::remove(log);
        slowEncoder();
        // The fourth argument is the number of encoders.
        const SaveOutcome outcome = save(doc, {}, nullptr, encoders);
        EXPECT_TRUE(outcome.savedAll()) << SaveOutcomeMessage(outcome).toStdString();
        QStringList names;
        for (const QString& file : outcome.mp3Files) names << FileNameOf(file);
        EXPECT_EQ(names, mp3s({1, 2, 3, 4}));
        EXPECT_EQ(everythingInOut(), mp3s({1, 2, 3, 4}));
        EXPECT_TRUE(leftInTemp().isEmpty());

        const QList<Event> seen = events();
        // Four pieces, each logging its start and its end.
        ASSERT_EQ(seen.size(), 8);
        // Maps each piece to the nanoseconds of its start and end.
        QMap<int, std::pair<qint64, qint64>> spans;
        int most = 0;
        for (const Event& e : seen) {
            (e.what == QLatin1String("start") ? spans[e.piece].first : spans[e.piece].second) =
                e.nanoseconds;
            most = std::max(most, e.wavs);
        }
        bool overlap = false;
        for (int a = 1; a <= 4; ++a) {
            for (int b = a + 1; b <= 4; ++b) {
                // Two spans overlap when each starts before the other ends.
                overlap |= spans[a].first < spans[b].second && spans[b].first < spans[a].second;
            }
        }
        // One encoder: each piece is spoken only once the one before is encoded.
        EXPECT_EQ(overlap, encoders > 1) << encoders;
        // With one encoder only its own WAV exists; with two there are their two WAV files plus
        // the one spoken ahead, three in all.
        EXPECT_LE(most, encoders + 1) << encoders;
        EXPECT_EQ(most, encoders == 1 ? 1 : encoders + 1) << encoders;
    }
}

TEST_F(SavePipeline, APieceThatFailsIsNamedAndTheOthersAreSavedInOrder) {
    // Piece 2 fails with exit 2; the other pieces are still saved in order.
    slowEncoder(2);
    const SaveOutcome outcome = save(book(), {}, nullptr, 2);
    QStringList names;
    for (const QString& file : outcome.mp3Files) names << FileNameOf(file);
    EXPECT_EQ(names, mp3s({1, 3, 4}));
    EXPECT_EQ(outcome.problems,
              QStringList{QStringLiteral(
                  "part 2: the MP3 encoder failed on long2.mp3 (exit code 2: cannot encode)")});
    EXPECT_TRUE(SaveOutcomeMessage(outcome).endsWith(
        QStringLiteral("Saved: long.mp3, long3.mp3, long4.mp3.")));
    EXPECT_EQ(everythingInOut(), mp3s({1, 3, 4}));
    EXPECT_TRUE(leftInTemp().isEmpty());
}

TEST_F(SavePipeline, StoppingEndsEveryEncoderAndKeepsOnlyTheFinishedFiles) {
    // Pieces 2 and 3 hang; each records its pid, so the test can wait for both and later check
    // that they are gone.
    slowEncoder(0, {2, 3});
    // Stopped once both encoders hang, while the fourth piece waits.
    whileSaving = [&](SaveSession& session) {
        // Two recorded pids mean both encoders hang.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                QFile file(pids);
                return file.open(QIODevice::ReadOnly) && file.readAll().count('\n') == 2;
            },
            60000));
        // Files it wrote or still writes are known without waiting.
        for (const int k : {1, 2, 3})
            EXPECT_EQ(session.writtenBy(out + QLatin1Char('/') + mp3s({k}).first()),
                      temp.path(QStringLiteral("long.pdf")));
        EXPECT_EQ(session.writtenBy(out + QStringLiteral("/long9.mp3")), QString());
        // The number of tools being ended before cancel, so the check after it sees exactly two
        // more.
        const int ending = ToolEnder::Ending();
        session.cancel();
        // Back at once: the hosts hear of the end from the loop.
        EXPECT_TRUE(session.stopped());
        EXPECT_TRUE(host.outcomes.isEmpty());
        EXPECT_FALSE(session.idle());
        EXPECT_EQ(ToolEnder::Ending(), ending + 2);  // the encoders are ended from the loop
    };
    const SaveOutcome outcome = save(book(), {}, nullptr, 2);
    // Waits until every tool being ended has gone before the processes are checked.
    ASSERT_TRUE(QTest::qWaitFor([] { return ToolEnder::Ending() == 0; }, 10000));
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_EQ(SaveOutcomeMessage(outcome),
              QStringLiteral("Saving was stopped.\r\n\r\nSaved: long.mp3."));
    EXPECT_EQ(everythingInOut(), mp3s({1}));
    EXPECT_TRUE(leftInTemp().isEmpty()) << leftInTemp().join(QLatin1Char(' ')).toStdString();
    QFile file(pids);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // kill with signal 0 only checks the process; ESRCH means it no longer exists.
    for (const QByteArray& pid : file.readAll().split('\n')) {
        if (pid.isEmpty()) continue;
        errno = 0;
        EXPECT_EQ(::kill(pid.toInt(), 0), -1) << "encoder " << pid.constData() << " still runs";
        EXPECT_EQ(errno, ESRCH);
    }
}

TEST_F(SavePipeline, AFullTemporaryFolderKeepsWhatWasEncodedAndNamesTheRest) {
    slowEncoder();
    // The system's own text for ENOSPC, so the expected message matches in any language.
    const QString full = QString::fromLocal8Bit(std::strerror(ENOSPC));
    // From the third piece on the folder takes no more sound.
    temp.speech.beforeSynthesis = [&] {
        qint64 spoken = 0;
        for (const QString& text : temp.speech.spoken) spoken += text.size();
        // Throws once 2 × kPieceSize characters have been spoken, that is from the third piece on.
        if (spoken >= 2 * kPieceSize) throw Failure(full);
    };
    const SaveOutcome outcome = save(book(), {}, nullptr, 2);
    EXPECT_EQ(outcome.mp3Files.size(), 2);
    EXPECT_FALSE(outcome.savedAll());
    ASSERT_EQ(outcome.problems.size(), 1);
    // Pieces 3 and 4 are reported together, as a range.
    EXPECT_EQ(outcome.problems[0],
              QStringLiteral("parts 3 to 4 could not be spoken into sound files: the temporary "
                             "folder %1 is full (%2)")
                  .arg(tmp, full));
    EXPECT_EQ(everythingInOut(), mp3s({1, 2}));
    // The encoder never saw pieces 3 or 4.
    for (const Event& e : events()) EXPECT_LE(e.piece, 2);
    EXPECT_TRUE(leftInTemp().isEmpty());
}

// Two pieces spoken at once, each character taking real time, give the
// files that pieces spoken one after the other give.
TEST_F(SavePipeline, PiecesSpokenTwoAtOnceGiveTheFilesOfPiecesSpokenInTurn) {
    const QString doc = book();
    // 5 µs a character makes speaking take real time.
    temp.speech.perCharacter = std::chrono::microseconds(5);
    QList<qint64> inTurn;  // each file's samples
    for (const int parallel : {1, 2}) {
        SCOPED_TRACE(parallel);
        // FakeSpeechEngine speaks up to parallel texts at once, as mostAtOnce confirms below.
        temp.speech.parallel = parallel;
        QFile::remove(log);
        slowEncoder();
        // A new host for each round, so its reports are only that round's.
        host = RecordingHost();
        QList<std::pair<double, qint64>> shown;  // the share spoken, and what the engine had
        // Each report's share spoken is stored with the characters the engine had received by
        // then.
        host.seen = [&](const SaveProgress& p) {
            shown.append({p.spoken, temp.speech.charactersGiven()});
        };
        const qint64 givenBefore = temp.speech.charactersGiven();
        const SaveOutcome outcome = save(doc, {}, nullptr, 2);
        ASSERT_TRUE(outcome.savedAll()) << SaveOutcomeMessage(outcome).toStdString();
        EXPECT_EQ(temp.speech.mostAtOnce(), parallel);
        QStringList names;
        QList<qint64> samples;
        for (const QString& file : outcome.mp3Files) {
            names << FileNameOf(file);
            samples << WavSamples(file);  // the stand-in encoder copies the WAV file
        }
        EXPECT_EQ(names, mp3s({1, 2, 3, 4}));
        // The sample counts of the round spoken in turn are the reference for the round spoken two
        // at once.
        if (parallel == 1) inTurn = samples;
        EXPECT_EQ(samples, inTurn);
        // The characters given to the engine equal the outcome's characters: nothing was spoken
        // twice or left out.
        EXPECT_EQ(temp.speech.charactersGiven() - givenBefore, outcome.characters);
        EXPECT_TRUE(leftInTemp().isEmpty());

        int most = 0;
        for (const Event& e : events()) most = std::max(most, e.wavs);
        EXPECT_LE(most, 3);  // the two encoders' WAV files and one more
        EXPECT_TRUE(std::is_sorted(host.done.begin(), host.done.end()));
        // Share times all characters, less what the engine had: at most one character may be shown
        // as spoken before the engine got it.
        double beyond = 0;  // characters shown as spoken before the engine had them
        for (const auto& [share, given] : shown)
            beyond =
                std::max(beyond, share * double(outcome.characters) - double(given - givenBefore));
        EXPECT_LE(beyond, 1);
        EXPECT_EQ(host.summaries.last(),
                  QStringLiteral("100% done: part 4 of 4, 100% spoken, 100% encoded, 4 MP3 "
                                 "file(s) written"));
    }
}

TEST_F(SavePipeline, EveryVoiceOfASaveSaysWordsByItsPronunciationList) {
    // 8 samples a character.
    temp.speech.samplesPerChar = 8;
    temp.speech.parallel = 2;  // the save's further voices too
    slowEncoder();
    SaveAudioRequest request;
    // Two rules, "page" to "leaf" and "long book" to "tome", must reach every voice of the save,
    // including the second one speaking beside the first.
    request.pronunciations = std::make_shared<const PronunciationList>(
        PronunciationList::Parse(QStringLiteral("page = leaf\nlong book = tome")));
    const SaveOutcome outcome = save(book(), request, nullptr, 2);
    ASSERT_TRUE(outcome.savedAll()) << SaveOutcomeMessage(outcome).toStdString();
    EXPECT_EQ(outcome.mp3Files.size(), 4);
    ASSERT_FALSE(temp.speech.spoken.isEmpty());
    for (const QString& text : temp.speech.spoken) {
        // Neither "page" nor "Page" as a whole word is left in any spoken text.
        EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("\\b[Pp]age\\b"))))
            << text.left(80).toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("long book")));
    }
    // The voices take their pieces in any order; one of them began the book.
    EXPECT_TRUE(
        std::any_of(temp.speech.spoken.begin(), temp.speech.spoken.end(), [](const QString& t) {
            // The first piece begins "Page after page of a long book", which the rules turn into
            // this.
            return t.startsWith(QStringLiteral("leaf after leaf of a tome"));
        }));
}

TEST_F(SavePipeline, APieceWhoseSpeechFailsBesideAnotherIsNamedAndTheOthersAreSaved) {
    // The engine breaks down on a word in the middle of the second piece.
    class BreakingEngine : public test::FakeSpeechEngine {
    public:
        void synthesize(const QString& text, const SynthesisParams& params, const PcmSink& sink,
                        const MarkSink& marks) override {
            // Only text holding "Breakdown" throws; all other text is spoken as FakeSpeechEngine
            // speaks it.
            if (text.contains(QLatin1String("Breakdown")))
                throw Failure(QStringLiteral("the engine broke"));
            FakeSpeechEngine::synthesize(text, params, sink, marks);
        }
    } engine;
    engine.samplesPerChar = 8;
    engine.parallel = 2;
    engine.perCharacter = std::chrono::microseconds(5);
    QStringList pages;
    const QString line = QStringLiteral("Page after page of a long book is read into files. ");
    for (int page = 0; page < 103; ++page) pages << line.repeated(60);
    // Index 48 starts after 48 × 3060 = 146880 characters, well inside the second piece.
    pages[48] += QStringLiteral("Breakdown.");
    slowEncoder();
    const SaveOutcome outcome = save(pdf(QStringLiteral("long.pdf"), pages), {}, &engine, 2);
    // Two syntheses ran at once, so the failure happened beside another piece being spoken.
    EXPECT_EQ(engine.mostAtOnce(), 2);
    EXPECT_EQ(outcome.problems,
              QStringList{QStringLiteral(
                  "part 2 could not be spoken into a sound file (the engine broke)")});
    QStringList names;
    for (const QString& file : outcome.mp3Files) names << FileNameOf(file);
    EXPECT_EQ(names, mp3s({1, 3, 4}));
    EXPECT_EQ(everythingInOut(), mp3s({1, 3, 4}));
    EXPECT_TRUE(leftInTemp().isEmpty());
    ASSERT_EQ(stepsFailed.size(), 1);
    EXPECT_EQ(stepsFailed[0].line, 112);
}

TEST_F(SavePipeline, StoppingWhileTwoPiecesAreSpokenLeavesNoFiles) {
    temp.speech.parallel = 2;
    temp.speech.perCharacter = std::chrono::microseconds(20);
    slowEncoder();
    whileSaving = [&](SaveSession& session) {
        // Cancels once two texts are being spoken at once, before any encoder has started.
        ASSERT_TRUE(QTest::qWaitFor([&] { return temp.speech.mostAtOnce() == 2; }, 60000));
        session.cancel();
    };
    const SaveOutcome outcome = save(book(), {}, nullptr, 2);
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_EQ(SaveOutcomeMessage(outcome), QStringLiteral("Saving was stopped."));
    // No encoder log: nothing reached encoding.
    EXPECT_TRUE(events().isEmpty());
    EXPECT_TRUE(everythingInOut().isEmpty());
    EXPECT_TRUE(leftInTemp().isEmpty()) << leftInTemp().join(QLatin1Char(' ')).toStdString();
}

// What a saved MP3 file tells a player: its tags, its length, and its
// chapter marks in the order its table of contents lists them.
struct PlayerView {
    QString title;
    QString album;
    unsigned track = 0;
    int lengthMs = 0;
    QStringList marks;  // "title start-end" in milliseconds
    // Chapter start and end times in milliseconds, in the table's order.
    QList<int> starts;
    QList<int> ends;
    // The number of CTOC frames.
    int tables = 0;
    // True only when the first table is marked both top level and ordered.
    bool topLevelOrdered = false;
    // The element ids of the chapters the table lists.
    QStringList ids;
};

// Reads the tags, length and chapter marks of a file as a player would, following its table of
// contents.
PlayerView ReadPlayerView(const QString& path) {
    PlayerView v;
    TagLib::MPEG::File file(QFile::encodeName(path).constData());
    if (!file.isValid() || !file.ID3v2Tag()) return v;
    const TagLib::ID3v2::Tag& tag = *file.ID3v2Tag();
    auto text = [](const TagLib::String& s) { return QString::fromStdString(s.to8Bit(true)); };
    v.title = text(tag.title());
    v.album = text(tag.album());
    v.track = tag.track();
    v.lengthMs = file.audioProperties()->lengthInMilliseconds();
    const TagLib::ID3v2::FrameList tables = tag.frameList("CTOC");
    v.tables = int(tables.size());
    // Without a table, marks holds the count of CHAP frames as text, so "0" means no chapter
    // frames at all.
    if (tables.isEmpty()) {
        v.marks = QStringList{QString::number(tag.frameList("CHAP").size())};
        return v;
    }
    const auto* toc = dynamic_cast<const TagLib::ID3v2::TableOfContentsFrame*>(tables.front());
    v.topLevelOrdered = toc->isTopLevel() && toc->isOrdered();
    v.marks.clear();
    // Follows the table's child order, not the order in which CHAP frames are stored.
    for (const TagLib::ByteVector& id : toc->childElements()) {
        v.ids << QString::fromLatin1(id.data(), int(id.size()));
        const auto* chapter = dynamic_cast<const TagLib::ID3v2::ChapterFrame*>(
            TagLib::ID3v2::ChapterFrame::findByElementID(&tag, id));
        // A listed id without a CHAP frame is skipped.
        if (!chapter) continue;
        const TagLib::ID3v2::FrameList titles = chapter->embeddedFrameList("TIT2");
        const QString title = titles.isEmpty() ? QString() : text(titles.front()->toString());
        v.marks << title;
        v.starts << int(chapter->startTime());
        v.ends << int(chapter->endTime());
    }
    return v;
}

TEST_F(SaveByChapter, PiecesMarkTheirChaptersAtTheSamplesSpokenAndNoOutlineMeansPieces) {
    const QString document = book();
    ORV_REQUIRE_TOOL(!document.isEmpty(), "ghostscript");
    const SaveOutcome outcome = save(document);
    ASSERT_TRUE(outcome.savedAll()) << SaveOutcomeMessage(outcome).toStdString();
    EXPECT_EQ(outputs(), QStringList{QStringLiteral("my book.mp3")});

    // The fake voice gives 8 samples a character: each mark starts at the
    // sound of its chapter's first character.
    const std::optional<Book> text = test::LoadBook(temp.programFolder(), document).book;
    ASSERT_TRUE(text);
    ASSERT_EQ(text->chapters.size(), 3);
    // 8 samples a character at 22050 a second: 1000 characters give 8000 samples, 362 ms after
    // integer division.
    auto ms = [](qsizetype characters) { return int(characters * 8 * 1000 / 22050); };
    const PlayerView v = ReadPlayerView(out + QStringLiteral("/my book.mp3"));
    EXPECT_EQ(v.title, QStringLiteral("A Book \u00E9"));
    EXPECT_EQ(v.marks, (QStringList{QStringLiteral("Chapter One"), QStringLiteral("Section A"),
                                    QStringLiteral("Two: Ends?")}));
    EXPECT_EQ(v.ids, (QStringList{QStringLiteral("ch0001"), QStringLiteral("ch0002"),
                                  QStringLiteral("ch0003")}));
    EXPECT_TRUE(v.topLevelOrdered);
    QList<int> starts;
    for (const Chapter& chapter : text->chapters) starts << ms(chapter.position);
    EXPECT_EQ(v.starts, starts);
    EXPECT_LT(starts[0], starts[1]);
    // Each mark ends where the next one starts, and the last one ends at the sound of the text's
    // end.
    EXPECT_EQ(v.ends, (QList<int>{starts[1], starts[2], ms(text->text.size())}));

    // By chapter without an outline: pieces as ever, without marks, and a
    // note that says why.
    SaveAudioRequest byChapter;
    byChapter.chapterFiles = true;
    // By chapter, a document without chapters is saved in pieces and gets a note that says why.
    const SaveOutcome plain = save(temp.path(QStringLiteral("plain.pdf")), byChapter);
    EXPECT_EQ(plain.mp3Files, QStringList{out + QStringLiteral("/plain.mp3")});
    ASSERT_EQ(plain.notes.size(), 1);
    EXPECT_TRUE(plain.notes[0].contains(QStringLiteral("has no chapters")))
        << plain.notes[0].toStdString();
    const PlayerView unmarked = ReadPlayerView(out + QStringLiteral("/plain.mp3"));
    EXPECT_EQ(unmarked.tables, 0);
    // No table and no CHAP frames.
    EXPECT_EQ(unmarked.marks, QStringList{QStringLiteral("0")});
}

TEST_F(SaveByChapter, ChaptersSpokenTwoAtOnceHaveTheLengthsAndMarksOfChaptersSpokenInTurn) {
    const QString document = book();
    ORV_REQUIRE_TOOL(!document.isEmpty(), "ghostscript");
    // 64 samples at 22050 a second last about 2.9 ms, close to the 3 ms FakeSpeechEngine spends on
    // each character.
    temp.speech.samplesPerChar = 64;  // a character is heard for 3 ms
    temp.speech.perCharacter = std::chrono::milliseconds(3);
    SaveAudioRequest request;
    request.chapterFiles = true;
    QList<PlayerView> inTurn;
    for (const int parallel : {1, 2}) {
        SCOPED_TRACE(parallel);
        temp.speech.parallel = parallel;
        const SaveOutcome outcome = save(document, request, nullptr, 2);
        ASSERT_TRUE(outcome.savedAll()) << SaveOutcomeMessage(outcome).toStdString();
        EXPECT_EQ(temp.speech.mostAtOnce(), parallel);
        // The front matter and two chapters make three files.
        ASSERT_EQ(outputs().size(), 3);
        QList<PlayerView> views;
        for (const QString& name : outputs())
            views << ReadPlayerView(out + QLatin1Char('/') + name);
        if (parallel == 1) inTurn = views;
        for (int k = 0; k < views.size(); ++k) {
            EXPECT_EQ(views[k].title, inTurn[k].title);
            EXPECT_EQ(views[k].track, inTurn[k].track);
            EXPECT_EQ(views[k].lengthMs, inTurn[k].lengthMs);
            EXPECT_EQ(views[k].marks, inTurn[k].marks);
            EXPECT_EQ(views[k].starts, inTurn[k].starts);
            EXPECT_EQ(views[k].ends, inTurn[k].ends);
        }
    }
    // The second file holds chapter one and marks both it and its section.
    EXPECT_EQ(inTurn[1].marks,
              (QStringList{QStringLiteral("Chapter One"), QStringLiteral("Section A")}));
    // The section starts after the file's start.
    EXPECT_GT(inTurn[1].starts.value(1), 0);
}

// The kal voice and the Festival HTS voice speak at rates other than 22050, yet each chapter mark
// must sit where its sound starts.
TEST_F(SaveByChapter, VoicesAtOtherRatesMarkEachChapterWhereItsSoundStarts) {
    const QString document = book();
    ORV_REQUIRE_TOOL(!document.isEmpty(), "ghostscript");
    EspeakEngine espeak;
    FliteEngine flite;
    FestivalEngine festival;
    SpeechEngines engines;
    engines.add(&espeak);
    engines.add(&flite);
    engines.add(&festival);
    // kal speaks at 8000 samples a second, Festival's HTS voice at its own
    // 32000: the book is converted on its way.
    for (const char* id : {"flite:kal", "festival:cmu_us_slt_arctic_hts"}) {
        SCOPED_TRACE(id);
        const QString voice = QLatin1String(id);
        SaveAudioRequest request;
        request.voiceIndex = Voice(&engines, nullptr).voices().indexOf(voice);
        ASSERT_GE(request.voiceIndex, 0);
        const SaveOutcome outcome = save(document, request, &engines);
        ASSERT_TRUE(outcome.savedAll()) << SaveOutcomeMessage(outcome).toStdString();

        // Spoken straight through, the book's sentences start at these samples.
        const std::optional<Book> text = test::LoadBook(temp.programFolder(), document).book;
        ASSERT_TRUE(text);
        QMap<int, qint64> sentences;
        qint64 total = 0;
        SynthesisParams params;
        params.voice = voice;
        // Speaks the whole text once straight through the engines, counting samples and noting the
        // sample of each sentence mark by its text position; the sample callback returns true to
        // keep going.
        engines.synthesize(
            text->text, params,
            [&](const qint16*, int count) {
                total += count;
                return true;
            },
            [&](const SpeechMark& mark) {
                if (mark.kind == SpeechMark::Kind::Sentence)
                    sentences.insert(mark.position, mark.sample);
            });
        auto ms = [](qint64 samples) { return double(samples) * 1000 / 22050; };
        const PlayerView v = ReadPlayerView(out + QStringLiteral("/my book.mp3"));
        ASSERT_EQ(v.starts.size(), text->chapters.size());
        for (int i = 0; i < text->chapters.size(); ++i) {
            const int position = text->chapters[i].position;
            // Every chapter starts at a sentence's position.
            ASSERT_TRUE(sentences.contains(position)) << position;
            // Within 3 ms of where that sentence's sound starts.
            EXPECT_NEAR(v.starts[i], ms(sentences.value(position)), 3.0) << i;
        }
        EXPECT_GT(total, 22050 * 5);
        EXPECT_NEAR(v.lengthMs, ms(total), 100.0);  // give or take an MP3 frame or two
        // The output folder is emptied, so the next voice writes a new "my book.mp3".
        QDir(out).removeRecursively();
        QDir().mkpath(out);
    }
}

TEST_F(SaveByChapter, MissingHangingOrCrashingPopplerToolsLeaveTheBookSavedInPiecesSayingWhy) {
    const QString document = book();
    ORV_REQUIRE_TOOL(!document.isEmpty(), "ghostscript");
    toolTimeScale = 0.05;  // 1.5 s for pdfinfo and the outline
    // Both tools hang until they are stopped.
    fakeTool("pdfinfo", "exec sleep 60\n");
    fakeTool("pdftohtml", "exec sleep 60\n");
    SaveAudioRequest byChapter;
    byChapter.chapterFiles = true;
    const SaveOutcome late = save(document, byChapter);
    ASSERT_TRUE(late.savedAll()) << SaveOutcomeMessage(late).toStdString();
    EXPECT_EQ(outputs(), QStringList{QStringLiteral("my book.mp3")});
    // One note for each timeout; the book is still saved in pieces, with its title taken from its
    // file name.
    EXPECT_EQ(late.notes,
              (QStringList{QStringLiteral("the title and author of %1 could not be read (pdfinfo "
                                          "took longer than 2 s and was stopped), so its tags "
                                          "come from its file name")
                               .arg(document),
                           QStringLiteral("the outline of %1 could not be read (pdftohtml took "
                                          "longer than 2 s and was stopped), so it was saved in "
                                          "parts of at most 100000 characters")
                               .arg(document)}));
    EXPECT_EQ(ReadPlayerView(out + QStringLiteral("/my book.mp3")).title,
              QStringLiteral("my book"));

    // An outline tool that crashes half-way is a failed outline, not a book
    // without chapters.
    QFile::remove(temp.programFolder() + QStringLiteral("/pdfinfo"));
    test::LinkTool(temp.programFolder(), QStringLiteral("pdfinfo"));
    // This pdftohtml prints one outline item, then ends itself with SIGSEGV, signal 11.
    fakeTool("pdftohtml", "echo '<outline><item page=\"2\">Chapter One</item>'\nkill -SEGV $$\n");
    const SaveOutcome crashed = save(document, byChapter);
    ASSERT_TRUE(crashed.savedAll()) << SaveOutcomeMessage(crashed).toStdString();
    EXPECT_EQ(crashed.notes, QStringList{QStringLiteral("the outline of %1 could not be read "
                                                        "(pdftohtml was ended by signal 11), so "
                                                        "it was saved in parts of at most "
                                                        "100000 characters")
                                             .arg(document)});

    // Without pdftohtml a PDF has no outline to fail: it is saved in
    // pieces as one without chapters, and saved in pieces it has no note.
    ASSERT_TRUE(QFile::remove(temp.programFolder() + QStringLiteral("/pdftohtml")));
    // Without pdftohtml the outline counts as empty, and the note says the document has no
    // chapters.
    const SaveOutcome missing = save(document, byChapter);
    ASSERT_TRUE(missing.savedAll()) << SaveOutcomeMessage(missing).toStdString();
    EXPECT_EQ(missing.notes, QStringList{QStringLiteral("the document %1 has no chapters in its "
                                                        "outline, so it was saved in parts of at "
                                                        "most 100000 characters")
                                             .arg(document)});
    // Saved in pieces by choice, not by chapter, the same document gets no note.
    EXPECT_TRUE(save(document).notes.isEmpty());
}

// Read through pandoc, each "#" heading is a chapter with its own file, "##" is a mark inside its
// chapter, and the album is the title from the metadata block.
TEST_F(SaveByChapter, ADocumentPandocReadsIsSavedByItsHeadingsUnderItsOwnTitle) {
    test::LinkTool(temp.programFolder(), QStringLiteral("pandoc"));
    const QString document = temp.path(QStringLiteral("story.md"));
    QFile file(document);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        "---\ntitle: The Salt Road\nauthor: A. Writer\n---\n\n# Harbour\n\n"
        "Boats rest here.\n\n## Night\n\nThe lamps go out.\n\n# Road\n\nIt goes on.\n");
    file.close();
    SaveAudioRequest request;
    request.chapterFiles = true;
    const SaveOutcome outcome = save(document, request);
    ASSERT_TRUE(outcome.savedAll()) << SaveOutcomeMessage(outcome).toStdString();
    // No file 00: only the title block comes before the first heading.
    EXPECT_EQ(outputs(), (QStringList{QStringLiteral("story - 01 - Harbour.mp3"),
                                      QStringLiteral("story - 02 - Road.mp3")}));
    const PlayerView first = ReadPlayerView(out + QStringLiteral("/story - 01 - Harbour.mp3"));
    EXPECT_EQ(first.album, QStringLiteral("The Salt Road"));
    EXPECT_EQ(first.marks, (QStringList{QStringLiteral("Harbour"), QStringLiteral("Night")}));
}

TEST_F(SaveByChapter, TheRealVoiceSavesOneNamedTaggedFilePerChapterWithItsMarks) {
    const QString document = book();
    ORV_REQUIRE_TOOL(!document.isEmpty(), "ghostscript");
    EspeakEngine espeak;
    SaveAudioRequest request;
    request.chapterFiles = true;
    request.tidy = true;
    const SaveOutcome outcome = save(document, request, &espeak);
    ASSERT_TRUE(outcome.savedAll()) << SaveOutcomeMessage(outcome).toStdString();
    // "Two: Ends?" loses its ":" and "?" in the file name; the tag keeps them.
    const QStringList names{QStringLiteral("my book - 00.mp3"),
                            QStringLiteral("my book - 01 - Chapter One.mp3"),
                            QStringLiteral("my book - 02 - Two Ends.mp3")};
    EXPECT_EQ(outputs(), names);
    EXPECT_TRUE(leftInTemp().isEmpty());

    const QStringList titles{QStringLiteral("A Book \u00E9"), QStringLiteral("Chapter One"),
                             QStringLiteral("Two: Ends?")};
    const QList<QStringList> marks{
        {}, {QStringLiteral("Chapter One"), QStringLiteral("Section A")}, {titles[2]}};
    for (int k = 0; k < names.size(); ++k) {
        SCOPED_TRACE(names[k].toStdString());
        const PlayerView v = ReadPlayerView(out + QLatin1Char('/') + names[k]);
        EXPECT_EQ(v.title, titles[k]);
        EXPECT_EQ(v.album, QStringLiteral("A Book \u00E9"));
        EXPECT_EQ(v.track, unsigned(k + 1));
        EXPECT_GT(v.lengthMs, 500);
        // No marks means no table of contents frame.
        if (marks[k].isEmpty()) {
            EXPECT_EQ(v.tables, 0);
            continue;
        }
        EXPECT_EQ(v.tables, 1);
        EXPECT_TRUE(v.topLevelOrdered);
        EXPECT_EQ(v.marks, marks[k]);
        ASSERT_EQ(v.starts.size(), marks[k].size());
        // The first mark opens the file, each ends where the next starts,
        // well inside the sound, and the last ends with the file (lame's
        // last frame is padded).
        EXPECT_EQ(v.starts.front(), 0);
        for (int j = 0; j + 1 < v.starts.size(); ++j) {
            EXPECT_LT(v.starts[j], v.starts[j + 1]);
            EXPECT_EQ(v.ends[j], v.starts[j + 1]);
        }
        // With more than one mark, the last must start after 1000 ms; with one, any start above -1
        // passes.
        EXPECT_GT(v.starts.back(), v.starts.size() > 1 ? 1000 : -1);
        EXPECT_LT(v.starts.back(), v.ends.back());
        // The last mark ends within 100 ms of the file's length.
        EXPECT_NEAR(v.ends.back(), v.lengthMs, 100);
    }
}

}  // namespace
}  // namespace orv
