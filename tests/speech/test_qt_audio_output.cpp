// SPDX-License-Identifier: GPL-3.0-or-later
// Real sound: espeak-ng through Qt Multimedia into the test sound server's
// null sink, recorded from its monitor.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <mutex>

#include "core/Failure.h"
#include "speech/EspeakEngine.h"
#include "speech/FliteEngine.h"
#include "speech/QtAudioOutput.h"
#include "speech/SpeechEngines.h"
#include "speech/Voice.h"
#include "support/SinkRecording.h"
#include "support/VoiceWaits.h"

namespace orv {
namespace {

constexpr int kRate = SpeechEngine::kSampleRate;
const char kChildVariable[] = "ORVALEN_SOUND_CHILD";

using MonitorRecorder = test::SinkRecorder;

// Share of 50 ms windows in [from, to) seconds that carry sound.
double SoundShare(const QVector<qint16>& samples, double from, double to) {
    const int window = kRate / 20;
    int windows = 0;
    int loud = 0;
    for (qsizetype at = qsizetype(from * kRate);
         at + window <= qsizetype(to * kRate) && at + window <= samples.size(); at += window) {
        int peak = 0;
        for (int i = 0; i < window; ++i) peak = std::max(peak, std::abs(int(samples[at + i])));
        ++windows;
        if (peak > 500) ++loud;
    }
    return windows ? double(loud) / windows : -1.0;
}

int Peak(const QVector<qint16>& samples, double from, double to) {
    int peak = 0;
    for (qsizetype at = qsizetype(from * kRate); at < qsizetype(to * kRate) && at < samples.size();
         ++at) {
        peak = std::max(peak, std::abs(int(samples[at])));
    }
    return peak;
}

// The longest run of quiet 50 ms windows in [from, to) seconds.
struct Quiet {
    double start = 0;
    double end = 0;
};
Quiet LongestQuiet(const QVector<qint16>& samples, double from, double to) {
    const qsizetype window = kRate / 20;
    const qsizetype last = std::min(samples.size(), qsizetype(to * kRate));
    qsizetype best = 0;
    qsizetype bestLength = 0;
    qsizetype run = -1;
    for (qsizetype at = qsizetype(from * kRate); at + window <= last; at += window) {
        if (Peak(samples, double(at) / kRate, double(at + window) / kRate) >= 50) {
            run = -1;
            continue;
        }
        if (run < 0) run = at;
        if (at + window - run > bestLength) {
            best = run;
            bestLength = at + window - run;
        }
    }
    return {double(best) / kRate, double(best + bestLength) / kRate};
}

qsizetype FirstSound(const QVector<qint16>& samples) {
    for (qsizetype i = 0; i < samples.size(); ++i) {
        if (std::abs(int(samples[i])) > 500) return i;
    }
    return -1;
}

QString LongText() {
    return QStringLiteral(
               "This sentence is read aloud while the test listens to the sound server. ")
        .repeated(20);
}

// Runs one test of this file in a child process, which ends cleanly only
// when the test passed there. Without a server, the child's sound server
// socket leads nowhere.
void ExpectPassesInAChild(const char* test, bool withoutServer) {
    QTemporaryDir runtime;
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(kChildVariable), QStringLiteral("1"));
    if (withoutServer) {
        environment.insert(QStringLiteral("PULSE_SERVER"),
                           QStringLiteral("unix:") + runtime.path() + QStringLiteral("/native"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        environment.insert(QStringLiteral("PULSE_RUNTIME_PATH"),
                           runtime.path() + QStringLiteral("/pulse"));
    }
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=SpeechSound.") + QLatin1String(test)});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QByteArray output = child.readAllStandardOutput() + child.readAllStandardError();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

TEST(SpeechSound, StartPauseAndResumeGiveSoundThenSilenceThenSound) {
    REQUIRE_TEST_SINK();
    QTemporaryDir dir;
    EspeakEngine engine;
    QtAudioOutput audio;
    MonitorRecorder recorder(dir.path() + QStringLiteral("/monitor.raw"));
    ASSERT_TRUE(recorder.started());
    QTest::qWait(800);

    QElapsedTimer clock;
    double paused = 0;
    double resumed = 0;
    double ended = 0;
    {
        Voice voice(&engine, &audio);
        clock.start();
        voice.speak(LongText(), SpeakMode::Queue);
        QTest::qWait(2500);
        paused = clock.elapsed() / 1000.0;
        voice.pause();
        QTest::qWait(2000);
        resumed = clock.elapsed() / 1000.0;
        voice.resume();
        QTest::qWait(2500);
        ended = clock.elapsed() / 1000.0;
    }
    const QVector<qint16> samples = recorder.stop();
    audio.shutdown();

    // Times in the recording count from the first sound, which came right
    // after the reading started.
    const qsizetype onset = FirstSound(samples);
    ASSERT_GE(onset, 0) << "nothing was heard";
    const double t0 = double(onset) / kRate;
    // The pause is found in the recording as its longest quiet stretch, for
    // on a busy machine the first sound and the pause may each come a little
    // late: it lasts about as long as the voice was paused, and speech comes
    // before and after it.
    const Quiet gap = LongestQuiet(samples, t0, t0 + ended - 0.5);
    const double pausedFor = resumed - paused;
    EXPECT_GT(gap.end - gap.start, pausedFor - 0.5) << "sound while paused";
    EXPECT_LT(gap.end - gap.start, pausedFor + 0.8) << "silence beyond the pause";
    EXPECT_NEAR(gap.start - t0, paused, 0.6) << "the silence did not come with the pause";
    EXPECT_GT(SoundShare(samples, t0, gap.start - 0.3), 0.5) << "no speech while reading";
    EXPECT_GT(SoundShare(samples, gap.end + 0.3, gap.end + (ended - resumed) - 0.3), 0.5)
        << "no speech after resuming";
}

TEST(SpeechSound, MarksComeInOrderOnceTheirSoundHasPlayedAndWaitWhilePaused) {
    REQUIRE_TEST_SINK();
    QtAudioOutput audio;
    std::unique_ptr<AudioStream> stream = audio.open();
    std::mutex mutex;
    QVector<int> reached;
    const auto mark = [&](int tenths) {
        stream->notifyWhenPlayed(qint64(tenths) * kRate / 10, [&, tenths] {
            std::lock_guard<std::mutex> lock(mutex);
            reached << tenths;
        });
    };
    const auto heard = [&] {
        std::lock_guard<std::mutex> lock(mutex);
        return reached;
    };
    QVector<qint16> tone(kRate, 0);  // a second
    for (qsizetype i = 0; i < tone.size(); ++i) tone[i] = (i / 25) % 2 ? 4000 : -4000;

    stream->pause();
    stream->writePcm(tone.constData(), int(tone.size()));
    EXPECT_EQ(stream->samplesWritten(), kRate);
    for (int tenths : {10, 5, 15, 2}) mark(tenths);
    QTest::qWait(400);
    EXPECT_EQ(heard(), QVector<int>());  // written, but nothing played
    stream->resume();
    EXPECT_TRUE(QTest::qWaitFor([&] { return heard().size() == 3; }, 5000));
    EXPECT_EQ(heard(), QVector<int>({2, 5, 10}));
    // The mark past what was written waits for more sound.
    QTest::qWait(300);
    EXPECT_EQ(heard().size(), 3);
    stream->writePcm(tone.constData(), int(tone.size()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return heard().size() == 4; }, 5000));
    mark(1);  // already played: told at once
    EXPECT_EQ(heard(), QVector<int>({2, 5, 10, 15, 1}));
    stream->stop();
    audio.shutdown();
}

TEST(SpeechSound, ASyncSpeakReturnsOnlyWhenTheSoundHasPlayed) {
    REQUIRE_TEST_SINK();
    QTemporaryDir dir;
    EspeakEngine engine;
    QtAudioOutput audio;
    MonitorRecorder recorder(dir.path() + QStringLiteral("/monitor.raw"));
    ASSERT_TRUE(recorder.started());
    QTest::qWait(500);
    {
        Voice voice(&engine, &audio);
        voice.speak(QStringLiteral("One, two, three, four."), SpeakMode::Wait);
        QTest::qWait(600);
    }
    const QVector<qint16> samples = recorder.stop();
    audio.shutdown();
    const qsizetype onset = FirstSound(samples);
    ASSERT_GE(onset, 0) << "nothing was heard";
    // Had speak returned before the sound was out, the sound would run on
    // to the end of the recording instead of ending well before it.
    qsizetype last = samples.size() - 1;
    while (last > onset && std::abs(int(samples[last])) <= 500) --last;
    EXPECT_GT(samples.size() - last, kRate * 3 / 10);
    EXPECT_GT(last - onset, kRate);  // the whole sentence, over a second of it
}

// The first and the last loud sample, or -1 for silence.
std::pair<qsizetype, qsizetype> SoundSpan(const QVector<qint16>& samples) {
    const qsizetype first = FirstSound(samples);
    qsizetype last = samples.size() - 1;
    while (last > first && std::abs(int(samples[last])) <= 500) --last;
    return {first, first < 0 ? -1 : last};
}

TEST(SpeechSound, AVoiceAtAnotherRateIsHeardAtItsOwnPaceWithItsWordsToldAsTheyPlay) {
    REQUIRE_TEST_SINK();
    QTemporaryDir dir;
    EspeakEngine espeak;
    FliteEngine flite;
    SpeechEngines engines;
    engines.add(&espeak);
    engines.add(&flite);
    VoiceInfo slt;
    slt.identifier = QStringLiteral("flite:slt");
    const QString text = QStringLiteral(
        "Flite reads this aloud at its own rate. The program hears it at another one.");
    // What the engine set makes of the text, at the sound output's rate.
    QVector<qint16> made;
    SynthesisParams params;
    params.voice = slt.identifier;
    engines.synthesize(text, params, [&](const qint16* samples, int count) {
        for (int i = 0; i < count; ++i) made.append(samples[i]);
        return true;
    });
    const auto madeSpan = SoundSpan(made);
    ASSERT_GE(madeSpan.first, 0);

    QtAudioOutput audio;
    MonitorRecorder recorder(dir.path() + QStringLiteral("/monitor.raw"));
    ASSERT_TRUE(recorder.started());
    QTest::qWait(500);
    QVector<int> words;
    QVector<qint64> toldAt;
    {
        Voice voice(&engines, &audio);
        voice.setVoice(slt);
        QElapsedTimer clock;
        QObject::connect(&voice, &Voice::heard, [&](const HeardMark& heard) {
            if (heard.mark.kind != SpeechMark::Kind::Word) return;
            words << heard.mark.position;
            toldAt << clock.elapsed();
        });
        clock.start();
        const int spoken = voice.speak(text, SpeakMode::Queue);
        ASSERT_TRUE(test::Finishes(voice, spoken, 30000));
        QTest::qWait(300);
    }
    const QVector<qint16> samples = recorder.stop();
    audio.shutdown();

    const auto heardSpan = SoundSpan(samples);
    ASSERT_GE(heardSpan.first, 0) << "nothing was heard";
    const double madeSeconds = double(madeSpan.second - madeSpan.first) / kRate;
    const double heardSeconds = double(heardSpan.second - heardSpan.first) / kRate;
    ASSERT_GT(madeSeconds, 3.0);
    // Played at the wrong rate it would be a quarter shorter or longer.
    EXPECT_NEAR(heardSeconds, madeSeconds, 0.25);
    ASSERT_EQ(words.size(), 15);
    for (int i = 1; i < words.size(); ++i) EXPECT_GT(words[i], words[i - 1]);
    // Told as their sound plays, not all at once when it was made.
    EXPECT_GT(toldAt.last() - toldAt.first(), madeSeconds * 1000 / 2);
}

// Run in a child process: leaves while the sound plays, so the process
// exit runs with a sound stream under way.
TEST(SpeechSound, ProgramEndsCleanlyWhileSpeaking) {
    REQUIRE_TEST_SINK();
    if (qEnvironmentVariableIsSet(kChildVariable)) {
        EspeakEngine engine;
        QtAudioOutput audio;
        Voice voice(&engine, &audio);
        voice.speak(LongText(), SpeakMode::Queue);
        QTest::qWait(300);
        return;  // the voice and the sound go with the process
    }
    for (int i = 0; i < 5; ++i) ExpectPassesInAChild("ProgramEndsCleanlyWhileSpeaking", false);
}

// Without a sound server, speaking fails with a clear description.
TEST(SpeechSound, WithoutASoundServerSpeakingFailsClearly) {
    if (!qEnvironmentVariableIsSet(kChildVariable)) {
        ExpectPassesInAChild("WithoutASoundServerSpeakingFailsClearly", true);
        return;
    }
    EspeakEngine engine;
    QtAudioOutput audio;
    Voice voice(&engine, &audio);
    try {
        voice.speak(QStringLiteral("Hello."), SpeakMode::Queue);
        ADD_FAILURE() << "speaking without a sound server succeeded";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.description(), QLatin1String(kNoSoundDevice));
    }
}

TEST(SpeechSound, SoundWorksOnceAServerStartsAfterAFailedSpeak) {
    REQUIRE_TEST_SINK();
    if (!qEnvironmentVariableIsSet(kChildVariable)) {
        ExpectPassesInAChild("SoundWorksOnceAServerStartsAfterAFailedSpeak", true);
        return;
    }
    EspeakEngine engine;
    QtAudioOutput audio;
    Voice voice(&engine, &audio);
    EXPECT_THROW(voice.speak(QStringLiteral("Hello."), SpeakMode::Queue), Failure);

    // The user starts the sound server and tries again.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString socket = runtime + QStringLiteral("/native");
    ASSERT_EQ(QProcess::execute(
                  QStringLiteral("pulseaudio"),
                  {QStringLiteral("-D"), QStringLiteral("-n"),
                   QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--use-pid-file=yes"),
                   QStringLiteral("--load=module-native-protocol-unix socket=") + socket,
                   QStringLiteral("--load=module-null-sink sink_name=later_sink rate=22050 "
                                  "channels=1")}),
              0);
    QElapsedTimer clock;
    clock.start();
    while (!QFile::exists(socket) && clock.elapsed() < 10000) QTest::qWait(50);
    bool spoken = false;
    try {
        spoken = test::Finishes(
            voice, voice.speak(QStringLiteral("Hello again."), SpeakMode::Queue), 20000);
    } catch (const Failure& failure) {
        ADD_FAILURE() << failure.description().toStdString();
    }
    // Stop the server this test started, by its process id.
    QFile pid(runtime + QStringLiteral("/pulse/pid"));
    if (pid.open(QIODevice::ReadOnly)) {
        QProcess::execute(QStringLiteral("kill"), {QString::fromLatin1(pid.readAll().trimmed())});
    }
    EXPECT_TRUE(spoken);
}

}  // namespace
}  // namespace orv
