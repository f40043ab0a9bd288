// SPDX-License-Identifier: GPL-3.0-or-later
// A book's sound piped into one encoder, piece after piece.

#include "export/StreamEncoder.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QTimer>
#include <QtEndian>
#include <algorithm>
#include <limits>

#include "core/FileUtil.h"
#include "core/ToolJob.h"
#include "export/Mp3Encoding.h"
#include "speech/SpeechEngine.h"

namespace orv {

namespace {

// At most this much of a piece is held at once, whatever its length.
constexpr qint64 kChunkBytes = 256 * 1024;
// The encoders' nice value, as the MP3 encoders have.
constexpr int kEncoderNice = 5;
// These are seconds before timeScale. The encoder may go this long without taking offered sound,
// or take this long to end once its input is closed; the idle timer then fails the stream.
constexpr int kIdleSeconds = 120;
// The chapter pass copies the sound: a minute, and a second per 100 MB.
constexpr int kChapterPassSeconds = 60;
// At 100 MiB per second, a 250 MiB sound gets 60 + 2 = 62 s, because the division drops the rest.
constexpr qint64 kChapterPassBytesPerSecond = 100 * 1024 * 1024;
constexpr qint64 kBytesPerSample = 2;

// Converts seconds times timeScale to ms. A negative scale counts as 0, and the result is capped
// at INT_MAX so the timers never get an overflowed value; 120 s at scale 1.5 gives 180000.
int ScaledMs(qint64 seconds, double timeScale) {
    const double ms = double(seconds) * 1000 * std::max(timeScale, 0.0);
    return int(std::min<double>(ms, std::numeric_limits<int>::max()));
}

// ffmpeg reads "name:" as a protocol; "file:" takes any name as a file,
// one that starts with a dash too.
QString FfmpegFile(const QString& path) {
    return QStringLiteral("file:") + path;
}

// Where the samples of a WAV file are: the data chunk found by walking the
// RIFF chunks, its size cut to the file (a writer that never finished
// leaves a placeholder) and to whole samples.
struct WavData {
    qint64 offset = 0;
    qint64 bytes = 0;
    QString problem;
};

// Walks the chunks from byte 12. Each chunk has an 8-byte header of id and little-endian length,
// and a fmt chunk must come before data, or else the file counts as holding no sound.
WavData FindWavData(QFile& file) {
    WavData found;
    const qint64 size = file.size();
    QByteArray head = file.read(12);
    if (head.size() != 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE") {
        found.problem = QCoreApplication::translate("Orvalen", "it is not a WAV file");
        return found;
    }
    bool format = false;
    qint64 at = 12;
    while (at + 8 <= size) {
        if (!file.seek(at)) break;
        const QByteArray chunk = file.read(8);
        if (chunk.size() != 8) break;
        const qint64 length = qFromLittleEndian<quint32>(chunk.constData() + 4);
        const QByteArray id = chunk.left(4);
        at += 8;
        if (id == "fmt ") {
            const QByteArray fields = file.read(16);
            if (fields.size() != 16) break;
            const int channels = qFromLittleEndian<quint16>(fields.constData() + 2);
            const qint64 rate = qFromLittleEndian<quint32>(fields.constData() + 4);
            const int bits = qFromLittleEndian<quint16>(fields.constData() + 14);
            if (channels != 1 || bits != 16 || rate != SpeechEngine::kSampleRate) {
                found.problem =
                    QCoreApplication::translate("Orvalen", "its sound is not 16-bit mono at %1 Hz")
                        .arg(SpeechEngine::kSampleRate);
                return found;
            }
            format = true;
        } else if (id == "data") {
            if (!format) break;
            found.offset = at;
            // A writer that never finished can leave a length larger than the file. With 1000
            // bytes after the header and a length of 4000, 1000 is taken, and an odd 1001 drops to
            // 1000.
            found.bytes = std::min(length, size - at);
            found.bytes -= found.bytes % kBytesPerSample;
            return found;
        }
        // RIFF chunks are padded to even lengths, so a chunk of 13 bytes takes 14.
        at += length + (length & 1);
    }
    found.problem = QCoreApplication::translate("Orvalen", "it holds no sound");
    return found;
}

// A value in an ffmetadata file: its special characters escaped.
QString MetadataValue(const QString& text) {
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        // These are the characters ffmetadata gives meaning to. Each gets a backslash before it,
        // so a chapter title is read as it stands.
        if (c == QLatin1Char('=') || c == QLatin1Char(';') || c == QLatin1Char('#') ||
            c == QLatin1Char('\\') || c == QLatin1Char('\n')) {
            escaped += QLatin1Char('\\');
        }
        escaped += c;
    }
    return escaped;
}

}  // namespace

struct StreamEncoder::Private {
    // Idle lasts until start(), Encoding while sound is piped, Closing once the input is closed
    // and the encoder owes its end, Chapters during the M4B second pass, and Done after any end.
    // At Done, the tools' ends and pump() do nothing.
    enum class Stage { Idle, Encoding, Closing, Chapters, Done };

    Private(AudioFormat f, const QString& folder, const QString& output, const QString& scratch,
            double scale)
        : format(f),
          programFolder(folder),
          outputPath(output),
          scratchFolder(scratch),
          timeScale(scale) {}

    AudioFormat format;
    QString programFolder;
    QString outputPath;
    QString scratchFolder;
    double timeScale;

    Stage stage = Stage::Idle;
    ToolJob encoder;
    ToolJob chapters;
    int chapterLimitMs = 0;
    // Runs while the encoder is owed sound it does not take, and once the
    // pipe is closed, until it ends.
    QTimer idle;

    QStringList queue;
    QString piecePath;  // the piece being fed, "" between pieces
    QFile piece;
    // These are the bytes of the current piece's data chunk still to be read.
    qint64 pieceLeft = 0;
    // This is the chunk being written to the pipe; written counts how much of it the encoder has
    // already taken.
    QByteArray buffer;
    qsizetype written = 0;
    // Set once the pipe refuses input. After that, pump() writes nothing more, and the encoder's
    // end or the idle timer decides what happens.
    bool takesNoMore = false;
    // Counts every byte the encoder accepted; samplesFed() and the chapter list's end time are
    // derived from it.
    qint64 bytesFed = 0;

    // Set by finish(). Once the queue is empty the input is closed, and no more pieces are
    // accepted.
    bool finishing = false;
    QVector<ChapterMark> marks;
    // These are used for M4B only: the scratch file of the first pass, and the ffmetadata chapter
    // list of the second.
    QString soundPath;
    QString chaptersPath;

    QString tool() const { return EncoderTool(format); }
};

StreamEncoder::StreamEncoder(AudioFormat format, const QString& programFolder,
                             const QString& outputPath, const QString& scratchFolder,
                             double timeScale, QObject* parent)
    : QObject(parent),
      d_(new Private(format, programFolder, outputPath, scratchFolder, timeScale)) {
    // One timer serves both limits. Being single-shot and restarted after every write, it fires
    // only after a full quiet period.
    d_->idle.setSingleShot(true);
    connect(&d_->idle, &QTimer::timeout, this, [this] {
        const int seconds = LimitSeconds(ScaledMs(kIdleSeconds, d_->timeScale));
        fail(d_->stage == Private::Stage::Closing
                 ? QCoreApplication::translate(
                       "Orvalen", "%1 did not end within %2 s of the last sound and was stopped")
                       .arg(d_->tool())
                       .arg(seconds)
                 : QCoreApplication::translate("Orvalen",
                                               "%1 took no sound for %2 s and was stopped")
                       .arg(d_->tool())
                       .arg(seconds));
    });
    connect(&d_->encoder, &ToolJob::inputReady, this, &StreamEncoder::pump);
    connect(&d_->encoder, &ToolJob::finished, this, &StreamEncoder::encoderEnded);
    connect(&d_->chapters, &ToolJob::finished, this, &StreamEncoder::chaptersEnded);
}

StreamEncoder::~StreamEncoder() {
    endAll();
    delete d_;
}

void StreamEncoder::start() {
    if (d_->stage != Private::Stage::Idle) return;
    d_->stage = Private::Stage::Encoding;
    // Failures found here are told from the event loop, so finished() never arrives inside start()
    // itself; the stage check drops one that endAll() has already overtaken.
    auto failLater = [this](const QString& problem) {
        QTimer::singleShot(0, this, [this, problem] {
            if (d_->stage == Private::Stage::Encoding) fail(problem);
        });
    };
    QString problem = ToolProblem(d_->programFolder, d_->tool(), EncoderRole(d_->format));
    if (!problem.isEmpty()) return failLater(problem);

    QStringList arguments{d_->programFolder + QLatin1Char('/') + d_->tool()};
    // M4B is encoded in two passes. Raw samples go to AAC in an MP4 scratch file, and
    // startChapters() later copies that sound into outputPath with the chapters added.
    if (d_->format == AudioFormat::M4b) {
        QString reason;
        d_->soundPath = CreateUniqueFile(d_->scratchFolder, &reason);
        if (d_->soundPath.isEmpty()) {
            return failLater(
                QCoreApplication::translate("Orvalen", "the sound cannot be kept in %1 (%2)")
                    .arg(d_->scratchFolder, reason));
        }
        // The fast coder encodes several times quicker than the default
        // one: a long book is in without keeping the machine busy for long.
        arguments << QStringLiteral("-hide_banner") << QStringLiteral("-nostats")
                  << QStringLiteral("-loglevel") << QStringLiteral("error") << QStringLiteral("-f")
                  << QStringLiteral("s16le") << QStringLiteral("-ar")
                  << QString::number(SpeechEngine::kSampleRate) << QStringLiteral("-ac")
                  << QStringLiteral("1") << QStringLiteral("-i") << QStringLiteral("pipe:0")
                  << QStringLiteral("-c:a") << QStringLiteral("aac") << QStringLiteral("-aac_coder")
                  << QStringLiteral("fast") << QStringLiteral("-b:a") << QStringLiteral("64k")
                  << QStringLiteral("-f") << QStringLiteral("mp4") << QStringLiteral("-y")
                  << FfmpegFile(d_->soundPath);
    } else {
        // Otherwise the tool reads raw 16-bit mono samples from standard input, named by the lone
        // dash, and writes outputPath itself, with no second pass.
        arguments << QStringLiteral("--quiet") << QStringLiteral("--raw")
                  << QStringLiteral("--raw-bits") << QStringLiteral("16")
                  << QStringLiteral("--raw-rate") << QString::number(SpeechEngine::kSampleRate)
                  << QStringLiteral("--raw-chan") << QStringLiteral("1")
                  << QStringLiteral("--bitrate") << QStringLiteral("32") << QStringLiteral("-")
                  << NotAnOption(d_->outputPath);
    }
    // One that does not start finishes from the loop, as encoderEnded().
    d_->encoder.start(arguments, true, false, -1, true);
    d_->encoder.lowerPriority(kEncoderNice);
    // Feeds whatever is already queued; later pieces come in through append() and inputReady.
    pump();
}

void StreamEncoder::append(const QString& wavPath) {
    if (d_->stage == Private::Stage::Done || d_->finishing) {
        // Its sound has nowhere to go, and the file was handed over.
        DeleteFileQuietly(wavPath);
        return;
    }
    d_->queue << wavPath;
    pump();
}

int StreamEncoder::held() const {
    // Counts the pieces not yet fully fed: those queued plus the one being read. SaveSession adds
    // this up against its encoder count.
    return int(d_->queue.size()) + (d_->piecePath.isEmpty() ? 0 : 1);
}

qint64 StreamEncoder::samplesFed() const {
    // Each sample is two bytes, so 44100 bytes fed are 22050 samples.
    return d_->bytesFed / kBytesPerSample;
}

void StreamEncoder::finish(const QVector<ChapterMark>& marks) {
    // A second call, or a call after an end, keeps the first marks. The marks are only used for
    // M4B.
    if (d_->finishing || d_->stage == Private::Stage::Done) return;
    d_->finishing = true;
    d_->marks = marks;
    pump();
}

void StreamEncoder::stop() {
    endAll();
}

bool StreamEncoder::running() const {
    return d_->stage != Private::Stage::Idle && d_->stage != Private::Stage::Done;
}

bool StreamEncoder::openNextPiece() {
    // piecePath is set before the open, so a piece that cannot be read is still deleted by fail(),
    // through endAll().
    d_->piecePath = d_->queue.takeFirst();
    QString reason;
    if (OpenFile(d_->piece, d_->piecePath, QIODevice::ReadOnly, &reason)) {
        const WavData data = FindWavData(d_->piece);
        reason = data.problem;
        if (reason.isEmpty() && d_->piece.seek(data.offset)) {
            d_->pieceLeft = data.bytes;
            return true;
        }
        if (reason.isEmpty()) reason = d_->piece.errorString();
    }
    fail(QCoreApplication::translate("Orvalen", "the speech's sound in %1 cannot be read (%2)")
             .arg(d_->piecePath, reason));
    return false;
}

void StreamEncoder::pump() {
    Private& d = *d_;
    if (d.stage != Private::Stage::Encoding || d.takesNoMore || !d.encoder.running()) return;
    // Listeners to pieceTaken() may destroy this encoder, so alive is checked before it is touched
    // again.
    const QPointer<StreamEncoder> alive(this);
    bool fed = false;
    for (;;) {
        // A new chunk is read only when the last one is wholly in the pipe, so a partial write
        // resumes where it stopped.
        if (d.written == d.buffer.size()) {
            d.buffer.clear();
            d.written = 0;
            if (!d.piecePath.isEmpty() && d.pieceLeft > 0) {
                // A 600 KiB piece is read as 256, 256 and 88 KiB, so no more than kChunkBytes is
                // ever in memory.
                const qint64 want = std::min(d.pieceLeft, kChunkBytes);
                d.buffer.resize(qsizetype(want));
                if (d.piece.read(d.buffer.data(), want) != want) {
                    fail(QCoreApplication::translate("Orvalen",
                                                     "the speech's sound in %1 cannot be read (%2)")
                             .arg(d.piecePath, d.piece.errorString()));
                    return;
                }
                d.pieceLeft -= want;
            } else if (!d.piecePath.isEmpty()) {
                d.piece.close();
                DeleteFileQuietly(d.piecePath);
                d.piecePath.clear();
                emit pieceTaken();
                if (!alive || d.stage != Private::Stage::Encoding) return;
                continue;
            } else if (!d.queue.isEmpty()) {
                if (!openNextPiece()) return;
                continue;
            } else {
                // Nothing is owed to the encoder now, so its silence is not counted against it.
                d.idle.stop();
                if (d.finishing) {
                    // The encoder reads the end of its input and ends.
                    d.stage = Private::Stage::Closing;
                    // Closing stdin lets the encoder flush and exit. Its end then reaches
                    // encoderEnded(), while the timer bounds how long that may take.
                    d.encoder.closeInput();
                    d.idle.start(ScaledMs(kIdleSeconds, d.timeScale));
                }
                break;
            }
        }
        const qsizetype n =
            d.encoder.writeInput(d.buffer.constData() + d.written, d.buffer.size() - d.written);
        if (n < 0) {
            // It closed its input: its end says why. One that keeps running
            // without reading is ended in time.
            d.takesNoMore = true;
            if (!d.idle.isActive()) d.idle.start(ScaledMs(kIdleSeconds, d.timeScale));
            break;
        }
        // The pipe is full. pump() runs again on inputReady, and the timer fails the stream if
        // that does not come in time.
        if (n == 0) {
            if (!d.idle.isActive()) d.idle.start(ScaledMs(kIdleSeconds, d.timeScale));
            break;
        }
        d.written += n;
        d.bytesFed += n;
        fed = true;
        // Each accepted write restarts the full idle period.
        d.idle.start(ScaledMs(kIdleSeconds, d.timeScale));
    }
    // progressed() is emitted at most once per call, however many chunks went in.
    if (fed) emit progressed();
}

void StreamEncoder::encoderEnded(const ToolRun& run) {
    Private& d = *d_;
    // Ends that come after Done, including those that endAll() causes itself, are ignored.
    if (d.stage != Private::Stage::Encoding && d.stage != Private::Stage::Closing) return;
    d.idle.stop();
    QString problem = ToolRunProblem(d.tool(), run, 0);
    // An exit without error before finish() closed the input still means sound was lost, so it
    // counts as a failure too.
    if (problem.isEmpty() && d.stage != Private::Stage::Closing) {
        problem = QCoreApplication::translate("Orvalen", "%1 ended before it took all the sound")
                      .arg(d.tool());
    }
    if (!problem.isEmpty()) return fail(problem);
    // Single-pass formats are complete at outputPath once the tool ends cleanly.
    if (d.format != AudioFormat::M4b) {
        d.stage = Private::Stage::Done;
        emit finished(QString());
        return;
    }
    // ffmpeg makes a file without sound of no sound, which the chapter pass
    // would fail on in words of its own.
    if (d.bytesFed == 0)
        return fail(QCoreApplication::translate("Orvalen", "there was no sound to save"));
    // The marks are written only now, when samplesFed() gives the sound's full length.
    startChapters();
}

void StreamEncoder::startChapters() {
    Private& d = *d_;
    d.stage = Private::Stage::Chapters;
    QString reason;
    d.chaptersPath = CreateUniqueFile(d.scratchFolder, &reason);
    QFile list;
    if (!d.chaptersPath.isEmpty() &&
        OpenFile(list, d.chaptersPath, QIODevice::WriteOnly, &reason)) {
        // Times in ms of the sound as fed, which the encoder's edit list
        // keeps: each chapter runs to the next one's start, the last to the
        // end of the sound.
        const qint64 endMs = samplesFed() * 1000 / SpeechEngine::kSampleRate;
        QString text = QStringLiteral(";FFMETADATA1\n");
        for (int i = 0; i < d.marks.size(); ++i) {
            const qint64 start = std::clamp<qint64>(d.marks[i].startMs, 0, endMs);
            const qint64 end = i + 1 < d.marks.size()
                                   ? std::clamp<qint64>(d.marks[i + 1].startMs, start, endMs)
                                   : endMs;
            text += QStringLiteral("[CHAPTER]\nTIMEBASE=1/1000\nSTART=%1\nEND=%2\ntitle=%3\n")
                        .arg(start)
                        .arg(end)
                        .arg(MetadataValue(d.marks[i].title));
        }
        const QByteArray bytes = text.toUtf8();
        // A short write or a failed flush sets reason, which makes the code below fail instead of
        // starting the pass.
        if (list.write(bytes) != bytes.size() || !list.flush()) reason = list.errorString();
        list.close();
    }
    if (!reason.isEmpty()) {
        return fail(
            QCoreApplication::translate("Orvalen", "the chapter list cannot be written in %1 (%2)")
                .arg(d.scratchFolder, reason));
    }
    d.chapterLimitMs = ScaledMs(
        kChapterPassSeconds + FileSize(d.soundPath) / kChapterPassBytesPerSecond, d.timeScale);
    const QStringList arguments{
        d.programFolder + QLatin1Char('/') + d.tool(), QStringLiteral("-hide_banner"),
        QStringLiteral("-nostats"), QStringLiteral("-nostdin"), QStringLiteral("-loglevel"),
        QStringLiteral("error"), QStringLiteral("-i"), FfmpegFile(d.soundPath),
        QStringLiteral("-f"), QStringLiteral("ffmetadata"), QStringLiteral("-i"),
        FfmpegFile(d.chaptersPath), QStringLiteral("-map"), QStringLiteral("0:a"),
        // The file's own tags come later; the
        // chapters keep their titles.
        QStringLiteral("-map_metadata:g"), QStringLiteral("-1"), QStringLiteral("-map_chapters"),
        QStringLiteral("1"), QStringLiteral("-c"), QStringLiteral("copy"), QStringLiteral("-f"),
        QStringLiteral("ipod"), QStringLiteral("-y"), FfmpegFile(d.outputPath)};
    // With -c copy the AAC sound is not encoded again. Only its container, written by the ipod
    // muxer, and the chapters are new.
    d.chapters.start(arguments, true, false, d.chapterLimitMs);
    d.chapters.lowerPriority(kEncoderNice);
}

void StreamEncoder::chaptersEnded(const ToolRun& run) {
    Private& d = *d_;
    if (d.stage != Private::Stage::Chapters) return;
    const QString problem = ToolRunProblem(d.tool(), run, d.chapterLimitMs);
    if (!problem.isEmpty()) return fail(problem);
    // endAll() here deletes the scratch sound and the chapter list; outputPath is not among its
    // files, so it stays.
    endAll();
    emit finished(QString());
}

void StreamEncoder::fail(const QString& problem) {
    // Only the first problem is told; after Done, every later failure is silent.
    if (d_->stage == Private::Stage::Done) return;
    endAll();
    emit finished(problem);
}

void StreamEncoder::endAll() {
    Private& d = *d_;
    // Set first: the tools' ends, told at once, are then not ours to act on.
    d.stage = Private::Stage::Done;
    d.idle.stop();
    d.encoder.stop();
    d.chapters.stop();
    d.piece.close();
    d.buffer = QByteArray();
    d.written = 0;
    // Every WAV file handed in and not yet fed, whether current or queued, is deleted, as append()
    // does for pieces that come too late.
    if (!d.piecePath.isEmpty()) DeleteFileQuietly(d.piecePath);
    d.piecePath.clear();
    for (const QString& path : std::as_const(d.queue)) DeleteFileQuietly(path);
    d.queue.clear();
    // The M4B scratch files are deleted too; for other formats both paths are empty.
    for (QString* path : {&d.soundPath, &d.chaptersPath}) {
        if (!path->isEmpty()) DeleteFileQuietly(*path);
        path->clear();
    }
}

}  // namespace orv
