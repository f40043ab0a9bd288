// SPDX-License-Identifier: GPL-3.0-or-later
// The M4B and Opus files of a save: each file's pieces, spoken into WAV
// files as MP3 pieces are, go one after the other into one encoder fed by a
// pipe (StreamEncoder), which takes each piece's sound as it comes and
// removes its WAV file. A book of any length needs no WAV file of more than
// one piece, and no file stands under its name before it is whole.

#include <QDir>
#include <algorithm>
#include <utility>

#include "core/ErrorReport.h"
#include "core/FileUtil.h"
#include "core/Locators.h"
#include "core/Platform.h"
#include "export/ChapterFiles.h"
#include "export/SaveChecks.h"
#include "export/SaveDocument.h"
#include "export/SaveSession.h"
#include "export/StreamEncoder.h"

#include <QCoreApplication>
namespace orv {

int SaveSession::encoderLoad() const {
    int load = encoders_.running();
    for (const auto& stream : streams_) load += stream->encoder ? stream->encoder->held() : 0;
    return load;
}

int SaveSession::firstPieceOf(const Document& d, int file) const {
    const int at = int(d.fileOf.indexOf(file));
    return at < 0 ? 0 : at + 1;
}

int SaveSession::lastPieceOf(const Document& d, int file) const {
    const int at = int(d.fileOf.lastIndexOf(file));
    return at < 0 ? 0 : at + 1;
}

SaveSession::Stream* SaveSession::streamOf(int document, int file) {
    for (const auto& stream : streams_) {
        if (stream->document == document && stream->file == file) return stream.get();
    }
    return nullptr;
}

bool SaveSession::ready(const Document& d, const Rendering& r) {
    if (!HoldsWholeBook(d.request.format)) return true;
    const Stream* stream = streamOf(d.index, r.file);
    return stream ? stream->nextPiece == r.piece : r.piece == firstPieceOf(d, r.file);
}

bool SaveSession::feed(Document& d, Rendering& r) {
    if (!ready(d, r) || encoderLoad() >= encoders_.size()) return false;
    Stream* stream = streamOf(d.index, r.file);
    if (!stream) stream = startStream(d, r);
    if (!stream) {
        // Its file could not be begun: the problem is noted, its pieces go.
        DeleteFileQuietly(wavPath(d, r.piece));
        return true;
    }
    const int k = r.piece;
    stream->marks += TimedMarks(r.marks, r.textStarts, r.samples, stream->samples);
    stream->samples += r.samples;
    stream->characters += d.pieces[k - 1].length;
    stream->lengths.append(d.pieces[k - 1].length);
    stream->encoder->append(wavPath(d, k));
    stream->nextPiece = k + 1;
    if (k == lastPieceOf(d, r.file)) {
        EndMarks(stream->marks, stream->samples);
        // An M4B's chapter list starts with its sound: what comes before the
        // first chapter is heard under the file's own title.
        if (d.request.format == AudioFormat::M4b && !stream->marks.isEmpty() &&
            stream->marks.first().startMs > 0) {
            stream->marks.prepend({d.fileTags[r.file].title, 0, stream->marks.first().startMs});
        }
        d.fileTags[r.file].marks = stream->marks;
        stream->finished = true;
        stream->encoder->finish(stream->marks);
    }
    return true;
}

SaveSession::Stream* SaveSession::startStream(Document& d, Rendering& r) {
    Statements s(QLatin1String(locators::saveAsMp3), handUp_);
    const int number = r.file + 1;
    auto owned = std::make_unique<Stream>();
    Stream& stream = *owned;
    stream.document = d.index;
    stream.file = r.file;
    stream.nextPiece = r.piece;
    stream.lastPiece = lastPieceOf(d, r.file);
    stream.path = r.mp3Path;
    // The encoder writes a file of our own beside the final one, which takes
    // its name only once it is whole and tagged.
    QString problem;
    const QString parts = partFolder(d.request.outputFolder, &problem);
    if (!parts.isEmpty()) stream.partPath = CreateUniqueFile(parts, &problem);
    if (!stream.partPath.isEmpty()) {
        stream.scratch =
            wavFolder_->filePath(QStringLiteral("file-%1-%2").arg(d.index + 1).arg(number));
        if (!QDir().mkpath(stream.scratch))
            problem = QCoreApplication::translate("Orvalen", "no folder could be made in %1")
                          .arg(wavFolder_->path());
    }
    if (!problem.isEmpty()) {
        d.problems[number].append(
            QCoreApplication::translate("Orvalen", "%1 could not be written (%2)")
                .arg(stream.path, problem));
        DeleteFileQuietly(stream.partPath);
        d.lostFiles.insert(r.file);
        return nullptr;
    }
    s.run(136, [&] {
        stream.encoder = std::make_unique<StreamEncoder>(d.request.format, platform_.programFolder,
                                                         stream.partPath, stream.scratch,
                                                         platform_.toolTimeScale);
    });
    if (!stream.encoder) {
        d.problems[number].append(
            QCoreApplication::translate("Orvalen", "%1 could not be encoded").arg(stream.path));
        DeleteFileQuietly(stream.partPath);
        d.lostFiles.insert(r.file);
        return nullptr;
    }
    Stream* kept = &stream;
    // From the loop: what they tell may come from inside append().
    connect(
        stream.encoder.get(), &StreamEncoder::pieceTaken, this,
        [this, kept] {
            if (!kept->lengths.isEmpty()) kept->taken += kept->lengths.takeFirst();
            advance();
        },
        Qt::QueuedConnection);
    connect(
        stream.encoder.get(), &StreamEncoder::finished, this,
        [this, kept](const QString& why) { streamEnded(kept, why); }, Qt::QueuedConnection);
    stream.encoder->start();
    ++d.encoding;
    streams_.push_back(std::move(owned));
    return kept;
}

// Told from the loop by its encoder: the file is tagged and takes its name,
// or its problem is noted.
void SaveSession::streamEnded(Stream* stream, const QString& problem) {
    const std::unique_ptr<Stream> ended = takeStream(stream);
    if (!ended) return;
    Document& d = *documents_[ended->document];
    // Nothing more goes into it, whatever became of it.
    d.lostFiles.insert(ended->file);
    auto piece = std::make_unique<EncodedPiece>();
    piece->document = ended->document;
    piece->number = ended->file + 1;
    piece->characters = d.files[ended->file].length;
    piece->partPath = ended->partPath;
    piece->mp3Path = ended->path;
    QDir(ended->scratch).removeRecursively();
    const QString name = FileNameOf(ended->path);
    if (!problem.isEmpty()) {
        settle(*piece,
               QCoreApplication::translate("Orvalen", "%1 could not be encoded (%2)")
                   .arg(name, problem),
               {});
    } else if (!IsNonEmptyFile(piece->partPath)) {
        settle(*piece,
               QCoreApplication::translate("Orvalen", "%1 %2 wrote nothing for %3")
                   .arg(QCoreApplication::translate(
                            "Orvalen", EncoderRole(d.request.format).toUtf8().constData()),
                        EncoderTool(d.request.format), name),
               {});
    } else {
        tag(std::move(piece), d.request.format);
    }
    advance();
}

void SaveSession::loseFile(Document& d, int file) {
    d.lostFiles.insert(file);
    if (Stream* stream = streamOf(d.index, file)) {
        dropStream(stream);
        --d.encoding;
    }
}

std::unique_ptr<SaveSession::Stream> SaveSession::takeStream(Stream* stream) {
    const auto it = std::find_if(streams_.begin(), streams_.end(),
                                 [&](const auto& s) { return s.get() == stream; });
    if (it == streams_.end()) return nullptr;
    std::unique_ptr<Stream> taken = std::move(*it);
    streams_.erase(it);
    disconnect(taken->encoder.get(), nullptr, this, nullptr);
    // It may be what is telling now: it goes from the loop.
    taken->encoder.release()->deleteLater();
    return taken;
}

void SaveSession::dropStream(Stream* stream) {
    stream->encoder->stop();
    const std::unique_ptr<Stream> gone = takeStream(stream);
    // Our own files, by their exact names.
    DeleteFileQuietly(gone->partPath);
    QDir(gone->scratch).removeRecursively();
}

}  // namespace orv
