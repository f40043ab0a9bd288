// SPDX-License-Identifier: GPL-3.0-or-later
// The steps of a save that stand on their own: a document's planning before
// it is spoken, the end of a piece's speech, and a piece's encoder and its
// file. The session in SaveSession.cpp takes them in turn.

#include <QVector>
#include <algorithm>
#include <optional>
#include <utility>

#include "core/ErrorReport.h"
#include "core/FileUtil.h"
#include "core/Locators.h"
#include "core/Platform.h"
#include "document/Book.h"
#include "document/Chapters.h"
#include "export/ChapterFiles.h"

#include <QCoreApplication>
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
        problem = QCoreApplication::translate("Orvalen", "the document %1 gave no text")
                      .arg(request.documentPath);
    // Hours of speech are not rendered for a folder that cannot take them.
    if (problem.isEmpty()) problem = readyFolder(d, s);
    if (problem.isEmpty()) problem = makeVoice(d, s, engineVoices);
    // As many pieces are spoken at once as the engine synthesizes with the
    // voice at once, up to one for each encoder that will take them.
    if (problem.isEmpty() && d.voice && platform_.speech) {
        s.run(125, [&] {
            // A voice left unset speaks with the list's first.
            QString chosen = d.voice->voice();
            if (chosen.isEmpty() && engineVoices && engineVoices->count() > 0)
                chosen = engineVoices->at(0).identifier;
            d.renders =
                std::clamp(platform_.speech->parallelSyntheses(chosen), 1, encoders_.size());
        });
    }
    if (problem.isEmpty()) {
        planPieces(d, s);
        tagPieces(d, engineVoices);
        if (!wavFolder_) problem = makeWavFolder(s);
    }
    if (!problem.isEmpty()) {
        d.problems[0].append(problem);
        d.pieces.clear();
        d.files.clear();
        d.fileOf.clear();
    }
    d.total = book.text.size();
    for (const PlannedFile& piece : d.pieces) d.progress.pieces += piece.length == 0 ? 0 : 1;
    int files = 0;
    for (const PlannedFile& file : d.files) files += file.length == 0 ? 0 : 1;
    // Saved by chapter, a file is titled by its chapter and the book is the
    // album; saved in pieces, each is the book's title and its part.
    for (int k = 1; k <= d.files.size(); ++k) {
        const QString& own = d.files[k - 1].title;
        const QString title = !d.byChapter    ? PieceTitle(d.tags.title, k, files)
                              : own.isEmpty() ? d.tags.title
                                              : own;
        d.fileTags.append(FileTags{title, k, files, {}, d.files[k - 1].length});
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
                problem = QCoreApplication::translate(
                              "Orvalen",
                              "the output folder %1 does not exist and could not be "
                              "made (%2)")
                              .arg(folder, reason);
                return;
            }
            d.notes.append(
                QCoreApplication::translate(
                    "Orvalen", "the folder %1 did not exist and was made for the MP3 files")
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
    if (d.voice) d.voice->setPronunciations(request.pronunciations);
    // An engine that cannot start (its data missing, say) fails the save
    // here, before anything is spoken.
    if (d.voice) {
        try {
            engineVoices = d.voice->voices();
        } catch (const Failure& failure) {
            return QCoreApplication::translate("Orvalen", "the speech engine could not start (%1)")
                .arg(failure.description());
        }
    }
    if (s.test(118, [&] { return request.voiceIndex != -1; })) {
        s.run(120, [&] {
            if (!d.voiceLister) throw Failure(errors::ErrorText(errors::kObjectNotSet));
            d.voices = d.voiceLister->voices();
            if (!d.voice) throw Failure(errors::ErrorText(errors::kObjectNotSet));
            d.voice->setVoice(d.voices->at(request.voiceIndex));
        });
    }
    // A voice whose server plays its sound itself would leave the files
    // silent: nothing is saved with it.
    if (d.voice && engineVoices && engineVoices->count() > 0) {
        // No voice set speaks with the list's first.
        const int chosen = d.voice->voice().isEmpty() ? 0 : engineVoices->indexOf(d.voice->voice());
        if (chosen >= 0 && !engineVoices->at(chosen).canSave) {
            return QCoreApplication::translate("Orvalen", voiceText::CannotSave)
                .arg(engineVoices->at(chosen).description());
        }
    }
    s.run(122, [&] {
        if (!d.voice) throw Failure(errors::ErrorText(errors::kObjectNotSet));
        d.voice->setVolume(request.volume);
    });
    s.run(124, [&] {
        if (!d.voice) throw Failure(errors::ErrorText(errors::kObjectNotSet));
        d.voice->setRate(request.rate);
    });
    return {};
}

// The files the text goes into: its chapters when asked and there are any,
// else pieces of at most kPieceSize characters.
void SaveSession::planPieces(Document& d, Statements& s) {
    const SaveAudioRequest& request = d.request;
    const Book& book = *d.book;
    // M4B and Opus files hold a chapter, or the book, whole.
    const bool whole = HoldsWholeBook(request.format);
    const QString extension = FormatExtension(request.format);
    s.run(126, [&] {
        if (request.chapterFiles) {
            d.files = PlanChapterFiles(d.baseName.chopped(1), book.text, book.chapters,
                                       whole ? book.text.size() + 1 : kPieceSize, extension);
            d.byChapter = !d.files.isEmpty();
            const QString instead =
                whole ? QCoreApplication::translate("Orvalen", ", so it was saved as one file")
                      : QCoreApplication::translate(
                            "Orvalen", ", so it was saved in parts of at most %1 characters")
                            .arg(kPieceSize);
            if (d.files.isEmpty()) {
                d.notes.append(
                    (d.outlineProblem.isEmpty()
                         ? QCoreApplication::translate(
                               "Orvalen", "the document %1 has no chapters in its outline")
                               .arg(request.documentPath)
                         : QCoreApplication::translate("Orvalen",
                                                       "the outline of %1 could not be read (%2)")
                               .arg(request.documentPath, d.outlineProblem)) +
                    instead);
            }
        } else if (!d.outlineProblem.isEmpty()) {
            d.notes.append(
                QCoreApplication::translate("Orvalen",
                                            "the outline of %1 could not be read (%2), so its "
                                            "%3 files have no chapter marks")
                    .arg(request.documentPath, d.outlineProblem,
                         whole ? TranslatedFormatCaption(request.format) : QStringLiteral("MP3")));
        }
        if (d.files.isEmpty()) {
            if (whole) {
                d.files = {PlannedFile{PieceFileName(d.baseName, 1, extension), 0, book.text.size(),
                                       QString()}};
            } else {
                d.files = PieceFiles(d.baseName, book.text);
            }
        }
        if (!whole) {
            d.pieces = d.files;
            for (int k = 0; k < d.pieces.size(); ++k) d.fileOf.append(k);
            return;
        }
        // Each file is spoken in pieces of at most kPieceSize characters, as
        // MP3 files are; their sound goes into the file one after the other.
        for (int f = 0; f < d.files.size(); ++f) {
            const PlannedFile& file = d.files[f];
            qsizetype at = file.start;
            for (const QString& text :
                 SplitText(book.text.mid(file.start, file.length), kPieceSize)) {
                if (!text.isEmpty()) {
                    d.pieces.append(PlannedFile{file.name, at, text.size(), file.title});
                    d.fileOf.append(f);
                }
                at += text.size();
            }
        }
    });
}

// Players sort and name audiobooks by their tags, not their files.
void SaveSession::tagPieces(Document& d, const std::optional<VoiceList>& engineVoices) {
    d.tags.title = d.book->title;
    d.tags.author = d.book->author;
    d.tags.source = SourceTagValue(d.request.documentPath);
    d.tags.split = SplitTagValue(d.request.chapterFiles);
    // A picture given by hand, else the document's own.
    const QString withoutCover =
        QCoreApplication::translate("Orvalen", ", so the files were saved without a cover");
    if (!d.request.coverPath.isEmpty()) {
        QString problem;
        if (const auto cover = ReadCoverFile(d.request.coverPath, &problem)) {
            d.tags.cover = *cover;
        } else {
            d.notes.append(
                QCoreApplication::translate("Orvalen", "the cover %1 could not be used (%2)")
                    .arg(d.request.coverPath, problem) +
                withoutCover);
        }
    } else if (!d.book->cover.isEmpty()) {
        d.tags.cover = d.book->cover;
    } else if (!d.book->coverProblem.isEmpty()) {
        d.notes.append(
            QCoreApplication::translate("Orvalen", "the cover of %1 could not be used (%2)")
                .arg(d.request.documentPath, d.book->coverProblem) +
            withoutCover);
    }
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
            problem = QCoreApplication::translate("Orvalen",
                                                  "no temporary folder could be made in %1 (%2)")
                          .arg(TemporaryFolder(), folder->errorString());
            return;
        }
        wavFolder_ = std::move(folder);
    });
    return problem;
}

// A voice of the document's that speaks nothing now: its first, else one
// like it, made when every other speaks; null when none could be made.
Voice* SaveSession::freeVoice(Document& d) {
    auto speaks = [&](const Voice* voice) {
        return std::any_of(d.renderings.begin(), d.renderings.end(),
                           [&](const auto& r) { return r->job && r->voice == voice; });
    };
    if (!speaks(d.voice.get()) || !d.voice) return d.voice.get();
    for (const auto& voice : d.moreVoices) {
        if (!speaks(voice.get())) return voice.get();
    }
    Statements s(QLatin1String(locators::saveAsMp3), handUp_);
    std::unique_ptr<Voice> more;
    s.run(131, [&] {
        // Each voice speaks on a thread of its own, all with the same voice,
        // volume and rate.
        auto voice = std::make_unique<Voice>(platform_.speech, platform_.audio);
        VoiceInfo info;
        info.identifier = d.voice->voice();
        voice->setVoice(info);
        voice->setVolume(d.voice->volume());
        voice->setRate(d.voice->rate());
        voice->setPronunciations(d.voice->pronunciations());
        more = std::move(voice);
    });
    if (!more) return nullptr;
    d.moreVoices.push_back(std::move(more));
    return d.moreVoices.back().get();
}

// Looks at a piece whose speech ended; true when its WAV file is whole and
// waits for an encoder, false once it is settled otherwise: its problem
// noted, or kept to be spoken again.
bool SaveSession::rendered(Document& d, Rendering& r) {
    Statements s(QLatin1String(locators::saveAsMp3), handUp_);
    const int k = r.piece;
    const QString result = r.result;
    if (result.isEmpty()) {
        r.textStarts = r.job->textStarts();
        r.samples = r.job->samples();
        if (!HoldsWholeBook(d.request.format))
            d.fileTags[r.file].marks = TimedMarks(r.marks, *r.job);
    }
    dropRendering(r);
    d.speaking -= r.speaking;
    r.speaking = 0;
    const qint64 characters = d.pieces[k - 1].length;
    // The WAV files of the pieces being encoded, or spoken beside it, may
    // be what filled the temporary folder: once they are gone, the piece
    // gets one more try.
    if (SaysDiskIsFull(result) && !r.retried &&
        (encoderLoad() > 0 || d.renderings.size() > 1 || r.besides)) {
        d.retries.insert(std::lower_bound(d.retries.begin(), d.retries.end(), k), k);
        return false;
    }
    if (!s.test(132, [&] { return result.isEmpty(); })) {
        // A piece that was not spoken whole is not encoded.
        if (SaysDiskIsFull(result)) {
            // Nor would the ones after it be: they are named, not tried.
            d.problems[k].append(unspokenProblem(d, k, result));
            d.retries.clear();
            d.next = d.pieces.size() + 1;
            return false;
        }
        d.problems[k].append(QCoreApplication::translate(
                                 "Orvalen", "part %1 could not be spoken into a sound file (%2)")
                                 .arg(k)
                                 .arg(result));
        d.spoken += characters;
        // An M4B or Opus file without it would not be whole.
        if (HoldsWholeBook(d.request.format)) loseFile(d, r.file);
        return false;
    }
    d.spoken += characters;
    r.whole = true;
    return true;
}

// The pieces not spoken once the temporary folder is full for good: this
// one, those waiting to be tried again, and those not yet begun.
QString SaveSession::unspokenProblem(const Document& d, int k, const QString& result) const {
    QVector<int> unspoken{k};
    unspoken += d.retries;
    for (int later = d.next; later <= d.progress.pieces; ++later) unspoken.append(later);
    std::sort(unspoken.begin(), unspoken.end());
    unspoken.erase(std::unique(unspoken.begin(), unspoken.end()), unspoken.end());
    const QString why =
        QCoreApplication::translate("Orvalen", "the temporary folder %1 is full (%2)")
            .arg(TemporaryFolder(), result);
    if (unspoken.size() == 1)
        return QCoreApplication::translate("Orvalen",
                                           "part %1 could not be spoken into a sound file: %2")
            .arg(k)
            .arg(why);
    QString parts;
    if (unspoken.back() - unspoken.front() + 1 == unspoken.size()) {
        parts = QCoreApplication::translate("Orvalen", "%1 to %2")
                    .arg(unspoken.front())
                    .arg(unspoken.back());
    } else {
        QStringList numbers;
        for (int n : std::as_const(unspoken)) numbers << QString::number(n);
        const QString last = numbers.takeLast();
        parts = numbers.join(QStringLiteral(", ")) +
                QCoreApplication::translate("Orvalen", " and ") + last;
    }
    return QCoreApplication::translate("Orvalen",
                                       "parts %1 could not be spoken into sound files: %2")
        .arg(parts, why);
}

// Hands a spoken piece to an encoder; false while none is free.
bool SaveSession::encode(Document& d, Rendering& r) {
    if (HoldsWholeBook(d.request.format)) return feed(d, r);
    // At most one WAV file waits beside those being encoded.
    if (encoderLoad() >= encoders_.size()) return false;
    Statements s(QLatin1String(locators::saveAsMp3), handUp_);
    const int k = r.piece;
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
    p.mp3Path = r.mp3Path;
    QString partProblem;
    const QString parts = partFolder(d.request.outputFolder, &partProblem);
    if (!parts.isEmpty()) p.partPath = CreateUniqueFile(parts, &partProblem);
    if (p.partPath.isEmpty()) {
        d.problems[k].append(
            QCoreApplication::translate("Orvalen", "part %1: %2 could not be written (%3)")
                .arg(k)
                .arg(r.mp3Path, partProblem));
        DeleteFileQuietly(wav);
        return true;
    }
    s.run(136, [&] { encoders_.start(platform_.programFolder, std::move(encoded), handUp_); });
    if (encoded) {
        // Never handed over: its files go, and the piece is named.
        d.problems[k].append(
            QCoreApplication::translate("Orvalen", "part %1 could not be encoded").arg(k));
        DeleteFileQuietly(encoded->partPath);
        DeleteFileQuietly(wav);
        return true;
    }
    ++d.encoding;
    return true;
}

// The job goes from the loop: it may be what is telling of its end now.
void SaveSession::dropRendering(Rendering& r) {
    r.voice = nullptr;
    if (!r.job) return;
    r.job->stop();
    disconnect(r.job.get(), nullptr, this, nullptr);
    r.job.release()->deleteLater();
}

void SaveSession::settle(EncodedPiece& p, const QString& encodeProblem, const QString& tagProblem) {
    Statements s(QLatin1String(locators::saveAsMp3), handUp_);
    Document& d = *documents_[p.document];
    s.run(138, [&] {
        const QString name = FileNameOf(p.mp3Path);
        if (encodeProblem.isEmpty()) {
            // Tagged before it takes its name, so the file appears whole.
            if (!tagProblem.isEmpty()) {
                d.problems[p.number].append(
                    QCoreApplication::translate("Orvalen", "part %1: %2 has no tags (%3)")
                        .arg(p.number)
                        .arg(name, tagProblem));
            }
            try {
                RenameFile(p.partPath, p.mp3Path);
                d.written.insert(p.number, p.mp3Path);
                written_.insert(p.mp3Path, outcomes_[d.index].document);
                d.encoded += p.characters;
            } catch (const Failure& failure) {
                d.problems[p.number].append(
                    QCoreApplication::translate("Orvalen", "part %1: %2 could not be replaced (%3)")
                        .arg(p.number)
                        .arg(p.mp3Path, failure.description()));
            }
        } else {
            d.problems[p.number].append(encodeProblem);
        }
    });
    // Our own file, by its exact name; gone already when it became the MP3.
    DeleteFileQuietly(p.partPath);
    s.run(140, [&] {
        if (!p.wavPath.isEmpty()) DeleteFileQuietly(p.wavPath);
    });
    --d.encoding;
}

}  // namespace orv
