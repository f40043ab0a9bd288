// SPDX-License-Identifier: GPL-3.0-or-later
// A book's pieces piped into one encoder: M4B with its chapters, Opus, and
// encoders that fail.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtEndian>
#include <cmath>

#include "export/StreamEncoder.h"
#include "speech/SpeechEngine.h"
#include "support/Tools.h"

namespace orv {
namespace {

// All pieces and tones below use the speech engine's sample rate, so sample counts convert to
// seconds by dividing by kRate.
constexpr int kRate = SpeechEngine::kSampleRate;

// Four bytes, least significant first. For example, 16 becomes 10 00 00 00.
QByteArray Le32(quint32 v) {
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

// A WAV file as the speech writes it, with a chunk before the data when
// asked, so the data is not where a 44-byte header would put it.
void WriteWav(const QString& path, const QVector<qint16>& samples, bool extraChunk = false) {
    // The samples' bytes are copied as they lie in memory.
    const QByteArray pcm(reinterpret_cast<const char*>(samples.constData()),
                         samples.size() * qsizetype(sizeof(qint16)));
    // Four hex bytes plus three four-byte fields give 16 bytes, which matches the fmt chunk size
    // written next.
    QByteArray fmt = QByteArray::fromHex("01000100") + Le32(kRate) + Le32(2 * kRate) +
                     QByteArray::fromHex("02001000");
    QByteArray body = "WAVEfmt " + Le32(16) + fmt;
    // The LIST chunk declares 5 bytes, and one zero byte follows because RIFF pads odd-sized chunk
    // bodies to an even length.
    if (extraChunk) body += "LIST" + Le32(5) + QByteArray("INFOx") + QByteArray(1, '\0');
    body += "data" + Le32(quint32(pcm.size())) + pcm;
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The RIFF size counts everything after its own field: "WAVE" and all the chunks.
    file.write("RIFF" + Le32(quint32(body.size())) + body);
}

QVector<qint16> Tone(double seconds, double hertz) {
    // The sample count is seconds × kRate, truncated. Each sample is a sine of amplitude 8000.
    QVector<qint16> samples(int(seconds * kRate));
    for (int i = 0; i < samples.size(); ++i)
        samples[i] = qint16(8000 * std::sin(2 * M_PI * hertz * i / kRate));
    return samples;
}

QJsonObject Probe(const QString& path) {
    QProcess probe;
    // The "file:" prefix makes ffprobe read the name as a plain path, even one starting with "-"
    // or holding ":".
    probe.start(QStringLiteral("ffprobe"),
                {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_chapters"),
                 QStringLiteral("-show_format"), QStringLiteral("-of"), QStringLiteral("json"),
                 QStringLiteral("file:") + path});
    // If ffprobe fails or times out after 30 s, the JSON does not parse and an empty object comes
    // back.
    probe.waitForFinished(30000);
    return QJsonDocument::fromJson(probe.readAllStandardOutput()).object();
}

struct Folders {
    // temp must stay declared before programs and scratch, because their initialisers call
    // temp.filePath.
    QTemporaryDir temp;
    QString programs = temp.filePath(QStringLiteral("programs"));
    QString scratch = temp.filePath(QStringLiteral("scratch"));
    Folders() {
        QDir().mkpath(programs);
        QDir().mkpath(scratch);
    }
    QStringList scratchFiles() const {
        // Hidden files are counted too, so a leftover dot-file in scratch still fails the
        // emptiness checks.
        return QDir(scratch).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    void script(const QString& name, const QByteArray& body) const {
        QFile file(programs + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Writes a shell script under the tool's name and makes it executable by its owner, so the
        // encoder runs it in place of the real tool.
        file.write("#!/bin/sh\n" + body + "\n");
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
};

// Runs the encoder over the pieces to its end; what finished() said.
QString Encode(StreamEncoder& encoder, const QStringList& pieces,
               const QVector<ChapterMark>& marks = {}) {
    // The spy is attached before start() so no finished signal can be missed. An empty string from
    // here is what the tests take as success.
    QSignalSpy finished(&encoder, &StreamEncoder::finished);
    encoder.start();
    for (const QString& piece : pieces) encoder.append(piece);
    encoder.finish(marks);
    // Waits at most 60 s. Exactly one finished signal must arrive.
    if (!finished.wait(60000)) return QStringLiteral("never finished");
    EXPECT_EQ(finished.count(), 1);
    return finished.first().first().toString();
}

// In the working folder, so that the names reach the tools as they are.
class CurrentFolder {
public:
    // Switches the working folder for this object's lifetime, and the destructor switches back
    // even when an assertion returns early.
    explicit CurrentFolder(const QString& path) : old_(QDir::currentPath()) {
        QDir::setCurrent(path);
    }
    ~CurrentFolder() { QDir::setCurrent(old_); }

private:
    QString old_;
};

TEST(StreamEncoder, AnM4bHasItsChaptersWhereTheirSoundIsHeard) {
    Folders f;
    test::LinkTool(f.programs, QStringLiteral("ffmpeg"));
    // A click at a known sample in the second piece; the pieces are fed
    // one after the other, so its time is where the chapter starts.
    QVector<qint16> first(int(1.5 * kRate), 0);
    // One second of silence, where 8 samples alternating between +30000 and −30000 from sample
    // 1000 make a click.
    QVector<qint16> second(kRate, 0);
    const int click = 1000;
    for (int i = 0; i < 8; ++i) second[click + i] = qint16(i % 2 ? -30000 : 30000);
    const QVector<qint16> third = Tone(0.7, 440);
    const QStringList pieces{f.temp.filePath(QStringLiteral("1.wav")),
                             f.temp.filePath(QStringLiteral("2.wav")),
                             f.temp.filePath(QStringLiteral("3.wav"))};
    WriteWav(pieces[0], first);
    // Only the middle piece has the extra chunk, so the encoder must find its data chunk rather
    // than assume a fixed offset.
    WriteWav(pieces[1], second, true);
    WriteWav(pieces[2], third);
    const qint64 total = first.size() + second.size() + third.size();
    // The click's sample in the whole book is the first piece's length plus 1000.
    const qint64 clickAt = first.size() + click;

    CurrentFolder here(f.temp.path());
    // The name starts with a dash and holds a colon, so it must reach ffmpeg exactly as written.
    const QString output = QStringLiteral("-the book: one.m4b");
    StreamEncoder encoder(AudioFormat::M4b, f.programs, output, f.scratch, 1.0);
    QSignalSpy taken(&encoder, &StreamEncoder::pieceTaken);
    // A title full of punctuation must come back from the file unchanged.
    const QString title = QStringLiteral("Two = ; # \\ x");
    // Milliseconds are truncated. A chapter mark can therefore sit up to 1 ms before the click.
    const qint64 clickMs = clickAt * 1000 / kRate;
    EXPECT_EQ(Encode(encoder, pieces,
                     {{QStringLiteral("One"), 0, 0},
                      {title, clickMs, 0},
                      {QStringLiteral("Three"), 2500, 0}}),
              QString());
    EXPECT_EQ(taken.count(), 3);
    // Afterwards nothing is held, every sample was fed, and the process has stopped.
    EXPECT_EQ(encoder.held(), 0);
    EXPECT_EQ(encoder.samplesFed(), total);
    EXPECT_FALSE(encoder.running());
    // Each piece is deleted once it is taken.
    for (const QString& piece : pieces) EXPECT_FALSE(QFile::exists(piece));
    EXPECT_TRUE(f.scratchFiles().isEmpty());

    const QJsonObject probe = Probe(QDir::current().filePath(output));
    const QJsonArray chapters = probe[QStringLiteral("chapters")].toArray();
    ASSERT_EQ(chapters.size(), 3);
    // Each chapter ends where the next mark starts, and the last one ends at the end of the sound.
    const double ends[] = {double(clickMs) / 1000, 2.5, double(total) / kRate};
    const QString titles[] = {QStringLiteral("One"), title, QStringLiteral("Three")};
    for (int i = 0; i < 3; ++i) {
        const QJsonObject chapter = chapters[i].toObject();
        EXPECT_EQ(chapter[QStringLiteral("tags")][QStringLiteral("title")].toString(), titles[i]);
        EXPECT_NEAR(chapter[QStringLiteral("end_time")].toString().toDouble(), ends[i], 0.002);
    }
    // One AAC frame is 1024 samples. The file's length may differ from the sound's by up to that.
    const double frame = 1024.0 / kRate;
    EXPECT_NEAR(probe[QStringLiteral("format")][QStringLiteral("duration")].toString().toDouble(),
                double(total) / kRate, frame);

    // The decoded sound has the click where the chapter says: the encoder's
    // priming is cut by the file's edit list.
    QProcess decode;
    decode.start(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"),
                  QStringLiteral("file:") + output, QStringLiteral("-f"), QStringLiteral("s16le"),
                  QStringLiteral("-ac"), QStringLiteral("1"), QStringLiteral("-ar"),
                  QString::number(kRate), QStringLiteral("-")});
    ASSERT_TRUE(decode.waitForFinished(30000));
    const QByteArray pcm = decode.readAllStandardOutput();
    const auto* heard = reinterpret_cast<const qint16*>(pcm.constData());
    qint64 loudest = 0;
    // Searches the first two seconds of decoded samples for the loudest one, which should be the
    // click.
    for (qint64 i = 0; i < qint64(kRate) * 2; ++i) {
        if (std::abs(heard[i]) > std::abs(heard[loudest])) loudest = i;
    }
    // The click must be heard within one millisecond's worth of samples of where it was written.
    EXPECT_NEAR(double(loudest), double(clickAt), kRate / 1000.0);
    EXPECT_NEAR(chapters[1].toObject()[QStringLiteral("start_time")].toString().toDouble(),
                double(clickAt) / kRate, 0.001);
}

TEST(StreamEncoder, AnOpusFileLastsAsLongAsItsSound) {
    Folders f;
    test::LinkTool(f.programs, QStringLiteral("opusenc"));
    const QStringList pieces{f.temp.filePath(QStringLiteral("a.wav")),
                             f.temp.filePath(QStringLiteral("b.wav"))};
    WriteWav(pieces[0], Tone(1.2, 300));
    WriteWav(pieces[1], Tone(0.9, 500), true);
    CurrentFolder here(f.temp.path());
    const QString output = QStringLiteral("-my book.opus");
    StreamEncoder encoder(AudioFormat::Opus, f.programs, output, f.scratch, 1.0);
    EXPECT_EQ(Encode(encoder, pieces), QString());
    EXPECT_FALSE(QFile::exists(pieces[0]));
    EXPECT_FALSE(QFile::exists(pieces[1]));
    const QJsonObject probe = Probe(QDir::current().filePath(output));
    // 1.2 s plus 0.9 s of tone gives 2.1 s.
    EXPECT_NEAR(probe[QStringLiteral("format")][QStringLiteral("duration")].toString().toDouble(),
                2.1, 0.01);
}

TEST(StreamEncoder, AFailingEncoderIsToldInWordsAndLeavesNoSound) {
    Folders f;
    // Writes fresh pieces on each call, because every encoder run deletes the ones it was given.
    auto pieces = [&] {
        QStringList paths;
        for (const char* name : {"x.wav", "y.wav"}) {
            paths << f.temp.filePath(QLatin1String(name));
            WriteWav(paths.last(), Tone(3, 200));
        }
        return paths;
    };
    // The fake ffmpeg prints two stderr lines. Only the last one appears in the expected message.
    f.script(QStringLiteral("ffmpeg"),
             "echo 'some chatter' >&2\n"
             "echo 'No space left on device' >&2\nexit 1");
    {
        StreamEncoder full(AudioFormat::M4b, f.programs, f.temp.filePath(QStringLiteral("o.m4b")),
                           f.scratch, 1.0);
        const QStringList wavs = pieces();
        EXPECT_EQ(Encode(full, wavs),
                  QStringLiteral("ffmpeg failed (exit code 1: No space left on device)"));
        // Even when the encoder fails, the pieces are deleted and scratch is left empty.
        EXPECT_FALSE(QFile::exists(wavs[0]) || QFile::exists(wavs[1]));
        EXPECT_TRUE(f.scratchFiles().isEmpty());
    }
    test::LinkTool(f.programs, QStringLiteral("opusenc"));
    {
        StreamEncoder broken(AudioFormat::Opus, f.programs,
                             f.temp.filePath(QStringLiteral("o.opus")), f.scratch, 1.0);
        QStringList wavs = pieces();
        // An unreadable piece is inserted between the two good ones.
        wavs.insert(1, f.temp.filePath(QStringLiteral("not.wav")));
        WriteWav(wavs[1], {});
        // The file is cut to 30 bytes, shorter than a 44-byte header.
        QFile(wavs[1]).resize(30);
        EXPECT_EQ(Encode(broken, wavs), QStringLiteral("the speech's sound in %1 cannot be read "
                                                       "(it holds no sound)")
                                            .arg(wavs[1]));
        // Every piece is gone, including the good one after the broken piece.
        for (const QString& wav : wavs) EXPECT_FALSE(QFile::exists(wav));
    }
    // Reads nothing: ended once it took no sound for 120 s times the scale.
    QFile::remove(f.programs + QStringLiteral("/opusenc"));
    // This opusenc sleeps without ever reading its input.
    f.script(QStringLiteral("opusenc"), "exec sleep 30");
    {
        StreamEncoder stuck(AudioFormat::Opus, f.programs,
                            f.temp.filePath(QStringLiteral("o.opus")), f.scratch, 0.005);
        const QStringList wavs = pieces();
        EXPECT_EQ(Encode(stuck, wavs),
                  QStringLiteral("opusenc took no sound for 1 s and was stopped"));
        // Once stopped, the encoder holds no pieces.
        EXPECT_EQ(stuck.held(), 0);
        EXPECT_FALSE(QFile::exists(wavs[0]) || QFile::exists(wavs[1]));
    }
}

}  // namespace
}  // namespace orv
