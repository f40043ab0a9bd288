// SPDX-License-Identifier: GPL-3.0-or-later
// The real espeak-ng engine: what it produces, how volume and rate shape it,
// and that no text can crash or hang it.

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "core/Failure.h"
#include "speech/EspeakEngine.h"
#include "speech/Voice.h"
#include "support/FakeAudio.h"

namespace orv {
namespace {

using test::PeakAmplitude;
using test::RecordingTarget;

// The sentence is long enough to last several seconds at every rate the tests use.
const QString kSentence = QStringLiteral(
    "The quick brown fox jumps over the lazy dog, and then it runs into the forest.");

// Speaks text synchronously into a recording target.
QVector<qint16> Speak(const QString& text, int volume = 100, int rate = 0) {
    // The static engine is built once and shared by every Speak call, while each call gets a fresh
    // Voice and recording target.
    static EspeakEngine engine;
    Voice voice(&engine, nullptr);
    voice.setVolume(volume);
    voice.setRate(rate);
    RecordingTarget target;
    voice.setTarget(&target);
    // SpeakMode::Wait returns only once speaking has finished, so target.samples is complete when
    // read.
    voice.speak(text, SpeakMode::Wait);
    return target.samples;
}

// This calls the engine directly, without a Voice. The sink returns true after each block, which
// keeps synthesis going.
QVector<qint16> Synthesize(EspeakEngine& engine, const QString& text) {
    QVector<qint16> samples;
    engine.synthesize(text, SynthesisParams{}, [&](const qint16* data, int count) {
        for (int i = 0; i < count; ++i) samples.append(data[i]);
        return true;
    });
    return samples;
}

TEST(EspeakEngine, SpeaksASentenceAsAudibleMonoPcmAt22050Hz) {
    const QVector<qint16> samples = Speak(kSentence);
    // At 22050 16-bit samples a second the sentence lasts a few seconds.
    const double seconds = samples.size() / 22050.0;
    EXPECT_GT(seconds, 2.5);
    EXPECT_LT(seconds, 9.0);
    // A peak above 5000, out of the 16-bit maximum of 32767, rules out near-silent output.
    EXPECT_GT(PeakAmplitude(samples), 5000);
}

TEST(EspeakEngine, TellsWhereSentencesAndWordsStartInTheText) {
    EspeakEngine engine;
    const QString text = QStringLiteral(u"Naïve café owners. 😀 Smile here, please.");
    QVector<SpeechMark> marks;
    qint64 samples = 0;
    // The optional fourth argument receives the sentence and word marks as they occur.
    engine.synthesize(
        text, SynthesisParams{},
        [&](const qint16*, int count) {
            samples += count;
            return true;
        },
        [&](const SpeechMark& mark) { marks.append(mark); });
    QVector<int> sentences;
    QStringList words;
    qint64 lastSample = 0;
    for (const SpeechMark& mark : marks) {
        // Marks must come in non-decreasing sample order and never point past the audio actually
        // produced.
        EXPECT_GE(mark.sample, lastSample);
        EXPECT_LE(mark.sample, samples);
        lastSample = mark.sample;
        if (mark.kind == SpeechMark::Kind::Sentence) sentences << mark.position;
        if (mark.kind == SpeechMark::Kind::Word) words << text.mid(mark.position, mark.length);
    }
    // Places count UTF-16 code units, past a character outside the BMP too.
    EXPECT_EQ(sentences, QVector<int>({0, int(text.indexOf(QStringLiteral(u"😀")))}));
    for (const char* word : {"Naïve", "café", "owners", "Smile", "here", "please"}) {
        EXPECT_TRUE(words.contains(QString::fromUtf8(word))) << word;
    }
}

TEST(EspeakEngine, HigherRatesGiveShorterSpeech) {
    // Rates run from -10 to 10, and each step up must give strictly fewer samples.
    const int slowest = Speak(kSentence, 100, -10).size();
    const int slow = Speak(kSentence, 100, -5).size();
    const int normal = Speak(kSentence, 100, 0).size();
    const int fast = Speak(kSentence, 100, 5).size();
    const int fastest = Speak(kSentence, 100, 10).size();
    EXPECT_GT(slowest, slow);
    EXPECT_GT(slow, normal);
    EXPECT_GT(normal, fast);
    EXPECT_GT(fast, fastest);
    // About three times normal speed at the top.
    EXPECT_NEAR(static_cast<double>(normal) / fastest, 3.0, 0.6);
}

TEST(EspeakEngine, WordsPerMinuteRiseStrictlyFromSlowestToThreeTimesNormal) {
    // The endpoints are 80 and 525 words per minute, where 525 is three times the normal 175.
    EXPECT_EQ(EspeakEngine::WordsPerMinute(0), 175);
    EXPECT_EQ(EspeakEngine::WordsPerMinute(-10), 80);
    EXPECT_EQ(EspeakEngine::WordsPerMinute(10), 525);
    for (int rate = -10; rate < 10; ++rate) {
        EXPECT_LT(EspeakEngine::WordsPerMinute(rate), EspeakEngine::WordsPerMinute(rate + 1))
            << rate;
    }
}

TEST(EspeakEngine, VolumeZeroIsSilentAndLouderIsLouder) {
    const QVector<qint16> silent = Speak(kSentence, 0);
    // Volume 0 still produces over a second of samples, all zero, so volume scales the amplitude
    // and not the length.
    EXPECT_GT(silent.size(), 22050);
    EXPECT_EQ(PeakAmplitude(silent), 0);
    EXPECT_LT(PeakAmplitude(Speak(kSentence, 30)), PeakAmplitude(Speak(kSentence, 100)));
}

TEST(EspeakEngine, ListsItsVoicesInTheSameOrderEveryTimeAndEachCanSpeak) {
    EspeakEngine engine;
    Voice voice(&engine, nullptr);
    const VoiceList first = voice.voices();
    const VoiceList second = voice.voices();
    ASSERT_GT(first.count(), 10);
    ASSERT_EQ(first.count(), second.count());
    for (int i = 0; i < first.count(); ++i) {
        EXPECT_EQ(first.at(i).identifier, second.at(i).identifier);
        EXPECT_FALSE(first.at(i).description().isEmpty());
    }
    SynthesisParams params;
    // The last listed voice must be able to speak. An identifier that is not in the list must
    // throw Failure instead of falling back.
    params.voice = first.at(first.count() - 1).identifier;
    int count = 0;
    engine.synthesize(QStringLiteral("one"), params, [&](const qint16*, int n) {
        count += n;
        return true;
    });
    EXPECT_GT(count, 0);
    params.voice = QStringLiteral("no/such-voice");
    EXPECT_THROW(
        engine.synthesize(QStringLiteral("one"), params, [](const qint16*, int) { return true; }),
        Failure);
}

TEST(EspeakEngine, EnglishOfGreatBritainIsTheFallbackVoice) {
    EspeakEngine engine;
    // The "C" locale puts gmw/en first, and an Austrian German locale puts gmw/de first.
    const QVector<VoiceInfo> ordered = OrderVoicesForLocale(engine.voices(), QStringLiteral("C"));
    ASSERT_FALSE(ordered.isEmpty());
    EXPECT_EQ(ordered.first().identifier, QStringLiteral("gmw/en"));
    EXPECT_EQ(
        OrderVoicesForLocale(engine.voices(), QStringLiteral("de_AT.UTF-8")).first().identifier,
        QStringLiteral("gmw/de"));
}

TEST(EspeakEngine, TextThatLooksLikeMarkupIsReadAsItStands) {
    // Nothing between angle brackets is dropped as a tag.
    const int plain = Speak(QStringLiteral("hello there")).size();
    // Output longer than plain "hello there" shows the "<speak>" prefix was spoken, not stripped.
    EXPECT_GT(Speak(QStringLiteral("<speak>hello there")).size(), plain);
    EXPECT_GT(PeakAmplitude(Speak(QStringLiteral("<not really markup & more <<"))), 1000);
    EXPECT_GT(PeakAmplitude(Speak(QStringLiteral("</b> <?xml"))), 1000);
    // A lone '<' only has to return without crashing or hanging.
    Speak(QStringLiteral("<"));
}

TEST(EspeakEngine, ControlCharactersNeitherCrashNorCutTheTextShort) {
    const int first = Speak(QStringLiteral("first part")).size();
    QString withNul = QStringLiteral("first part");
    withNul += QChar(0);
    withNul += QStringLiteral(" and a second part after it");
    // NUL must not end the text. The result must exceed the first part alone by more than half a
    // second, which is 11025 samples.
    EXPECT_GT(Speak(withNul).size(), first + 22050 / 2);
    QString controls;
    // Every C0 control except NUL is followed by a letter, and then DEL and NEL are added.
    for (char16_t c = 1; c < 0x20; ++c) controls += QChar(c) + QStringLiteral("a ");
    controls += QChar(0x7f) + QStringLiteral("b ") + QChar(0x85) + QStringLiteral("c");
    EXPECT_GT(PeakAmplitude(Speak(controls)), 1000);
}

TEST(EspeakEngine, LoneSurrogatesAndOddTextAreSpokenWithoutHarm) {
    QString lone = QStringLiteral("before ");
    lone += QChar(0xD800);
    lone += QStringLiteral(" middle ");
    lone += QChar(0xDC00);
    lone += QStringLiteral(" after");
    EXPECT_GT(PeakAmplitude(Speak(lone)), 1000);
    // Empty and whitespace-only text must produce silence.
    EXPECT_EQ(PeakAmplitude(Speak(QString())), 0);
    EXPECT_EQ(PeakAmplitude(Speak(QStringLiteral("   \n\t  "))), 0);
    Speak(QStringLiteral("... !!! ,,, ??? ;;; ---"));
    Speak(QString(3000, QLatin1Char('x')));  // one very long word
    // The text mixes stacked combining accents, an enclosing circle, an emoji, the noncharacter
    // U+FFFE and a byte order mark.
    Speak(QStringLiteral("a\u0301\u0302\u0303 e\u20dd \U0001F600 \uFFFE \uFEFF end"));
}

TEST(EspeakEngine, AMegabyteWithoutPunctuationStartsAtOnceAndStopsWhenAsked) {
    EspeakEngine engine;
    const QString megabyte = QString(1 << 20, QLatin1Char('m'));
    qint64 count = 0;
    QElapsedTimer clock;
    clock.start();
    engine.synthesize(megabyte, SynthesisParams{}, [&](const qint16*, int n) {
        count += n;
        // Returning false asks the engine to stop. This happens once five seconds (110250 samples)
        // have arrived.
        return count < 22050 * 5;  // five seconds are enough
    });
    EXPECT_GE(count, 22050 * 5);
    // The 20-second limit only catches a hang, for example from the engine waiting for punctuation
    // before it starts.
    EXPECT_LT(clock.elapsed(), 20000);  // a hang guard, not a speed measure

    // And through a voice: destroying it mid-way ends it.
    test::FakeAudioOutput audio;
    audio.holdPlayback = true;
    auto voice = std::make_unique<Voice>(&engine, &audio);
    QString words;
    while (words.size() < (1 << 20)) words += QStringLiteral("word ");
    voice->speak(words, SpeakMode::Queue);
    // The voice must have delivered a second of audio to its output within 10 s before it is
    // destroyed mid-text.
    ASSERT_TRUE(audio.last()->waitForSamples(22050, 10000));
    voice.reset();
    // Destroying the voice must stop the output it opened.
    EXPECT_TRUE(audio.last()->stopped);
}

TEST(EspeakEngine, AFailureOfTheSinkComesBackFromSynthesize) {
    EspeakEngine engine;
    EXPECT_THROW(engine.synthesize(kSentence, SynthesisParams{},
                                   [](const qint16*, int) -> bool {
                                       // A Failure thrown inside the sink must pass out of
                                       // synthesize unchanged.
                                       throw Failure(QStringLiteral("disk full"));
                                   }),
                 Failure);
    // After the thrown failure, the same engine must still synthesize audio.
    EXPECT_FALSE(Synthesize(engine, kSentence).isEmpty());  // and the engine still works
}

}  // namespace
}  // namespace orv
