// SPDX-License-Identifier: GPL-3.0-or-later
// The voice object's queue, pause and resume, outputs and failures, with a
// fake engine and a fake sound output.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <atomic>
#include <thread>

#include "core/Failure.h"
#include "speech/Voice.h"
#include "support/FakeAudio.h"
#include "support/FakeSpeech.h"
#include "support/Printing.h"
#include "support/Tools.h"
#include "support/VoiceWaits.h"

namespace orv {
namespace {

using test::FakeAudioOutput;
using test::FakeSpeechEngine;
using test::Finishes;
using test::RecordingTarget;

// Each word is six characters ("wordN " with N cycling from 0 to 9), so Words(300) is 1800
// characters long.
QString Words(int count) {
    QString text;
    for (int i = 0; i < count; ++i) text += QStringLiteral("word%1 ").arg(i % 10);
    return text;
}

// Plays a held stream, about two hundred times faster than real time, until
// the voice has said text number `last`.
void PlayUntilDone(Voice& voice, test::FakeStreamState& stream, int last) {
    // Atomic because the player thread reads it while this thread sets it.
    std::atomic<bool> done{false};
    std::thread player([&] {
        while (!done) {
            // Each pass plays 4410 samples and then sleeps for about a millisecond.
            stream.play(4410);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    // The wait runs on this thread while the player thread keeps the held stream moving.
    const bool finished = Finishes(voice, last, 30000);
    done = true;
    // Joined before the check, so the thread cannot go on touching `stream` after this function
    // returns.
    player.join();
    EXPECT_TRUE(finished);
}

// Each test gets a fresh engine and sound output. Voices declared inside a test body are destroyed
// before these members, so a voice never outlives the fakes it points to.
class VoiceTest : public ::testing::Test {
protected:
    FakeSpeechEngine engine;
    FakeAudioOutput audio;
};

TEST_F(VoiceTest, AsyncTextsAreSpokenInTheOrderTheyWereQueued) {
    Voice voice(&engine, &audio);
    const QStringList texts{Words(300), QStringLiteral("second."), Words(50)};
    int last = 0;
    // speak returns a number for each text; only the last one needs to be kept, since finishing it
    // means the earlier ones were spoken first.
    for (const QString& text : texts) last = voice.speak(text, SpeakMode::Queue);
    ASSERT_TRUE(Finishes(voice, last, 10000));
    EXPECT_EQ(engine.spoken.join(QString()), texts.join(QString()));
    ASSERT_EQ(audio.opens, 1);  // one stream for the voice's whole queue
    // 1800 + 7 + 300 = 2107 characters, each of which makes samplesPerChar samples in the fake
    // engine.
    EXPECT_EQ(audio.last()->writtenCount(), texts.join(QString()).size() * engine.samplesPerChar);
}

TEST_F(VoiceTest, SyncSpeakToTheSoundOutputWaitsUntilItHasPlayed) {
    Voice voice(&engine, &audio);
    // Wait mode returns only after the stream has drained, which is why `drains` is already 1 when
    // the next line checks it.
    voice.speak(QStringLiteral("Hello."), SpeakMode::Wait);
    ASSERT_TRUE(audio.last());
    EXPECT_EQ(audio.last()->drains, 1);
    EXPECT_EQ(audio.last()->writtenCount(), 6 * engine.samplesPerChar);
}

TEST_F(VoiceTest, SpeechGoesToTheTargetAndWithoutOneBackToTheSoundOutput) {
    Voice voice(&engine, &audio);
    RecordingTarget target;
    voice.setTarget(&target);
    voice.speak(QStringLiteral("to the file"), SpeakMode::Wait);
    // The first speak went to the target, so no sound stream was opened.
    EXPECT_EQ(audio.opens, 0);
    voice.setTarget(nullptr);
    voice.speak(QStringLiteral("aloud"), SpeakMode::Wait);
    // "to the file" is 11 characters and "aloud" is 5, so the two outputs prove that the speech
    // was split between them.
    EXPECT_EQ(target.samples.size(), 11 * engine.samplesPerChar);
    ASSERT_TRUE(audio.last());
    EXPECT_EQ(audio.last()->writtenCount(), 5 * engine.samplesPerChar);
}

TEST_F(VoiceTest, VoiceVolumeAndRateAreThoseSetWhenTheTextWasQueued) {
    Voice voice(&engine, &audio);
    RecordingTarget target;
    voice.setTarget(&target);
    const VoiceList voices = voice.voices();
    voice.speak(QStringLiteral("a"), SpeakMode::Queue);
    // These three setters run after "a" was queued but before "b", so they must affect only "b".
    voice.setVoice(voices.at(2));
    voice.setVolume(30);
    voice.setRate(-7);
    ASSERT_TRUE(Finishes(voice, voice.speak(QStringLiteral("b"), SpeakMode::Queue), 5000));
    ASSERT_EQ(engine.spokenWith.size(), 2);
    // A fresh voice speaks with the first voice of the list at full volume.
    EXPECT_EQ(engine.spokenWith[0].voice, voices.at(0).identifier);
    EXPECT_EQ(engine.spokenWith[0].volume, 100);
    EXPECT_EQ(engine.spokenWith[0].rate, 0);
    EXPECT_EQ(engine.spokenWith[1].voice, voices.at(2).identifier);
    EXPECT_EQ(engine.spokenWith[1].volume, 30);
    EXPECT_EQ(engine.spokenWith[1].rate, -7);
}

TEST_F(VoiceTest, TheVoiceOfTheUsersLocaleIsListedFirst) {
    // LC_ALL is set for this scope only, and the voice is created inside it, so its list is
    // ordered for German.
    const test::ScopedEnv german("LC_ALL", "de_DE.UTF-8");
    Voice voice(&engine, &audio);
    EXPECT_EQ(voice.voices().at(0).identifier, QStringLiteral("gmw/de"));
}

TEST_F(VoiceTest, RejectsValuesOutsideTheirRanges) {
    // A null engine is rejected when the voice is constructed.
    EXPECT_THROW(Voice(nullptr, &audio), Failure);
    Voice voice(&engine, &audio);
    EXPECT_THROW(voice.setVolume(101), Failure);
    EXPECT_THROW(voice.setVolume(-1), Failure);
    EXPECT_THROW(voice.setRate(11), Failure);
    EXPECT_THROW(voice.setRate(-11), Failure);
    // The rejected setters leave the defaults in place: volume 100 and rate 0. The accepted ranges
    // are therefore 0 to 100 and -10 to 10.
    EXPECT_EQ(voice.volume(), 100);
    EXPECT_EQ(voice.rate(), 0);
    const VoiceList voices = voice.voices();
    EXPECT_EQ(voices.count(), 3);
    // at() throws on either side of the range instead of returning a default voice.
    EXPECT_THROW(voices.at(3), Failure);
    EXPECT_THROW(voices.at(-1), Failure);
    // indexOf inverts at() for every listed voice and returns -1 for an unknown identifier.
    for (int i = 0; i < voices.count(); ++i) EXPECT_EQ(voices.indexOf(voices.at(i).identifier), i);
    EXPECT_EQ(voices.indexOf(QStringLiteral("xx")), -1);
}

TEST_F(VoiceTest, PauseHoldsTheQueueAndResumeSpeaksAllOfIt) {
    // With held playback the fake stream consumes samples only when play() is called, so the test
    // controls how fast the sound goes.
    audio.holdPlayback = true;
    Voice voice(&engine, &audio);
    const QStringList texts{Words(700), Words(700), QStringLiteral("The end.")};
    int last = 0;
    for (const QString& text : texts) last = voice.speak(text, SpeakMode::Queue);
    auto stream = audio.last();
    // This waits until synthesis has actually started, so that the pause lands in the middle of
    // the queue.
    ASSERT_TRUE(stream->waitForSamples(1, 5000));

    voice.pause();
    EXPECT_TRUE(stream->paused);
    // While paused nothing more is synthesized, however much has played.
    stream->play(1 << 24);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const qint64 atPause = stream->writtenCount();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // The two sleeps give the synthesis thread time to run; an unchanged count shows it wrote
    // nothing while paused.
    EXPECT_EQ(stream->writtenCount(), atPause);

    voice.resume();
    EXPECT_FALSE(stream->paused);
    PlayUntilDone(voice, *stream, last);
    EXPECT_EQ(engine.spoken.join(QString()), texts.join(QString()));
    // Exactly one pause and one resume reached the stream.
    EXPECT_EQ(stream->pauses, 1);
    EXPECT_EQ(stream->resumes, 1);
}

TEST_F(VoiceTest, MarksAreToldWhenTheirSoundPlaysWithTheirPlaceInTheWholeText) {
    audio.holdPlayback = true;
    Voice voice(&engine, &audio);
    QStringList heard;
    QObject::connect(&voice, &Voice::heard, [&](const HeardMark& h) {
        // Each mark is recorded as "text:kind@position", where text is the number that speak
        // returned.
        heard << QStringLiteral("%1:%2@%3").arg(h.text).arg(int(h.mark.kind)).arg(h.mark.position);
    });
    // A mark reached by play() is on its way to this thread once it returns.
    const auto told = [&] {
        // Delivers the queued cross-thread signals, so the check sees every mark that play() has
        // released so far.
        QCoreApplication::sendPostedEvents();
        return heard;
    };
    // Many segments long: places count from the start of the whole text.
    engine.samplesPerChar = 8;  // all of it within the read-ahead
    QString first;
    QVector<int> starts;
    for (int i = 0; i < 40; ++i) {
        // Records where each sentence begins in the whole text, since the marks must report these
        // offsets.
        starts << first.size();
        first += QStringLiteral("Sentence number %1 is here. ").arg(i);
    }
    voice.speak(first, SpeakMode::Queue);
    const int next = voice.speak(QStringLiteral("Next."), SpeakMode::Queue);
    auto stream = audio.last();
    const qint64 perChar = engine.samplesPerChar;
    // This waits until both texts are fully synthesized; "Next." adds 5 characters.
    ASSERT_TRUE(stream->waitForSamples((first.size() + 5) * perChar, 5000));

    const int sentence = int(SpeechMark::Kind::Sentence);
    const int end = int(SpeechMark::Kind::End);
    // All of it was synthesized: each mark waits for its own sound.
    QStringList expected;
    for (int i = 0; i < starts.size(); ++i) {
        expected << QStringLiteral("1:%1@%2").arg(sentence).arg(starts[i]);
        EXPECT_EQ(told(), expected) << starts[i];
        const int after = i + 1 < starts.size() ? starts[i + 1] : first.size();
        // Plays one sample short of this sentence's sound, so the next sentence's mark must still
        // be held back.
        stream->play((after - starts[i]) * perChar - 1);
        EXPECT_EQ(told(), expected) << starts[i];
        // This final sample completes the sentence, which releases the next mark on the following
        // pass.
        stream->play(1);
    }
    stream->play(1 << 24);
    ASSERT_TRUE(Finishes(voice, next, 5000));  // the last end is marked after its sound was made
    expected << QStringLiteral("1:%1@%2").arg(end).arg(first.size())
             << QStringLiteral("2:%1@0").arg(sentence) << QStringLiteral("2:%1@5").arg(end);
    EXPECT_EQ(told(), expected);
}

TEST_F(VoiceTest, SynthesisRunsOnlyABoundedStretchAheadOfTheSound) {
    audio.holdPlayback = true;
    Voice voice(&engine, &audio);
    // Words(4000) is 24,000 characters long.
    const int text = voice.speak(Words(4000), SpeakMode::Queue);  // about 12 minutes of fake sound
    auto stream = audio.last();
    PlayUntilDone(voice, *stream, text);
    // The bound is the read-ahead time converted to samples plus one full segment's worth, since a
    // segment is written whole once it has started.
    const qint64 bound = qint64(Voice::kReadAheadMs) * SpeechEngine::kSampleRate / 1000 +
                         qint64(Voice::kSegmentLength) * engine.samplesPerChar;
    // Writing more than ten times the bound shows that the cap was reached over and over, not just
    // once.
    EXPECT_GT(stream->writtenCount(), 10 * bound);
    EXPECT_LE(stream->maxBuffered, bound);
}

TEST_F(VoiceTest, PauseBeforeAnySpeechKeepsLaterSpeechPaused) {
    Voice voice(&engine, &audio);
    // Pausing before any text has been queued must still hold the stream that the first speak
    // opens.
    voice.pause();
    const int later = voice.speak(QStringLiteral("later"), SpeakMode::Queue);
    EXPECT_TRUE(audio.last()->paused);
    // After a 100 ms wait the paused text has still not finished.
    EXPECT_FALSE(Finishes(voice, later, 100));
    voice.resume();
    EXPECT_TRUE(Finishes(voice, later, 5000));
    EXPECT_EQ(engine.spoken, QStringList{QStringLiteral("later")});
}

TEST_F(VoiceTest, DestroyingTheVoiceStopsItsSoundAndDropsItsQueueAtOnce) {
    audio.holdPlayback = true;
    auto voice = std::make_unique<Voice>(&engine, &audio);
    // Five texts of 30,000 characters each are queued, far more than can play before the reset.
    for (int i = 0; i < 5; ++i) voice->speak(Words(5000), SpeakMode::Queue);
    auto stream = audio.last();
    ASSERT_TRUE(stream->waitForSamples(1, 5000));
    QElapsedTimer clock;
    clock.start();
    voice.reset();
    EXPECT_LT(clock.elapsed(), 2000);  // a hang guard, not a speed measure
    EXPECT_TRUE(stream->stopped);
    // The engine said less than one text's worth, so synthesis stopped partway through the first
    // text instead of running through the queue.
    EXPECT_LT(engine.spoken.join(QString()).size(), Words(5000).size());
}

TEST_F(VoiceTest, WithoutASoundDeviceSpeakFailsAndWorksOnceOneIsBack) {
    // No sound output at all is the same clear failure; a file needs none.
    Voice silent(&engine, nullptr);
    EXPECT_THROW(silent.speak(QStringLiteral("Hello."), SpeakMode::Queue), Failure);
    RecordingTarget target;
    silent.setTarget(&target);
    silent.speak(QStringLiteral("Hello."), SpeakMode::Wait);
    EXPECT_FALSE(target.samples.isEmpty());

    // Now an output exists but reports no device, which gives the same failure, with its message
    // checked below.
    audio.available = false;
    Voice voice(&engine, &audio);
    try {
        voice.speak(QStringLiteral("Hello."), SpeakMode::Queue);
        FAIL() << "Speak without a device succeeded";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.description(), QStringLiteral("No sound output device is available"));
    }
    audio.available = true;
    ASSERT_TRUE(Finishes(voice, voice.speak(QStringLiteral("Hello."), SpeakMode::Queue), 5000));
    // Once the device is available again, "Hello." is six characters of sound in a fresh stream.
    EXPECT_EQ(audio.last()->writtenCount(), 6 * engine.samplesPerChar);
}

TEST_F(VoiceTest, ADeviceThatGoesAwayIsReportedOnceAndTheNextSpeakOpensANewStream) {
    audio.holdPlayback = true;
    Voice voice(&engine, &audio);
    QSignalSpy failed(&voice, &Voice::failed);
    // Each of these two texts is 18,000 characters long, so both are still pending when the stream
    // fails.
    voice.speak(Words(3000), SpeakMode::Queue);
    voice.speak(Words(3000), SpeakMode::Queue);
    auto first = audio.last();
    ASSERT_TRUE(first->waitForSamples(1, 5000));
    {
        // The failure flag is set under the stream's own mutex, and waiters are woken, so the
        // voice's threads see it.
        std::lock_guard<std::mutex> lock(first->mutex);
        first->failed = true;
        first->changed.notify_all();
    }
    ASSERT_TRUE(failed.wait(5000));
    const int spokenBefore = engine.spoken.size();

    // Told by the signal, the failure is not thrown by the next call.
    audio.holdPlayback = false;
    EXPECT_NO_THROW(voice.speak(QStringLiteral("Back again."), SpeakMode::Wait));
    // The next speak opens a second stream instead of reusing the failed one.
    EXPECT_EQ(audio.opens, 2);
    // "Back again." is 11 characters.
    EXPECT_EQ(audio.last()->writtenCount(), 11 * engine.samplesPerChar);
    // The rest of the failed queue was dropped, not spoken into the new stream.
    EXPECT_EQ(engine.spoken.size(), spokenBefore + 1);
    EXPECT_EQ(failed.size(), 1);
}

TEST_F(VoiceTest, ATargetThatCannotTakeTheSoundFailsTheSyncSpeak) {
    Voice voice(&engine, &audio);
    RecordingTarget target;
    // The target fails once it has taken 100 samples.
    target.failAfter = 100;
    voice.setTarget(&target);
    try {
        voice.speak(QStringLiteral("Hello there."), SpeakMode::Wait);
        FAIL() << "a failed write went unnoticed";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.description(), QStringLiteral("No space left on device"));
    }
    target.failAfter = -1;
    voice.speak(QStringLiteral("Fine."), SpeakMode::Wait);  // the voice still works
    // After the failure the target holds a whole multiple of samplesPerChar samples.
    EXPECT_EQ(target.samples.size() % engine.samplesPerChar, 0);
}

TEST_F(VoiceTest, EmptyTextIsHarmlessAndOpensNoStream) {
    Voice voice(&engine, &audio);
    voice.speak(QString(), SpeakMode::Queue);
    // Even an empty text gets a number and reports that it finished.
    EXPECT_TRUE(Finishes(voice, voice.speak(QString(), SpeakMode::Wait), 1000));
    EXPECT_EQ(audio.opens, 0);
}

// What a voice tells by its signals, in the order its receiver hears it.
class VoiceSignals : public VoiceTest {
protected:
    // Records every heard, finished and failed signal in one list, in the order they arrive, with
    // progress counts kept separately.
    void listen(Voice& voice) {
        QObject::connect(&voice, &Voice::heard, [this](const HeardMark& h) {
            told << QStringLiteral("heard %1:%2@%3")
                        .arg(h.text)
                        .arg(int(h.mark.kind))
                        .arg(h.mark.position);
        });
        QObject::connect(&voice, &Voice::finished,
                         [this](int text) { told << QStringLiteral("finished %1").arg(text); });
        QObject::connect(&voice, &Voice::failed,
                         [this](const QString& why) { told << QStringLiteral("failed ") + why; });
        QObject::connect(&voice, &Voice::progressed, [this](int n) { progress << n; });
    }
    QStringList told;
    QList<int> progress;
};

TEST_F(VoiceSignals, MarksThenTheEndOfEachTextAreToldInTheOrderTheyWereHeard) {
    Voice voice(&engine, &audio);
    listen(voice);
    voice.speak(QStringLiteral("One. Two."), SpeakMode::Queue);
    voice.speak(QStringLiteral("Three."), SpeakMode::Queue);
    ASSERT_TRUE(QTest::qWaitFor([&] { return told.size() >= 6; }, 10000))
        << told.join(QLatin1Char('|')).toStdString();
    const int sentence = int(SpeechMark::Kind::Sentence);
    const int end = int(SpeechMark::Kind::End);
    EXPECT_EQ(told,
              (QStringList{QStringLiteral("heard 1:%1@0").arg(sentence),
                           QStringLiteral("heard 1:%1@5").arg(sentence),
                           QStringLiteral("heard 1:%1@9").arg(end), QStringLiteral("finished 1"),
                           QStringLiteral("heard 2:%1@0").arg(sentence),
                           QStringLiteral("heard 2:%1@6").arg(end), QStringLiteral("finished 2")}));
    // Progress reports each text's length: 9 for the first and 6 for the second.
    EXPECT_EQ(progress, (QList<int>{9, 6}));

    // Into a target nothing is heard: each text finishes once written.
    RecordingTarget target;
    voice.setTarget(&target);
    told.clear();
    voice.speak(QStringLiteral("Four."), SpeakMode::Queue);
    voice.speak(QString(), SpeakMode::Queue);
    ASSERT_TRUE(QTest::qWaitFor([&] { return told.size() >= 2; }, 10000))
        << told.join(QLatin1Char('|')).toStdString();
    // The empty text 4 also finishes, right after text 3.
    EXPECT_EQ(told, (QStringList{QStringLiteral("finished 3"), QStringLiteral("finished 4")}));
}

TEST_F(VoiceSignals, APronunciationListChangesWhatIsSaidNotThePlacesTold) {
    Voice voice(&engine, &audio);
    listen(voice);
    engine.tellWords = true;
    QList<int> lengths;
    QObject::connect(&voice, &Voice::heard, [&](const HeardMark& h) {
        if (h.mark.kind == SpeechMark::Kind::Word) lengths << h.mark.length;
    });
    voice.setPronunciations(std::make_shared<const PronunciationList>(
        PronunciationList::Parse(QStringLiteral("Dr = Doctor\nibid. = [skip]"))));
    voice.speak(QStringLiteral("Dr Who. Yes."), SpeakMode::Queue);
    voice.speak(QStringLiteral("ibid."), SpeakMode::Queue);  // nothing left to say
    ASSERT_TRUE(QTest::qWaitFor([&] { return told.contains(QStringLiteral("finished 2")); }, 10000))
        << told.join(QLatin1Char('|')).toStdString();
    // Only one text reached the engine, because the second had nothing left to say.
    EXPECT_EQ(engine.spoken, QStringList{QStringLiteral("Doctor Who. Yes.")});
    const int sentence = int(SpeechMark::Kind::Sentence);
    const int word = int(SpeechMark::Kind::Word);
    const int end = int(SpeechMark::Kind::End);
    // Positions are offsets in the text as given: "Who" is at 3 and "Yes." at 8, not their offsets
    // after "Doctor" was put in.
    EXPECT_EQ(
        told,
        (QStringList{
            QStringLiteral("heard 1:%1@0").arg(sentence), QStringLiteral("heard 1:%1@0").arg(word),
            QStringLiteral("heard 1:%1@3").arg(word), QStringLiteral("heard 1:%1@8").arg(sentence),
            QStringLiteral("heard 1:%1@8").arg(word), QStringLiteral("heard 1:%1@12").arg(end),
            QStringLiteral("finished 1"), QStringLiteral("heard 2:%1@5").arg(end),
            QStringLiteral("finished 2")}));
    // The skipped text reports no progress, only its end mark and finished.
    EXPECT_EQ(progress, QList<int>{12});
    // The lengths are 2 for "Dr", 4 for "Who." and 4 for "Yes."
    EXPECT_EQ(lengths, (QList<int>{2, 4, 4}));  // "Doctor" is lit as "Dr"
}

TEST_F(VoiceSignals, AFailingEngineIsToldOnceAndWhatWasQueuedBehindItNeverFinishes) {
    Voice voice(&engine, &audio);
    listen(voice);
    // Every synthesis throws until the hook is cleared, so text 1 fails.
    engine.beforeSynthesis = [] { throw Failure(QStringLiteral("the engine broke")); };
    voice.speak(QStringLiteral("One."), SpeakMode::Queue);
    voice.speak(QStringLiteral("Two."), SpeakMode::Queue);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !told.isEmpty(); }, 10000));
    // Told, it is not thrown by the next call.
    engine.beforeSynthesis = nullptr;
    EXPECT_NO_THROW(voice.speak(QStringLiteral("Three."), SpeakMode::Queue));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return told.contains(QStringLiteral("finished 3")); }, 10000));
    // Only one failure is told, and text 2 never reports a mark or finished; text 3, queued after
    // the failure, finishes normally.
    EXPECT_EQ(
        told.filter(QRegularExpression(QStringLiteral("^(failed|finished|heard 2)"))),
        (QStringList{QStringLiteral("failed the engine broke"), QStringLiteral("finished 3")}));
}

TEST(VoiceSegments, CutAfterASentenceThenAClauseThenASpace) {
    const QString sentences = QStringLiteral("One two. Three, four five six");
    // segmentEnd takes the text, a start and a length limit, and returns the index to cut at. Here
    // "One two. " ends at 9, and the sentence end wins over later spaces.
    EXPECT_EQ(Voice::segmentEnd(sentences, 0, 20), 9);  // after "two. "
    const QString clauses = QStringLiteral("One two, three four five six");
    EXPECT_EQ(Voice::segmentEnd(clauses, 0, 20), 9);  // after "two, "
    const QString words = QStringLiteral("One two three four five six");
    // With no punctuation, the last space within 20 characters is the one after "four", at 19.
    EXPECT_EQ(Voice::segmentEnd(words, 0, 20), 19);  // after "four "
    // When the limit reaches past the end of the text, the cut is the text's end.
    EXPECT_EQ(Voice::segmentEnd(words, 8, 100), words.size());
}

TEST(VoiceSegments, AHardCutKeepsSurrogatePairsAndCombiningMarksWhole) {
    QString text(30, QLatin1Char('x'));
    text[9] = QChar(0xD83D);  // U+1F600 as a pair at 9..10
    text[10] = QChar(0xDE00);
    // A cut at 10 would split the pair at 9 and 10, so the cut moves back to 9.
    EXPECT_EQ(Voice::segmentEnd(text, 0, 10), 9);
    QString marked(30, QLatin1Char('e'));
    marked[10] = QChar(0x0301);  // a combining acute on the e before it
    // The mark at 10 belongs to the "e" at 9, so the cut goes before the "e" to keep them
    // together.
    EXPECT_EQ(Voice::segmentEnd(marked, 0, 10), 9);
    // Plain text is cut exactly at the limit.
    EXPECT_EQ(Voice::segmentEnd(QString(30, QLatin1Char('y')), 0, 10), 10);
}

}  // namespace
}  // namespace orv
