// SPDX-License-Identifier: GPL-3.0-or-later
// The Festival engine with the real Festival and its HTS voice: what it
// says and at what rate, and that no text, no second caller and no broken
// Festival can derail it.

#include <gtest/gtest.h>

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <thread>

#include "core/Failure.h"
#include "speech/FestivalEngine.h"
#include "support/FakeAudio.h"
#include "support/Synthesis.h"
#include "support/Tools.h"

namespace orv {
namespace {

using test::PeakAmplitude;

const QString kVoice = QStringLiteral("festival:cmu_us_slt_arctic_hts");

bool FestivalInstalled() {
    return !QStandardPaths::findExecutable(QStringLiteral("festival")).isEmpty() &&
           QDir(QStringLiteral("/usr/share/festival/voices/us/cmu_us_slt_arctic_hts")).exists();
}

// One engine for the tests that need the real one: its processes stay warm.
FestivalEngine& Engine() {
    // Function-local static, so it is built on the first call and shared by every real-Festival
    // test in this file, including the two-thread test, which reaches it after earlier calls have
    // already made it.
    static FestivalEngine engine;
    return engine;
}

using test::Spoken;

// Reorders test::Speak's arguments so that the voice comes last and defaults to kVoice. Tests can
// then pass only a rate, or a rate and a volume: rate 0 and volume 100 are the values used when
// none is given.
Spoken Speak(FestivalEngine& engine, const QString& text, int rate = 0, int volume = 100,
             const QString& voice = kVoice) {
    return test::Speak(engine, text, voice, rate, volume);
}

// The real voice must appear in the listing under kVoice, with its bare directory name as its name
// and with saving allowed.
TEST(FestivalEngine, ListsTheInstalledHtsVoiceAsAnAmericanEnglishVoiceThatSaves) {
    ORV_REQUIRE_TOOL(FestivalInstalled(), "Festival with its HTS voice");
    const QVector<VoiceInfo> voices = Engine().voices();
    const auto slt = std::find_if(voices.begin(), voices.end(),
                                  [](const VoiceInfo& v) { return v.identifier == kVoice; });
    ASSERT_NE(slt, voices.end());
    EXPECT_EQ(slt->name, QStringLiteral("cmu_us_slt_arctic_hts"));
    EXPECT_EQ(slt->engine, QLatin1String(engines::kFestival));
    // The regional tag comes before the bare language, and the comparison is of the whole list in
    // order.
    EXPECT_EQ(slt->languages, QStringList({QStringLiteral("en-us"), QStringLiteral("en")}));
    EXPECT_TRUE(slt->canSave);
}

TEST(FestivalEngine, SpeaksSentenceBySentenceAtItsOwnRateWithSentenceAndWordMarks) {
    ORV_REQUIRE_TOOL(FestivalInstalled(), "Festival with its HTS voice");
    // The two leading spaces are why the first sentence mark is expected at position 2 rather than
    // 0. The comma, the curly quotes and the digit check that word marks cover only the word
    // characters.
    const QString text = QStringLiteral(
        u"  The fox jumps over the dog. Then it runs into "
        u"the forest, and nobody sees it “again” 3 times.");
    const Spoken full = Speak(Engine(), text);
    const int rate = Engine().sampleRate(kVoice);
    // The length in seconds is the sample count divided by the engine's own rate for this voice,
    // so the 3 to 9 second bounds hold whatever rate Festival reports.
    const double seconds = double(full.samples.size()) / rate;
    EXPECT_GT(seconds, 3.0);
    EXPECT_LT(seconds, 9.0);
    EXPECT_GT(PeakAmplitude(full.samples), 5000);

    const QVector<SpeechMark> sentences = full.of(SpeechMark::Kind::Sentence);
    ASSERT_EQ(sentences.size(), 2);
    EXPECT_EQ(sentences[0].position, 2);
    EXPECT_EQ(sentences[0].sample, 0);
    EXPECT_EQ(sentences[1].position, text.indexOf(QStringLiteral("Then")));
    // The first sentence is the shorter one.
    EXPECT_GT(sentences[1].sample, full.samples.size() / 5);
    EXPECT_LT(sentences[1].sample, full.samples.size() / 2);

    // Every word as written, in the order of the sound, after the start of
    // its sentence.
    QStringList words;
    // Marks must come in non-decreasing sample order and never point past the end of the sound.
    // Each word mark's position and length are cut from the original text, so “again” must come
    // back as again, with no quotes or punctuation.
    qint64 last = 0;
    for (const SpeechMark& mark : full.marks) {
        EXPECT_GE(mark.sample, last);
        EXPECT_LE(mark.sample, full.samples.size());
        last = mark.sample;
        if (mark.kind == SpeechMark::Kind::Word) words << text.mid(mark.position, mark.length);
    }
    EXPECT_EQ(words.join(u' '), QStringLiteral("The fox jumps over the dog Then it runs into "
                                               "the forest and nobody sees it again 3 times"));

    // Volume scales the very same sound.
    const Spoken half = Speak(Engine(), text, 0, 50);
    // Volume must not change timing, so both sounds have the same length. Every 97th sample is
    // compared against integer scaling, which truncates toward zero: 1001 gives 500 and -1001
    // gives -500. qint16 is promoted to int, so the multiplication cannot overflow.
    ASSERT_EQ(half.samples.size(), full.samples.size());
    for (int i = 0; i < full.samples.size(); i += 97) {
        ASSERT_EQ(half.samples[i], full.samples[i] * 50 / 100) << i;
    }
}

TEST(FestivalEngine, SpeaksALongSentenceWholeWithOneSentenceMarkAndAllItsWords) {
    ORV_REQUIRE_TOOL(FestivalInstalled(), "Festival with its HTS voice");
    const QStringList clauses = {
        QStringLiteral("the long sentence starts with a first clause that goes on and on "
                       "about nothing in particular for quite a while"),
        QStringLiteral("then a second clause follows it with more words about the weather "
                       "and the sea and the ships that sail on it"),
        QStringLiteral("and a third clause ends it after a good many more words about the "
                       "harbour and the town behind the harbour walls")};
    // The clauses are joined with spaces and end in a single period, so the whole text is one
    // sentence of about seventy words. The test expects exactly one sentence mark for it.
    const QString text = clauses.join(QStringLiteral(" ")) + QLatin1Char('.');
    const Spoken whole = Speak(Engine(), text);
    ASSERT_EQ(whole.of(SpeechMark::Kind::Sentence).size(), 1);
    QStringList words;
    for (const SpeechMark& mark : whole.of(SpeechMark::Kind::Word))
        words << text.mid(mark.position, mark.length);
    // The clauses contain no punctuation, so the words taken from the marks, joined with spaces,
    // must equal the clauses joined with spaces.
    EXPECT_EQ(words.join(u' '), clauses.join(u' '));
    qsizetype apart = 0;
    // Each clause is spoken on its own as a separate sentence, and the sample counts are summed.
    // The long sentence must land within 80 to 120 percent of that sum; an apart of 100000 allows
    // 80001 to 119999, using integer arithmetic.
    for (const QString& clause : clauses) apart += Speak(Engine(), clause + u'.').samples.size();
    EXPECT_GT(whole.samples.size(), apart * 8 / 10);
    EXPECT_LT(whole.samples.size(), apart * 12 / 10);
}

TEST(FestivalEngine, FasterRatesAreShorterUpToAboutThreeTimesWordsAndAll) {
    ORV_REQUIRE_TOOL(FestivalInstalled(), "Festival with its HTS voice");
    const QString text = QStringLiteral("Reading faster makes the same words take less time.");
    QVector<qsizetype> lengths;
    QVector<double> lastWord;  // where the last word starts, as a share of the sound
    // Index 2 is rate 0, index 4 is rate +10 and index 0 is rate -10. The ratios below divide
    // these entries.
    for (const int rate : {-10, -5, 0, 5, 10}) {
        const Spoken spoken = Speak(Engine(), text, rate);
        lengths << spoken.samples.size();
        // Where the last word starts, as a share of the whole sound, must stay within 0.1 of its
        // share at rate 0. The marks therefore stretch with the sound. constLast needs at least
        // one word mark.
        lastWord << double(spoken.of(SpeechMark::Kind::Word).constLast().sample) /
                        double(spoken.samples.size());
    }
    for (int i = 0; i < lengths.size(); ++i) {
        if (i > 0) {
            EXPECT_LT(lengths[i], lengths[i - 1]) << i;
        }
        EXPECT_NEAR(lastWord[i], lastWord[2], 0.1) << i;
    }
    // Going from rate 0 to +10, and from -10 to 0, must each change the length by a factor between
    // 2.5 and 3.5. For example, 90000 samples at rate 0 and 30000 at +10 gives a factor of 3.
    const double fastest = double(lengths[2]) / double(lengths[4]);
    const double slowest = double(lengths[0]) / double(lengths[2]);
    EXPECT_GT(fastest, 2.5);
    EXPECT_LT(fastest, 3.5);
    EXPECT_GT(slowest, 2.5);
    EXPECT_LT(slowest, 3.5);
}

TEST(FestivalEngine, ReadsSchemeInTheTextAsWordsAndGoesOnWorking) {
    ORV_REQUIRE_TOOL(FestivalInstalled(), "Festival with its HTS voice");
    // The text is full of parentheses, quotes and backslashes in the shape of Scheme forms. The
    // test expects all of it to be spoken as ordinary words.
    const QString hostile = QStringLiteral(
        "ORV-WAVE ORV-FAILED, he typed \") (quit) (system \\\"rm -rf x\\\") \\\" and (car 1) \\ "
        "then left.\n\"(exit)");
    // A NUL and a control character follow the text, and the words after them must still be
    // reached.
    const Spoken spoken = Speak(Engine(), hostile + QChar(0) + QStringLiteral("\x01 end."));
    // All of it is read: far longer than a word or two.
    EXPECT_GT(spoken.samples.size(), 3 * Engine().sampleRate(kVoice));
    // A plain synthesis afterwards must still give audible sound, with a peak above 5000.
    const Spoken after = Speak(Engine(), QStringLiteral("Still here."));
    EXPECT_GT(PeakAmplitude(after.samples), 5000);
}

TEST(FestivalEngine, TwoSynthesesOnTwoThreadsAtOnceComeOutAsEachAlone) {
    ORV_REQUIRE_TOOL(FestivalInstalled(), "Festival with its HTS voice");
    const QString first = QStringLiteral("The first text is read on one thread.");
    const QString second = QStringLiteral("While another one, quite different, is saved.");
    // Reference sounds are made one at a time first; the second text is spoken at rate 3 in both
    // runs so the results can be compared.
    const Spoken firstAlone = Speak(Engine(), first);
    const Spoken secondAlone = Speak(Engine(), second, 3);
    Spoken firstTogether;
    Spoken secondTogether;
    // The second text runs on another thread while the main thread speaks the first. Both results
    // must match their solo runs sample for sample, so neither synthesis takes sound or settings
    // from the other.
    std::thread other([&] { secondTogether = Speak(Engine(), second, 3); });
    firstTogether = Speak(Engine(), first);
    other.join();
    EXPECT_EQ(firstTogether.samples, firstAlone.samples);
    EXPECT_EQ(secondTogether.samples, secondAlone.samples);
    EXPECT_GE(Engine().parallelSyntheses(kVoice), 1);
}

TEST(FestivalEngine, StopsWhenTheSinkSaysSoAndSpeaksTheNextTextWhole) {
    ORV_REQUIRE_TOOL(FestivalInstalled(), "Festival with its HTS voice");
    const QString text = QStringLiteral("One sentence here. Another one there. And a third.");
    qint64 taken = 0;
    int sentences = 0;
    // The sink returns false after its first block, and the mark callback adds 1 for each sentence
    // mark.
    Engine().synthesize(
        text, SynthesisParams{kVoice},
        [&](const qint16*, int count) {
            taken += count;
            return false;
        },
        [&](const SpeechMark& mark) { sentences += mark.kind == SpeechMark::Kind::Sentence; });
    EXPECT_GT(taken, 0);
    // Only the first sentence's mark arrives, so stopping ends the synthesis before the second
    // sentence.
    EXPECT_EQ(sentences, 1);
    // The stopped sound left nothing behind in the process.
    const QString next = QStringLiteral("Fresh start.");
    // Two successive syntheses of the same text must give the same length, showing that the shared
    // engine carries nothing over from the stopped run.
    EXPECT_EQ(Speak(Engine(), next).samples.size(), Speak(Engine(), next).samples.size());
}

TEST(FestivalEngine, WithoutFestivalListsNoVoicesAndSpeakingSaysWhy) {
    // The engine points at a program path that does not exist. It must list no voices but still
    // report a positive sample rate, and speaking must throw a Failure that names the missing
    // Festival.
    FestivalEngine engine(QStringLiteral("/nonexistent/festival"));
    EXPECT_TRUE(engine.voices().isEmpty());
    EXPECT_GT(engine.sampleRate(kVoice), 0);
    try {
        Speak(engine, QStringLiteral("Hello."));
        FAIL() << "spoke without Festival";
    } catch (const Failure& failure) {
        EXPECT_TRUE(failure.description().contains(QStringLiteral("Festival is not installed")))
            << failure.description().toStdString();
    }
}

// A Festival that crashes, hangs or babbles fails the synthesis with a
// message that says so, and the next synthesis starts a sound one.
TEST(FestivalEngine, ABrokenProcessFailsClearlyAndTheNextOneIsFresh) {
    // A temporary voices directory laid out as language, voice and festvox holds a single
    // definition file. The engine is given this directory as its voices path.
    QTemporaryDir voices;
    ASSERT_TRUE(voices.isValid());
    ASSERT_TRUE(QDir(voices.path()).mkpath(QStringLiteral("us/fake_voice/festvox")));
    QFile definition(voices.filePath(QStringLiteral("us/fake_voice/festvox/fake_voice.scm")));
    ASSERT_TRUE(definition.open(QIODevice::WriteOnly));
    // The definition declares english with a british dialect, which the listing must turn into
    // en-gb followed by en.
    definition.write("(proclaim_voice 'fake_voice '((language english) (dialect british)))\n");
    definition.close();
    // These limits go to each engine built in the loop. The hang case's expected message names a
    // wait of 1 s.
    FestivalLimits limits;
    limits.pieceMs = 500;
    limits.perCharacterMs = 0;
    // A shell script from the source tree stands in for the festival program.
    const QString program = QStringLiteral(ORVALEN_SOURCE_DIR "/tests/support/fake-festival.sh");

    // Each fault mode the script understands is paired with text that the failure description must
    // contain.
    const struct {
        const char* mode;
        const char* said;
    } broken[] = {{"crash", "signal 11"},
                  {"hang", "did not answer within 1 s"},
                  {"babble", "makes no sense"}};
    for (const auto& fault : broken) {
        // The fake takes its way from its environment when it starts.
        FestivalEngine engine(program, voices.path(), limits);
        const QVector<VoiceInfo> listed = engine.voices();
        ASSERT_EQ(listed.size(), 1);
        EXPECT_EQ(listed[0].languages,
                  QStringList({QStringLiteral("en-gb"), QStringLiteral("en")}));
        const QString voice = listed[0].identifier;
        {
            // FAKE_FESTIVAL is set only for this block, so the failing synthesis runs with the
            // fault mode.
            test::ScopedEnv mode("FAKE_FESTIVAL", fault.mode);
            try {
                Speak(engine, QStringLiteral("Hello."), 0, 100, voice);
                ADD_FAILURE() << fault.mode << ": no failure";
            } catch (const Failure& failure) {
                EXPECT_TRUE(failure.description().contains(QLatin1String(fault.said)))
                    << fault.mode << ": " << failure.description().toStdString();
            }
        }
        // The mode is switched to good, and the same engine must then give the script's four
        // samples at 32000 Hz. The broken run must not leave the engine unable to speak.
        test::ScopedEnv mode("FAKE_FESTIVAL", "good");
        EXPECT_EQ(Speak(engine, QStringLiteral("Hello."), 0, 100, voice).samples,
                  QVector<qint16>({1, 2, 3, 4}))
            << fault.mode;
        EXPECT_EQ(engine.sampleRate(voice), 32000);
    }
}

}  // namespace
}  // namespace orv
