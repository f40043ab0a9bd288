// SPDX-License-Identifier: GPL-3.0-or-later
// The steps of a save that stand on their own: a document's planning before
// it is spoken, the end of a piece's speech, and a piece's encoder and its
// file. The session in SaveSession.cpp takes them in turn.

#include <optional>

#include "core/ErrorReport.h"
#include "core/FileUtil.h"
#include "core/Locators.h"
#include "core/Platform.h"
#include "document/Book.h"
#include "document/Chapters.h"
#include "export/ChapterFiles.h"
#include "export/EncoderPool.h"
#include "export/Mp3Encoding.h"
#include "export/SaveChecks.h"
#include "export/SaveDocument.h"
#include "export/SaveSession.h"
#include "export/SavedParts.h"
#include "export/WavRenderJob.h"
#include "speech/Voice.h"
#include "speech/VoiceTexts.h"

namespace orv {

namespace {
// A run's own folders: its WAV pieces in the temporary folder, its
// unfinished MP3 files (hidden) in the output folder.
constexpr char kWavFolderPrefix[] = "orvalen-";
constexpr char kPartFolderPrefix[] = ".orvalen-";
}  // namespace

QString SaveSession::partFolder(const QString& outputFolder, QString* reason) {
    std::unique_ptr<ScratchFolder>& folder = partFolders_[outputFolder];
    if (!folder) {
        RemoveDeadScratchFolders(outputFolder, QLatin1String(kPartFolderPrefix));
        folder = std::make_unique<ScratchFolder>(
            outputFolder, QLatin1String(kPartFolderPrefix) + QStringLiteral("XXXXXX"));
    }
    if (folder->isValid()) return folder->path();
    if (reason) *reason = folder->errorString();
    folder.reset();
    return {};
}

QString SaveSession::wavPath(const Document& d, int piece) const {
    return wavFolder_->filePath(QStringLiteral("piece-%1-%2.wav").arg(d.index + 1).arg(piece));
}

// The voice, the pieces, the tags and the folders, before anything is
// spoken.
void SaveSession::prepare(Document& d) {
    Statements s(QLatin1String(locators::saveAsMp3), handUp_);
    const SaveAudioRequest& request = d.request;
    const Book& book = *d.book;
    QString problem;
    std::optional<VoiceList> engineVoices;

    s.run(106, [&] { d.baseName = SaveAudioBaseName(request.documentPath); });
    if (s.test(108, [&] { return book.text.isEmpty(); }))
        problem = QStringLiteral("the document %1 gave no text").arg(request.documentPath);
    // Hours of speech are not rendered for a folder that cannot take them.
    if (problem.isEmpty()) problem = readyFolder(d, s);
    if (problem.isEmpty()) problem = makeVoice(d, s, engineVoices);
    if (problem.isEmpty()) {
        planPieces(d, s);
        tagPieces(d, engineVoices);
        if (!wavFolder_) problem = makeWavFolder(s);
    }
    if (!problem.isEmpty()) {
        d.problems[0].append(problem);
        d.pieces.clear();
    }
    d.total = book.text.size();
    for (const PlannedFile& piece : d.pieces) d.progress.pieces += piece.length == 0 ? 0 : 1;
    // Saved by chapter, a file is titled by its chapter and the book is the
    // album; saved in pieces, each is the book's title and its part.
    for (int k = 1; k <= d.pieces.size(); ++k) {
        const QString& own = d.pieces[k - 1].title;
        const QString title = !d.byChapter    ? PieceTitle(d.tags.title, k, d.progress.pieces)
                              : own.isEmpty() ? d.tags.title
                                              : own;
        d.pieceTags.append(FileTags{title, k, d.progress.pieces, {}, d.pieces[k - 1].length});
    }
    d.bookText = std::move(d.book->text);
    d.chapters = std::move(d.book->chapters);
    d.book.reset();
    d.stage = Document::Stage::Speaking;
}

// Why the output folder cannot take the files, or "".
QString SaveSession::readyFolder(Document& d, Statements& s) {
    QString problem;
    s.run(110, [&] {
        const QString& folder = d.request.outputFolder;
        // The desktop is where the files go until the user picks another
        // folder, and a new account often has none yet.
        if (KindOf(folder) == FileKind::Missing && IsDesktopFolder(platform_, folder)) {
            QString reason;
            if (!MakeFolders(folder, &reason)) {
                problem = QStringLiteral(
                              "the output folder %1 does not exist and could not be "
                              "made (%2)")
                              .arg(folder, reason);
                return;
            }
            d.notes.append(
                QStringLiteral("the folder %1 did not exist and was made for the MP3 files")
                    .arg(folder));
        }
        problem = OutputFolderProblem(folder);
    });
    return problem;
}

// The save's own voice, set as asked; why the engine cannot speak, or "".
QString SaveSession::makeVoice(Document& d, Statements& s, std::optional<VoiceList>& engineVoices) {
    const SaveAudioRequest& request = d.request;
    // A voice of the save's own: a reading goes on beside it.
    s.run(116, [&] { d.voice = std::make_unique<Voice>(platform_.speech, platform_.audio); });
    // An engine that cannot start (its data missing, say) fails the save
    // here, before anything is spoken.
    if (d.voice) {
        try {
            engineVoices = d.voice->voices();
        } catch (const Failure& failure) {
            return QStringLiteral("the speech engine could not start (%1)")
                .arg(failure.description());
        }
    }
    if (s.test(118, [&] { return request.voiceIndex != -1; })) {
        s.run(120, [&] {
            if (!d.voiceLister) throw Failure(QLatin1String(errors::kObjectNotSet));
            d.voices = d.voiceLister->voices();
            if (!d.voice) throw Failure(QLatin1String(errors::kObjectNotSet));
            d.voice->setVoice(d.voices->at(request.voiceIndex));
        });
    }
    // A voice whose server plays its sound itself would leave the files
    // silent: nothing is saved with it.
    if (d.voice && engineVoices && engineVoices->count() > 0) {
        // No voice set speaks with the list's first.
        const int chosen = d.voice->voice().isEmpty() ? 0 : engineVoices->indexOf(d.voice->voice());
        if (chosen >= 0 && !engineVoices->at(chosen).canSave) {
            return QString::fromUtf8(voiceText::CannotSave)
                .arg(engineVoices->at(chosen).description());
        }
    }
    s.run(122, [&] {
        if (!d.voice) throw Failure(QLatin1String(errors::kObjectNotSet));
        d.voice->setVolume(request.volume);
    });
    s.run(124, [&] {
        if (!d.voice) throw Failure(QLatin1String(errors::kObjectNotSet));
        d.voice->setRate(request.rate);
    });
    return {};
}

// The files the text goes into: its chapters when asked and there are any,
// else pieces of at most kPieceSize characters.
void SaveSession::planPieces(Document& d, Statements& s) {
    const SaveAudioRequest& request = d.request;
    const Book& book = *d.book;
    s.run(126, [&] {
        if (request.chapterFiles) {
            d.pieces = PlanChapterFiles(d.baseName.chopped(1), book.text, book.chapters);
            d.byChapter = !d.pieces.isEmpty();
            if (d.pieces.isEmpty()) {
                d.notes.append(
                    (d.outlineProblem.isEmpty()
                         ? QStringLiteral("the document %1 has no chapters in its outline")
                               .arg(request.documentPath)
                         : QStringLiteral("the outline of %1 could not be read (%2)")
                               .arg(request.documentPath, d.outlineProblem)) +
                    QStringLiteral(", so it was saved in parts of at most %1 characters")
                        .arg(kPieceSize));
            }
        } else if (!d.outlineProblem.isEmpty()) {
            d.notes.append(QStringLiteral("the outline of %1 could not be read (%2), so its "
                                          "MP3 files have no chapter marks")
                               .arg(request.documentPath, d.outlineProblem));
        }
        if (d.pieces.isEmpty()) d.pieces = PieceFiles(d.baseName, book.text);
    });
}

// Players sort and name audiobooks by their tags, not their files.
void SaveSession::tagPieces(Document& d, const std::optional<VoiceList>& engineVoices) {
    d.tags.title = d.book->title;
    d.tags.author = d.book->author;
    d.tags.source = SourceTagValue(d.request.documentPath);
    d.tags.split = SplitTagValue(d.request.chapterFiles);
    if (d.voice && engineVoices) {
        // A voice left unset speaks with the list's first.
        const VoiceList& all = *engineVoices;
        const int chosen = all.indexOf(d.voice->voice());
        if (all.count() > 0) d.tags.voice = all.at(chosen >= 0 ? chosen : 0).description();
    }
}

// The session's folder of WAV pieces; why it cannot be made, or "".
QString SaveSession::makeWavFolder(Statements& s) {
    QString problem;
    s.run(128, [&] {
        // A folder of our own: no other program can slip a file or a
        // link in under a WAV file's name.
        // Pieces that a killed run left are taken away first.
        RemoveDeadScratchFolders(TemporaryFolder(), QLatin1String(kWavFolderPrefix));
        auto folder = std::make_unique<ScratchFolder>(
            TemporaryFolder(), QLatin1String(kWavFolderPrefix) + QStringLiteral("XXXXXX"));
        if (!folder->isValid()) {
            problem = QStringLiteral("no temporary folder could be made in %1 (%2)")
                          .arg(TemporaryFolder(), folder->errorString());
            return;
        }
        wavFolder_ = std::move(folder);
    });
    return problem;
}

// Looks at the piece being spoken; true once it is settled: its WAV file
// whole and waiting for an encoder, or its problem noted.
bool SaveSession::rendered(Document& d) {
    if (!d.renderingEnded) return false;
    Statements s(QLatin1String(locators::saveAsMp3), handUp_);
    const int k = d.renderingPiece;
    const QString result = d.renderingResult;
    if (result.isEmpty()) d.pieceTags[k - 1].marks = TimedMarks(d.renderingMarks, *d.rendering);
    dropRendering(d);
    d.speaking = 0;
    const qint64 characters = d.pieces[k - 1].length;
    // The WAV files of the pieces being encoded may be what filled the
    // temporary folder: once they are gone, the piece gets one more try.
    if (SaysDiskIsFull(result) && !encoders_.empty() && !d.retried) {
        d.retried = true;
        return true;
    }
    d.retried = false;
    if (!s.test(132, [&] { return result.isEmpty(); })) {
        // A piece that was not spoken whole is not encoded.
        if (SaysDiskIsFull(result)) {
            // Nor would the ones after it be: they are named, not tried.
            const int last = d.progress.pieces;
            d.problems[k].append(
                (k < last ? QStringLiteral("parts %1 to %2 could not be spoken into sound "
                                           "files: the temporary folder %3 is full (%4)")
                                .arg(k)
                                .arg(last)
                          : QStringLiteral("part %1 could not be spoken into a sound file: "
                                           "the temporary folder %3 is full (%4)")
                                .arg(k))
                    .arg(TemporaryFolder(), result));
            d.next = d.pieces.size() + 1;
            return true;
        }
        d.problems[k].append(QStringLiteral("part %1 could not be spoken into a sound file (%2)")
                                 .arg(k)
                                 .arg(result));
        d.spoken += characters;
        ++d.next;
        return true;
    }
    d.spoken += characters;
    d.waitingForEncoder = true;
    return true;
}

// Hands the spoken piece to an encoder; false while none is free.
bool SaveSession::encode(Document& d) {
    // At most one WAV file waits beside those being encoded.
    if (encoders_.full()) return false;
    Statements s(QLatin1String(locators::saveAsMp3), handUp_);
    const int k = d.next;
    d.waitingForEncoder = false;
    ++d.next;
    const QString wav = wavPath(d, k);
    // The encoder writes a file of our own beside the MP3 file, which takes
    // the MP3 file's name only once it is whole: a failed or stopped encoder
    // never cuts off or deletes what stood there.
    auto encoded = std::make_unique<EncodedPiece>();
    EncodedPiece& p = *encoded;
    p.document = d.index;
    p.number = k;
    p.characters = d.pieces[k - 1].length;
    p.wavPath = wav;
    p.mp3Path = d.mp3Path;
    QString partProblem;
    const QString parts = partFolder(d.request.outputFolder, &partProblem);
    if (!parts.isEmpty()) p.partPath = CreateUniqueFile(parts, &partProblem);
    if (p.partPath.isEmpty()) {
        d.problems[k].append(QStringLiteral("part %1: %2 could not be written (%3)")
                                 .arg(k)
                                 .arg(d.mp3Path, partProblem));
        DeleteFileQuietly(wav);
        return true;
    }
    s.run(136, [&] { encoders_.start(platform_.programFolder, std::move(encoded), handUp_); });
    if (encoded) {
        // Never handed over: its files go, and the piece is named.
        d.problems[k].append(QStringLiteral("part %1 could not be encoded").arg(k));
        DeleteFileQuietly(encoded->partPath);
        DeleteFileQuietly(wav);
        return true;
    }
    ++d.encoding;
    return true;
}

// The job goes from the loop: it may be what is telling of its end now.
void SaveSession::dropRendering(Document& d) {
    if (!d.rendering) return;
    d.rendering->stop();
    d.rendering.release()->deleteLater();
}

void SaveSession::settle(EncodedPiece& p, const QString& tagProblem) {
    Statements s(QLatin1String(locators::saveAsMp3), handUp_);
    Document& d = *documents_[p.document];
    const ToolRun& run = p.encoder.result();
    s.run(138, [&] {
        const QString name = FileNameOf(p.mp3Path);
        if (run.exitCode == 0 && IsNonEmptyFile(p.partPath)) {
            // Tagged before it takes its name, so the MP3 file appears whole.
            // What lame writes is always MPEG audio; a stand-in encoder's
            // file is left as it is.
            if (!tagProblem.isEmpty()) {
                d.problems[p.number].append(QStringLiteral("part %1: %2 has no tags (%3)")
                                                .arg(p.number)
                                                .arg(name, tagProblem));
            }
            try {
                RenameFile(p.partPath, p.mp3Path);
                d.written.insert(p.number, p.mp3Path);
                written_.insert(p.mp3Path, outcomes_[d.index].document);
                d.encoded += p.characters;
            } catch (const Failure& failure) {
                d.problems[p.number].append(QStringLiteral("part %1: %2 could not be replaced (%3)")
                                                .arg(p.number)
                                                .arg(p.mp3Path, failure.description()));
            }
        } else if (run.exitCode == 0) {
            d.problems[p.number].append(
                QStringLiteral("the MP3 encoder wrote nothing for %1").arg(name));
        } else {
            d.problems[p.number].append(QStringLiteral("part %1: ").arg(p.number) +
                                        EncoderProblem(name, d.outputFolder, run, p.limitMs));
        }
    });
    // Our own file, by its exact name; gone already when it became the MP3.
    DeleteFileQuietly(p.partPath);
    s.run(140, [&] { DeleteFileQuietly(p.wavPath); });
    --d.encoding;
}

}  // namespace orv
