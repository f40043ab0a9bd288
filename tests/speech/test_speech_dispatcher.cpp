// SPDX-License-Identifier: GPL-3.0-or-later
// Reading with the desktop's voices through the test script's private
// Speech Dispatcher, whose sound goes into the test sound server's sink.

#include <gtest/gtest.h>
#include <libspeechd.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

#include "core/Failure.h"
#include "speech/SpeechDispatcherEngine.h"
#include "speech/Voice.h"
#include "support/Printing.h"
#include "support/SinkRecording.h"
#include "support/Tools.h"
#include "support/VoiceWaits.h"

namespace orv {
namespace {

// The engine's voices once the server has listed them: a loaded machine
// may take longer than the second the engine waits for them.
QVector<VoiceInfo> KnownVoices(SpeechDispatcherEngine& engine) {
    // Polls for up to 20 s for a non-empty list. On timeout it returns an empty list, so any
    // lookup in it yields a voice with an empty identifier.
    if (!QTest::qWaitFor([&] { return !engine.voices().isEmpty(); }, 20000)) return {};
    return engine.voices();
}

// Keeps the voices' order, so comparing two of these lists also compares the order.
QStringList Identifiers(const QVector<VoiceInfo>& voices) {
    QStringList identifiers;
    for (const VoiceInfo& voice : voices) identifiers << voice.identifier;
    return identifiers;
}

// Takes the first voice whose name begins with the module and a slash and whose first language
// matches exactly. For example, "espeak-ng/English (America)" with languages en-us, en matches
// espeak-ng and en-us. If none matches, it returns a default VoiceInfo with an empty identifier.
VoiceInfo VoiceOf(const QVector<VoiceInfo>& voices, const QString& module,
                  const QString& language) {
    for (const VoiceInfo& voice : voices) {
        if (voice.name.startsWith(module + QLatin1Char('/')) && !voice.languages.isEmpty() &&
            voice.languages.first() == language) {
            return voice;
        }
    }
    return {};
}

// A text of sentences, and where each starts.
struct Sentenced {
    QString text;
    QVector<int> starts;
};
// Each start is taken before its sentence is appended, so starts[i] is the offset of sentence i.
// For example, "This is the first sentence of the reading. " is 43 characters, so starts[1] is 43.
// The ordinal words repeat after the tenth sentence.
Sentenced Numbered(int count) {
    static const char* const kWords[] = {"first", "second",  "third",  "fourth", "fifth",
                                         "sixth", "seventh", "eighth", "ninth",  "tenth"};
    Sentenced sentenced;
    for (int i = 0; i < count; ++i) {
        sentenced.starts << int(sentenced.text.size());
        sentenced.text += QStringLiteral("This is the %1 sentence of the reading. ")
                              .arg(QLatin1String(kWords[i % 10]));
    }
    return sentenced;
}

// What a voice heard, in the order it told it.
struct Heard {
    // firstAfterMs keeps the milliseconds from construction to the first mark of any kind.
    // finished counts every finished signal, whatever its argument.
    explicit Heard(Voice& voice) {
        QObject::connect(&voice, &Voice::heard, [this](const HeardMark& mark) {
            if (marks.isEmpty()) firstAfterMs = clock.elapsed();
            marks << mark.mark;
        });
        QObject::connect(&voice, &Voice::finished, [this](int) { ++finished; });
        clock.start();
    }
    // Gives the positions of sentence marks only, in the order they were told.
    QVector<int> sentences() const {
        QVector<int> positions;
        for (const SpeechMark& mark : marks) {
            if (mark.kind == SpeechMark::Kind::Sentence) positions << mark.position;
        }
        return positions;
    }
    QVector<SpeechMark> marks;
    int finished = 0;
    QElapsedTimer clock;
    qint64 firstAfterMs = -1;
};

class SpeechDispatcherSound : public ::testing::Test {
protected:
    // Skips the test unless both a test Speech Dispatcher and a test sink are there. It fails if
    // no en-us espeak-ng voice is listed, then starts recording the sink and waits 300 ms before
    // the test speaks.
    void SetUp() override {
        REQUIRE_TEST_SPEECHD();
        if (qEnvironmentVariableIsEmpty("ORVALEN_TEST_SINK")) GTEST_SKIP() << "no test sink";
        english =
            VoiceOf(KnownVoices(engine), QStringLiteral("espeak-ng"), QStringLiteral("en-us"));
        ASSERT_FALSE(english.identifier.isEmpty());
        recorder = std::make_unique<test::SinkRecorder>(dir.path() + QStringLiteral("/sink.raw"));
        ASSERT_TRUE(recorder->started());
        QTest::qWait(300);
    }
    // Tests that inspect the recording stop and reset the recorder themselves, so this stops it
    // only when that has not happened.
    void TearDown() override {
        if (recorder) recorder->stop();
    }

    SpeechDispatcherEngine engine;
    VoiceInfo english;
    QTemporaryDir dir;
    std::unique_ptr<test::SinkRecorder> recorder;
};

TEST(SpeechDispatcher, ListsTheVoicesOfEveryModuleAsVoicesThatCannotBeSaved) {
    REQUIRE_TEST_SPEECHD();
    QElapsedTimer clock;
    clock.start();
    SpeechDispatcherEngine engine;
    const QVector<VoiceInfo> voices = KnownVoices(engine);
    std::printf("[ measured ] %lld voices listed %lld ms after the engine was made\n",
                static_cast<long long>(voices.size()), static_cast<long long>(clock.elapsed()));
    // Asked again, the engine gives the same identifiers in the same order as the list that was
    // waited for.
    EXPECT_EQ(Identifiers(engine.voices()), Identifiers(voices));
    const VoiceInfo espeak = VoiceOf(voices, QStringLiteral("espeak-ng"), QStringLiteral("en-us"));
    const VoiceInfo flite = VoiceOf(voices, QStringLiteral("flite"), QStringLiteral("en"));
    EXPECT_EQ(espeak.identifier, QStringLiteral("speechd:espeak-ng/English (America)"));
    EXPECT_EQ(espeak.languages, (QStringList{QStringLiteral("en-us"), QStringLiteral("en")}));
    EXPECT_TRUE(flite.identifier.startsWith(QLatin1String("speechd:flite/"))) << voices.size();
    for (const VoiceInfo& voice : voices) {
        EXPECT_FALSE(voice.canSave) << voice.identifier.toStdString();
        EXPECT_EQ(voice.engine, QLatin1String(engines::kSpeechDispatcher));
        // Each of espeak-ng's voices once, not once more for every variant.
        EXPECT_FALSE(voice.name.contains(QLatin1Char('+'))) << voice.identifier.toStdString();
    }
    // Synthesizing to samples is refused with a Failure, just as every voice is marked as not
    // savable.
    EXPECT_THROW(engine.synthesize(QStringLiteral("Hello."), SynthesisParams{espeak.identifier},
                                   [](const qint16*, int) { return true; }),
                 Failure);
}

// SPEECHD_ADDRESS names a socket in a folder that does not exist, and XDG_RUNTIME_DIR is the empty
// temporary folder, so the engine finds no server and lists nothing.
TEST(SpeechDispatcher, WithoutAServerThereAreNoVoicesAndReadingFailsClearly) {
    QTemporaryDir runtime;
    // Starting a server for a socket of its own choosing is refused.
    const test::ScopedEnv address(
        "SPEECHD_ADDRESS", ("unix_socket:" + runtime.path() + "/none/speechd.sock").toUtf8());
    const test::ScopedEnv folder("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    SpeechDispatcherEngine engine;
    EXPECT_TRUE(engine.voices().isEmpty());

    // No sound output is given because the server plays the sound itself.
    Voice voice(&engine, nullptr);
    VoiceInfo gone;
    gone.identifier = QStringLiteral("speechd:espeak-ng/English (America)");
    voice.setVoice(gone);
    QSignalSpy failed(&voice, &Voice::failed);
    // speak does not throw here; the failure comes later through the failed signal, and its text
    // names Speech Dispatcher.
    voice.speak(QStringLiteral("Nobody hears this."), SpeakMode::Queue);
    ASSERT_TRUE(failed.wait(10000));
    EXPECT_TRUE(failed.at(0).at(0).toString().contains(QLatin1String("Speech Dispatcher")))
        << failed.at(0).at(0).toString().toStdString();
}

// Three sentences with an ampersand, a mark element and a control character follow the two
// numbered ones. The sentence marks heard must still match every start exactly, with none added
// for the mark element.
TEST_F(SpeechDispatcherSound, AReadingIsHeardSentenceBySentenceAndFinishes) {
    Sentenced reading = Numbered(2);
    // Markup in the text is read as text: a mark in it is no place heard.
    for (const char* sentence : {"Fish & chips <mark name=\"s4\"/> cost \x01 less. ",
                                 "Then more text follows. ", "The end."}) {
        reading.starts << int(reading.text.size());
        reading.text += QLatin1String(sentence);
    }
    Voice voice(&engine, nullptr);  // the server plays: no sound output of ours
    voice.setVoice(english);
    Heard heard(voice);
    const int text = voice.speak(reading.text, SpeakMode::Queue);
    ASSERT_TRUE(test::Finishes(voice, text, 30000));
    EXPECT_EQ(heard.sentences(), reading.starts);
    ASSERT_FALSE(heard.marks.isEmpty());
    EXPECT_EQ(heard.marks.last().kind, SpeechMark::Kind::End);
    // The last mark is an End mark at the text's length, which is one past its last character.
    EXPECT_EQ(heard.marks.last().position, reading.text.size());
    EXPECT_EQ(heard.finished, 1);

    // Stopping and resetting here leaves TearDown nothing to stop.
    const QVector<qint16> samples = recorder->stop();
    recorder.reset();
    const qsizetype onset = test::FirstLoudSample(samples);
    ASSERT_GE(onset, 0) << "nothing was heard";
    std::printf("[ measured ] speak() to the first heard sentence: %lld ms\n",
                static_cast<long long>(heard.firstAfterMs));
}

TEST_F(SpeechDispatcherSound, PauseSilencesResumeGoesOnAndStopEndsAtOnce) {
    const Sentenced reading = Numbered(10);
    Voice voice(&engine, nullptr);
    voice.setVoice(english);
    Heard heard(voice);
    voice.speak(reading.text, SpeakMode::Queue);
    // Waits until the second sentence has been reached, so the pause falls inside the reading.
    ASSERT_TRUE(QTest::qWaitFor([&] { return heard.sentences().size() >= 2; }, 20000));

    voice.pause();
    const qsizetype atPause = heard.marks.size();
    QTest::qWait(1500);
    EXPECT_EQ(heard.marks.size(), atPause) << "heard while paused";
    voice.resume();
    // Resumed, the sentence the pause cut is heard again, then the next.
    ASSERT_TRUE(QTest::qWaitFor([&] { return heard.marks.size() >= atPause + 2; }, 20000));
    // The first mark after resuming repeats the position of the last mark before the pause: the
    // cut sentence starts over.
    EXPECT_EQ(heard.marks[atPause].position, heard.marks[atPause - 1].position);

    voice.stop();
    const qsizetype atStop = heard.marks.size();
    QTest::qWait(1000);
    EXPECT_EQ(heard.marks.size(), atStop) << "told after stop";
    // A stopped reading never reports finished.
    EXPECT_EQ(heard.finished, 0);

    const QVector<qint16> samples = recorder->stop();
    recorder.reset();
    const qsizetype onset = test::FirstLoudSample(samples);
    ASSERT_GE(onset, 0) << "nothing was heard";
    // Sentences pause for half a second; the reading was paused for 1.5 s.
    EXPECT_GT(test::LongestSilence(samples, onset), 1.0) << "sound while paused";
    // Stopped a second before the recording ended: its last half second is silent.
    EXPECT_EQ(test::FirstLoudSample(samples, samples.size() - test::SinkRecorder::kRate / 2), -1);
}

TEST_F(SpeechDispatcherSound, ACutByAnotherClientIsSpokenAgainAndTheReadingFinishes) {
    const Sentenced reading = Numbered(4);
    Voice voice(&engine, nullptr);
    voice.setVoice(english);
    Heard heard(voice);
    const int text = voice.speak(reading.text, SpeakMode::Queue);
    ASSERT_TRUE(QTest::qWaitFor([&] { return heard.sentences().size() >= 2; }, 20000));

    // A screen reader says a focus change in the middle of the second sentence.
    char* error = nullptr;
    SPDConnectionAddress* address = spd_get_default_address(&error);
    ASSERT_TRUE(address) << error;
    SPDConnection* other =
        spd_open2("screen-reader", "main", nullptr, SPD_MODE_SINGLE, address, 0, &error);
    // The address is freed once it has been used to open the connection. On failure, the error
    // text is streamed into the assertion.
    SPDConnectionAddress__free(address);
    ASSERT_TRUE(other) << error;
    EXPECT_GT(spd_say(other, SPD_MESSAGE, "Focus moved to the OK button."), 0);

    // The other client is closed only after the reading has had its 30 s to finish, so it stays
    // connected while the cut is handled.
    const bool finished = test::Finishes(voice, text, 30000);
    spd_close(other);
    ASSERT_TRUE(finished);
    QVector<int> expected = reading.starts;
    // With four sentences the starts are {0, 43, 87, 130}; inserting starts[1] at index 2 gives
    // {0, 43, 43, 87, 130}.
    expected.insert(2, reading.starts[1]);  // the cut sentence again, from its start
    EXPECT_EQ(heard.sentences(), expected);
    EXPECT_EQ(heard.marks.last().kind, SpeechMark::Kind::End);
}

TEST_F(SpeechDispatcherSound, AServerThatGoesAwayMidReadingFailsItClearly) {
    // A server of this test's own, from the test server's configuration.
    QTemporaryDir own;
    const QString socket = own.path() + QStringLiteral("/sd.sock");
    QProcess server;
    server.setProcessChannelMode(QProcess::MergedChannels);
    server.setStandardOutputFile(QProcess::nullDevice());
    // Starts a server with the configuration named by ORVALEN_TEST_SPEECHD_CONF, keeping its
    // socket, its pid file and the folder given to -L inside the temporary folder.
    server.start(
        QStringLiteral("speech-dispatcher"),
        {QStringLiteral("-s"), QStringLiteral("-t"), QStringLiteral("0"), QStringLiteral("-c"),
         QStringLiteral("unix_socket"), QStringLiteral("-S"), socket, QStringLiteral("-P"),
         own.path() + QStringLiteral("/sd.pid"), QStringLiteral("-L"), own.path(),
         QStringLiteral("-C"), qEnvironmentVariable("ORVALEN_TEST_SPEECHD_CONF")});
    ASSERT_TRUE(server.waitForStarted(5000));
    // Waits until the socket file exists before setting the address, which is restored when the
    // ScopedEnv goes out of scope.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(socket); }, 10000));
    const test::ScopedEnv address("SPEECHD_ADDRESS", ("unix_socket:" + socket).toUtf8());

    Voice voice(&engine, nullptr);
    voice.setVoice(english);
    Heard heard(voice);
    QSignalSpy failed(&voice, &Voice::failed);
    voice.speak(Numbered(10).text, SpeakMode::Queue);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !heard.marks.isEmpty(); }, 20000));
    // The server is killed only after the first mark, so it goes away in the middle of the ten
    // sentences.
    server.kill();
    server.waitForFinished(5000);
    ASSERT_TRUE(failed.wait(10000));
    // The text sent with the failed signal is the same text that takeFailure returns.
    EXPECT_EQ(failed.at(0).at(0).toString(), voice.takeFailure());
    EXPECT_TRUE(failed.at(0).at(0).toString().contains(QLatin1String("Speech Dispatcher")))
        << failed.at(0).at(0).toString().toStdString();
    // A reading that failed is never reported as finished.
    EXPECT_EQ(heard.finished, 0);
}

}  // namespace
}  // namespace orv
