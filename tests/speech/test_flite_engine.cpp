// SPDX-License-Identifier: GPL-3.0-or-later
// The real Flite engine: its voices and rates, the marks it tells, how rate
// and volume shape its sound, stopping, odd text, and speech through the
// engine set at the program's rate.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <thread>

#include "core/Failure.h"
#include "speech/EspeakEngine.h"
#include "speech/FliteEngine.h"
#include "speech/SpeechEngines.h"
#include "speech/WavFileTarget.h"
#include "support/FakeAudio.h"
#include "support/InLanguage.h"
#include "support/Synthesis.h"

namespace orv {
namespace {

using test::PeakAmplitude;

// Two sentences, the second ending in an exclamation mark, with em dashes that must produce no
// word marks.
const QString kTwoSentences = QStringLiteral(
    u"The quick brown fox jumps over the lazy dog. Then it runs — far away — into the forest!");

using test::Speak;
using test::Spoken;

// One shared Flite engine for the tests, built on first use as a function-local static.
FliteEngine& Flite() {
    static FliteEngine engine;
    return engine;
}

TEST(FliteEngine, ListsItsVoicesWithTheirOwnRates) {
    QStringList identifiers;
    for (const VoiceInfo& voice : Flite().voices()) {
        identifiers << voice.identifier;
        EXPECT_EQ(voice.identifier, QStringLiteral("flite:") + voice.name);
        EXPECT_EQ(voice.engine, QLatin1String(engines::kFlite));
        EXPECT_EQ(voice.languages, (QStringList{QStringLiteral("en-us"), QStringLiteral("en")}));
        EXPECT_TRUE(voice.canSave);
    }
    // The voices must be listed in exactly this order, and each identifier must be the flite:
    // prefix followed by the voice's name.
    EXPECT_EQ(identifiers,
              (QStringList{"flite:slt", "flite:rms", "flite:awb", "flite:kal16", "flite:kal"}));
    EXPECT_EQ(Flite().sampleRate(QStringLiteral("flite:slt")), 16000);
    EXPECT_EQ(Flite().sampleRate(QStringLiteral("flite:kal16")), 16000);
    // kal runs at 8000 Hz while slt and kal16 run at 16000 Hz. The test below relies on this to
    // check that durations are counted at each voice's own rate.
    EXPECT_EQ(Flite().sampleRate(QStringLiteral("flite:kal")), 8000);
    EXPECT_GE(Flite().parallelSyntheses(QStringLiteral("flite:slt")), 1);
    // A voice name the engine does not have must throw a Failure rather than fall back to another
    // voice.
    EXPECT_THROW(Speak(Flite(), QStringLiteral("one"), QStringLiteral("flite:nobody")), Failure);
}

TEST(FliteEngine, SpeaksAtItsOwnRateWithSentenceAndWordMarksInOrder) {
    // One 16 kHz voice and one 8 kHz voice go through the same checks.
    for (const char* voice : {"flite:slt", "flite:kal"}) {
        const int rate = Flite().sampleRate(QLatin1String(voice));
        const Spoken spoken = Speak(Flite(), kTwoSentences, QLatin1String(voice));
        // Counted at the voice's own rate, the two sentences last a few seconds.
        const double seconds = double(spoken.samples.size()) / rate;
        EXPECT_GT(seconds, 3.0) << voice;
        EXPECT_LT(seconds, 10.0) << voice;
        EXPECT_GT(PeakAmplitude(spoken.samples), 3000) << voice;

        QVector<int> sentences;
        QVector<qint64> sentenceSamples;
        QStringList words;
        qint64 last = 0;
        for (const SpeechMark& mark : spoken.marks) {
            EXPECT_GE(mark.sample, last) << voice;
            EXPECT_LE(mark.sample, spoken.samples.size()) << voice;
            last = mark.sample;
            if (mark.kind == SpeechMark::Kind::Sentence) {
                sentences << mark.position;
                sentenceSamples << mark.sample;
            } else {
                words << kTwoSentences.mid(mark.position, mark.length);
            }
        }
        // Sentence marks are at text position 0 and at the start of "Then". The dashes and the "!"
        // split nothing off.
        EXPECT_EQ(sentences, (QVector<int>{0, int(kTwoSentences.indexOf(QLatin1String("Then")))}))
            << voice;
        // The second sentence starts after the first one's sound.
        ASSERT_EQ(sentenceSamples.size(), 2);
        // The second sentence mark must fall more than one second of samples into the sound, at
        // the voice's own rate.
        EXPECT_GT(sentenceSamples[1], rate) << voice;
        EXPECT_EQ(words, (QStringList{"The", "quick", "brown", "fox", "jumps", "over", "the",
                                      "lazy", "dog", "Then", "it", "runs", "far", "away", "into",
                                      "the", "forest"}))
            << voice;
    }
}

TEST(FliteEngine, HigherRatesGiveShorterSpeechAndVolumeScalesIt) {
    const QString voice = QStringLiteral("flite:rms");
    QVector<int> lengths;
    for (int rate : {-10, -5, 0, 5, 10}) {
        // Sample counts for rates -10, -5, 0, 5 and 10; each one must be strictly shorter than the
        // one before.
        lengths << Speak(Flite(), kTwoSentences, voice, rate).samples.size();
    }
    for (int i = 0; i + 1 < lengths.size(); ++i) EXPECT_GT(lengths[i], lengths[i + 1]) << i;
    // About three times faster at the top, and slower by as much at the bottom.
    EXPECT_NEAR(double(lengths[2]) / lengths[4], 3.0, 0.6);
    EXPECT_NEAR(double(lengths[0]) / lengths[2], 3.0, 0.6);

    // Volume 0 keeps the length of the rate-0 run but every sample is zero. Volume 30 must give a
    // peak below half the peak at the default volume.
    const Spoken silent = Speak(Flite(), kTwoSentences, voice, 0, 0);
    EXPECT_EQ(silent.samples.size(), lengths[2]);
    EXPECT_EQ(PeakAmplitude(silent.samples), 0);
    EXPECT_LT(PeakAmplitude(Speak(Flite(), kTwoSentences, voice, 0, 30).samples),
              PeakAmplitude(Speak(Flite(), kTwoSentences, voice).samples) / 2);
}

TEST(FliteEngine, TheSinkStopsItAtOnceAndItsFailureComesBack) {
    // One endless sentence, then many: neither runs on once the sink has had enough.
    QString words;
    // Four hundred repetitions with no period make a single endless sentence; the second text is
    // 100 short sentences.
    for (int i = 0; i < 400; ++i) words += QStringLiteral("and another word ");
    for (const QString& text :
         {words, QStringLiteral("This is one sentence of many. ").repeated(100)}) {
        int calls = 0;
        int afterStop = 0;
        qint64 count = 0;
        SynthesisParams params;
        params.voice = QStringLiteral("flite:awb");
        // The sink counts samples and returns false once 16000 have arrived, one second at awb's
        // rate. afterStop counts any call that comes after that false, and it must stay 0. More
        // than one call shows that the sound arrived in several blocks.
        Flite().synthesize(text, params, [&](const qint16*, int n) {
            if (count >= 16000) ++afterStop;
            ++calls;
            count += n;
            return count < 16000;
        });
        EXPECT_GT(calls, 1);
        EXPECT_EQ(afterStop, 0);
    }
    SynthesisParams params;
    // A Failure thrown from inside the sink must come back out of synthesize.
    EXPECT_THROW(Flite().synthesize(kTwoSentences, params,
                                    [](const qint16*, int) -> bool {
                                        throw Failure(QStringLiteral("disk full"));
                                    }),
                 Failure);
    // An empty voice string still gives sound.
    EXPECT_FALSE(Speak(Flite(), kTwoSentences, QString()).samples.isEmpty());
}

TEST(FliteEngine, OddTextIsReadAsItStandsWithoutHarm) {
    const QString voice = QStringLiteral("flite:slt");
    const auto length = [&](const QString& text) {
        return Speak(Flite(), text, voice).samples.size();
    };
    // Markup is read as text, so "<speak>" adds to the spoken length instead of being dropped.
    EXPECT_GT(length(QStringLiteral("<speak>hello there")), length(QStringLiteral("hello there")));
    QString withNul = QStringLiteral("first part");
    withNul += QChar(0);
    withNul += QStringLiteral(" and a second part after it");
    // The NUL does not end the text. The part after it must add more than 8000 samples, half a
    // second at slt's 16000 Hz.
    EXPECT_GT(length(withNul), length(QStringLiteral("first part")) + 8000);
    QString odd = QStringLiteral("before ");
    // A lone high surrogate, an emoji, CJK, Cyrillic, an ellipsis, a combining accent and a
    // byte-order mark, followed by every control character from 1 to 0x1F, each with "a " after
    // it. The readable words must still come out audibly.
    odd += QChar(0xD800);
    odd += QStringLiteral(" \U0001F600 漢字 тест \u2026 a\u0301 \uFEFF after");
    for (char16_t c = 1; c < 0x20; ++c) odd += QChar(c) + QStringLiteral("a ");
    EXPECT_GT(PeakAmplitude(Speak(Flite(), odd, voice).samples), 1000);
    // Empty and whitespace-only text give no samples.
    EXPECT_EQ(length(QString()), 0);
    EXPECT_EQ(length(QStringLiteral("   \n\t  ")), 0);
    // Only punctuation and symbols: the result is not checked, and the call just has to return.
    length(QStringLiteral("... !!! ,,, ??? ;;; --- “” — 😀"));
    EXPECT_GT(length(QString(300, QLatin1Char('x'))), 0);  // one very long word
}

TEST(FliteEngine, SynthesesOnSeveralThreadsAtOnceEachGiveTheirWholeSound) {
    // The sound's noise differs from one synthesis to the next, its length does not.
    const QString text = QStringLiteral("Dr. Smith paid $1,234.56 on 12/03/2021. ") + kTwoSentences;
    const QString voice = QStringLiteral("flite:slt");
    const qsizetype alone = Speak(Flite(), text, voice).samples.size();
    qsizetype together[3] = {};
    std::thread threads[3];
    for (int i = 0; i < 3; ++i) {
        threads[i] =
            std::thread([&, i] { together[i] = Speak(Flite(), text, voice).samples.size(); });
    }
    for (std::thread& thread : threads) thread.join();
    for (qsizetype length : together) EXPECT_EQ(length, alone);
}

TEST(FliteEngine, ThroughTheEngineSetItSpeaksAt22050WithItsMarksMoved) {
    EspeakEngine espeak;
    // The engine set holds eSpeak and Flite. Through the set, every voice reports
    // SpeechEngine::kSampleRate, even kal's 8000 Hz.
    SpeechEngines engines;
    engines.add(&espeak);
    engines.add(&Flite());
    EXPECT_EQ(engines.sampleRate(QStringLiteral("flite:kal")), SpeechEngine::kSampleRate);
    for (const char* voice : {"flite:kal16", "flite:kal"}) {
        const int rate = Flite().sampleRate(QLatin1String(voice));
        const Spoken own = Speak(Flite(), kTwoSentences, QLatin1String(voice));
        const Spoken converted = Speak(engines, kTwoSentences, QLatin1String(voice));
        // Maps a sample index from the voice's rate to the set's rate, rounded. At 8000 Hz, index
        // 4000 becomes 4000 × 22050 / 8000 = 11025.
        const auto scaled = [&](qint64 sample) {
            return qint64(std::llround(double(sample) * SpeechEngine::kSampleRate / rate));
        };
        // The converted length and every converted mark must land within one sample of the scaled
        // values. Mark positions in the text must be unchanged.
        EXPECT_NEAR(double(converted.samples.size()), double(scaled(own.samples.size())), 1.0)
            << voice;
        ASSERT_EQ(converted.marks.size(), own.marks.size()) << voice;
        for (int i = 0; i < own.marks.size(); ++i) {
            EXPECT_EQ(converted.marks[i].position, own.marks[i].position);
            EXPECT_NEAR(double(converted.marks[i].sample), double(scaled(own.marks[i].sample)),
                        1.0);
            EXPECT_LE(converted.marks[i].sample, converted.samples.size());
        }
        // The same sound, not merely as long: as loud at its own rate.
        EXPECT_GT(PeakAmplitude(converted.samples), PeakAmplitude(own.samples) / 2) << voice;
    }
    // A stop from the sink reaches through the conversion.
    int afterStop = 0;
    qint64 count = 0;
    SynthesisParams params;
    params.voice = QStringLiteral("flite:slt");
    // The sink stops once 22050 samples have arrived, one second at the set's rate. There must be
    // no call after the false, even with the rate conversion in between.
    engines.synthesize(QStringLiteral("This is one sentence of many. ").repeated(50), params,
                       [&](const qint16*, int n) {
                           if (count >= 22050) ++afterStop;
                           count += n;
                           return count < 22050;
                       });
    EXPECT_GE(count, 22050);
    EXPECT_EQ(afterStop, 0);
}

// A voice that is not there and a sound file that cannot be made, with the
// German translator installed: the failures read in German, made at the moment.
TEST(FliteEngine, ItsFailuresAndThoseOfASoundFileReadInGerman) {
    // The German translator is installed for this scope, and the assertion checks that it really
    // was.
    const test::InLanguage german("de");
    ASSERT_EQ(german.installed(), QStringLiteral("de"));
    QString voiceFailure;
    QString fileFailure;
    SynthesisParams params;
    params.voice = QStringLiteral("flite:nobody");
    try {
        Flite().synthesize(kTwoSentences, params, [](const qint16*, int) { return true; });
    } catch (const Failure& e) {
        voiceFailure = e.description();
    }
    QTemporaryDir dir;
    WavFileTarget file;
    try {
        // The gone folder does not exist inside the fresh temporary directory, so opening the WAV
        // file there must throw.
        file.open(dir.filePath(QStringLiteral("gone/out.wav")));
    } catch (const Failure& e) {
        fileFailure = e.description();
    }
    // The whole voice message is compared, including the German quotation marks around the voice
    // name.
    EXPECT_EQ(voiceFailure, QStringLiteral(u"Die Stimme »flite:nobody« ist nicht installiert"));
    EXPECT_TRUE(fileFailure.startsWith(QStringLiteral("Die Tondatei ")) &&
                fileFailure.contains(QStringLiteral("konnte nicht angelegt werden")))
        << fileFailure.toStdString();
}

}  // namespace
}  // namespace orv
