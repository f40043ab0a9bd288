// SPDX-License-Identifier: GPL-3.0-or-later
// Saving documents as MP3 files: each piece of a document's text is spoken
// into a private WAV file by a voice's own thread (several pieces at once,
// each by a voice of its own, when the engine allows), while lame encodes the
// pieces spoken before it in processes of their own, up to one per core.
// The session moves on from the event loop, as its book loader, its voice,
// its encoders and its tagging tell of their progress and their ends.

#include <QElapsedTimer>
#include <QMap>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>

#include "core/ErrorReport.h"
#include "core/FileUtil.h"
#include "core/Locators.h"
#include "core/Platform.h"
#include "core/ProcessRunner.h"
#include "core/StopSignal.h"
#include "core/TextSplitter.h"
#include "document/Book.h"
#include "document/BookLoader.h"
#include "document/Chapters.h"
#include "export/AudioFileTags.h"

#include <QCoreApplication>
#include "export/ChapterFiles.h"
#include "export/EncoderPool.h"
#include "export/Id3Tags.h"
#include "export/Mp3Encoding.h"
#include "export/SaveChecks.h"
#include "export/SaveDocument.h"
#include "export/SaveSession.h"
#include "export/SavedParts.h"
#include "export/WavRenderJob.h"
#include "speech/Voice.h"

namespace orv {

namespace {

// lame -h takes about five times as long as espeak-ng to turn the same text
// into its file, so encoding weighs five times as much in the share done.
constexpr double kEncodeWeight = 5.0;

}  // namespace

SaveSession::SaveSession(const Platform& platform, int encoders, QObject* parent)
    : QObject(parent),
      platform_(platform),
      encoders_(encoders, platform.toolTimeScale),
      handUp_([this](const StepFailure& failure) {
          tellLater({failure, -1});
      }) {
    loader_ = new BookLoader(platform_.programFolder, this);
    connect(loader_, &BookLoader::loaded, this, &SaveSession::bookCame);
    connect(loader_, &BookLoader::failed, this, &SaveSession::bookFailed);
    // From the loop: what they tell may end the very encoder that tells it.
    connect(&encoders_, &EncoderPool::encoderEnded, this, &SaveSession::encodersEnded,
            Qt::QueuedConnection);
    connect(&encoders_, &EncoderPool::progressed, this, &SaveSession::reportProgress,
            Qt::QueuedConnection);
    // A stop signal ends the save at once, whatever it is waiting for.
    if (StopSignalDescriptor() >= 0) {
        stopSignal_ = new QSocketNotifier(StopSignalDescriptor(), QSocketNotifier::Read, this);
        connect(stopSignal_, &QSocketNotifier::activated, this, [this] {
            // The byte stays for others to see: told once is enough here.
            stopSignal_->setEnabled(false);
            advance();
        });
    }
}

SaveSession::~SaveSession() {
    encoders_.endAll();
    while (!streams_.empty()) dropStream(streams_.back().get());
    // A tagging thread still writes its file: it ends before the file goes.
    for (Tagging& t : std::exchange(tagging_, {})) {
        t.tagged->waitForFinished();
        DeleteFileQuietly(t.piece->partPath);
        DeleteFileQuietly(t.piece->wavPath);
    }
    for (const auto& d : documents_) d->renderings.clear();
}

void SaveSession::enqueue(Voice* voiceLister, const SaveAudioRequest& request,
                          SaveAudioHost& host) {
    documents_.push_back(std::make_unique<Document>());
    Document& d = *documents_.back();
    d.index = outcomes_.size();
    d.host = &host;
    d.request = request;
    d.voiceLister = voiceLister;
    d.outputFolder = request.outputFolder;
    d.clock.start();
    outcomes_.append(SaveOutcome());
    outcomes_.last().document = request.documentPath;
    busy_ = true;
    // Begun from the loop, as everything after it: the caller goes on first.
    QTimer::singleShot(0, this, &SaveSession::advance);
}

bool SaveSession::idle() const {
    return told_ == int(documents_.size());
}

QString SaveSession::writtenBy(const QString& mp3Path) const {
    if (written_.contains(mp3Path)) return written_.value(mp3Path);
    int document = encoders_.documentOf(mp3Path);
    for (const auto& stream : streams_) {
        if (stream->path == mp3Path) document = stream->document;
    }
    for (const Tagging& t : tagging_) {
        if (!t.dropped && t.piece->mp3Path == mp3Path) document = t.piece->document;
    }
    for (const auto& d : documents_) {
        for (const auto& r : d->renderings) {
            if (r->mp3Path == mp3Path) document = d->index;
        }
    }
    return document >= 0 ? outcomes_[document].document : QString();
}

void SaveSession::cancel() {
    stopNow();
}

QStringList SaveSession::finishedFiles() const {
    QStringList files;
    for (const auto& d : documents_) files += d->written.values();
    return files;
}

void SaveSession::dropTagged() {
    for (Tagging& t : tagging_) {
        if (t.dropped) continue;
        t.dropped = true;
        documents_[t.piece->document]->cancelled = true;
    }
}

bool SaveSession::writing(const QString& mp3Path) const {
    if (encoders_.encoding(mp3Path)) return true;
    if (std::any_of(streams_.begin(), streams_.end(),
                    [&](const auto& s) { return s->path == mp3Path; }))
        return true;
    return std::any_of(tagging_.begin(), tagging_.end(),
                       [&](const Tagging& t) { return t.piece->mp3Path == mp3Path; });
}

SaveSession::Document* SaveSession::speaking() {
    for (const auto& d : documents_) {
        if (d->stage != Document::Stage::Spoken) return d.get();
    }
    return nullptr;
}

void SaveSession::advance() {
    // A host or a stop signal may have asked to stop since the last step.
    stopping();
    for (Document* d = speaking(); d && !stopping();) {
        if (d->stage == Document::Stage::Queued) begin(*d);
        if (d->stage == Document::Stage::Loading && d->book) prepare(*d);
        if (d->stage == Document::Stage::Speaking) speakPieces(*d);
        // Once a document is spoken, the next one starts at once.
        Document* next = speaking();
        if (next == d || !next) break;
        d = next;
    }
    if (stopped_) {
        for (const auto& d : documents_) {
            if (d->stage != Document::Stage::Spoken) spokenAll(*d);
        }
    }
    finishDocuments();
    if (finished_ == int(documents_.size())) {
        // Nothing waits to be encoded: the temporary folders go.
        wavFolder_.reset();
        partFolders_.clear();
    }
}

// The document's checks and its loading.
void SaveSession::begin(Document& d) {
    Statements s(QLatin1String(locators::saveAsMp3), handUp_);
    SaveAudioHost& host = *d.host;
    d.stage = Document::Stage::Loading;
    s.run(100, [&] { host.setBusy(true); });
    s.run(102, [&] {
        d.progress.document = d.request.documentPath;
        host.progress(d.progress);
    });
    // The tools it needs are there before any work is done: those that
    // read its kind of document, and the encoder.
    auto tools = BookLoader::ToolsFor(BookLoader::KindOf(d.request.documentPath));
    const AudioFormat format = d.request.format;
    tools.emplaceBack(EncoderTool(format), EncoderRole(format));
    for (const auto& [tool, role] : std::as_const(tools)) {
        QString problem = ToolProblem(platform_.programFolder, tool, role);
        if (!problem.isEmpty()) {
            // The formats' encoders come in packages of their own; MP3
            // files need only lame.
            if (tool == EncoderTool(format) && format != AudioFormat::Mp3) {
                problem +=
                    QCoreApplication::translate(
                        "Orvalen", " (install the package %1 to save %2 files, or save MP3 files)")
                        .arg(EncoderPackage(format), TranslatedFormatCaption(format));
            }
            d.problems[0].append(problem);
            spokenAll(d);
            return;
        }
    }
    // A fresh load of the document itself, not the text in the window; its
    // chapters make the files of a save by chapter and every file's marks.
    LoadOptions options;
    options.tidy = d.request.tidy;
    options.notes = d.request.notes;
    options.chapters = true;
    // The document's own cover, unless one was given.
    options.cover = d.request.coverPath.isEmpty();
    options.toolTimeScale = platform_.toolTimeScale;
    if (!s.run(104, [&] { loader_->start(d.request.documentPath, options); })) spokenAll(d);
}

void SaveSession::bookCame(const Book& book) {
    Document* d = speaking();
    if (!d || d->stage != Document::Stage::Loading) return;
    d->book = book;
    QStringList& notes = d->book->notes;
    // A statement that failed on the way gets its box, not a note.
    if (book.unexpected) {
        notes.removeOne(book.unexpected->description);
        handUp_(*book.unexpected);
    }
    // The loader notes an outline that failed; the save says so where it
    // says what it did instead. Without pdftohtml there is no outline to
    // fail: the book has no chapters, as any book without an outline.
    const QString outlineNote =
        QCoreApplication::translate("Orvalen", "the outline of %1 could not be read (%2)")
            .arg(book.path, book.outlineProblem);
    if (!book.outlineProblem.isEmpty() && notes.removeOne(outlineNote))
        d->outlineProblem = book.outlineProblem;
    d->notes += notes;
    advance();
}

void SaveSession::bookFailed(const BookFailure& failure) {
    // Stopped by the save itself, which has moved on already.
    if (failure.stopped) return;
    Document* d = speaking();
    if (!d || d->stage != Document::Stage::Loading) return;
    if (failure.unexpected) handUp_(*failure.unexpected);
    d->problems[0].append(failure.problem);
    spokenAll(*d);
    advance();
}

// Moves the document's speaking on as far as it can go without waiting:
// spoken pieces go to encoders when they are free, and more pieces are
// spoken when the pipeline has room for them.
void SaveSession::speakPieces(Document& d) {
    Statements s(QLatin1String(locators::saveAsMp3), handUp_);
    for (;;) {
        auto& renderings = d.renderings;
        for (std::size_t i = 0; i < renderings.size();) {
            Rendering& r = *renderings[i];
            if (r.job && r.ended && !rendered(d, r)) {
                renderings.erase(renderings.begin() + qsizetype(i));
                continue;
            }
            ++i;
        }
        // The pieces of a file given up go unheard.
        for (auto it = renderings.begin(); it != renderings.end();) {
            if (!d.lostFiles.contains((*it)->file)) {
                ++it;
                continue;
            }
            dropRendering(**it);
            if ((*it)->whole) DeleteFileQuietly(wavPath(d, (*it)->piece));
            it = renderings.erase(it);
        }
        // Lowest first: the pieces' files appear about in their order.
        for (auto it = renderings.begin(); it != renderings.end();) {
            if (!(*it)->whole) {
                ++it;
            } else if (encode(d, **it)) {
                it = renderings.erase(it);
            } else {
                break;
            }
        }
        // A whole WAV file waits for an encoder: nothing more is spoken. One
        // that waits for an earlier piece of its own file lets that be spoken.
        if (std::any_of(renderings.begin(), renderings.end(),
                        [&](const auto& r) { return r->whole && ready(d, *r); }))
            return;
        if (stopping()) return;
        if (int(renderings.size()) >= d.renders) return;
        // A piece spoken again for a full temporary folder has it to itself.
        if (std::any_of(renderings.begin(), renderings.end(),
                        [](const auto& r) { return r->retried; }))
            return;
        const bool retry = !d.retries.isEmpty();
        const int k = retry ? d.retries.front() : d.next;
        if (k > d.pieces.size()) {
            if (renderings.empty()) spokenAll(d);
            return;
        }
        const PlannedFile& piece = d.pieces[k - 1];
        const int file = d.fileOf.value(k - 1);
        d.progress.piece = std::max(d.progress.piece, qMin(k, d.progress.pieces));
        report(d);
        // The splitter may end with an empty piece: it holds no speech and
        // gives no file, and its number is used up like any other.
        if (piece.length == 0 || d.lostFiles.contains(file)) {
            d.spoken += piece.length;
            if (retry) {
                d.retries.removeFirst();
            } else {
                ++d.next;
            }
            continue;
        }
        QString mp3Path;
        s.run(134, [&] { mp3Path = JoinPath(d.request.outputFolder, piece.name); });
        // A file that goes on from its piece before was looked at then.
        const bool goesOn = k != firstPieceOf(d, file);
        if (goesOn) {
            if (!roomToSpeak(d, retry) || !startRendering(d, k, mp3Path, retry)) return;
            continue;
        }
        // An earlier document's piece of the same name is settled first.
        if (writing(mp3Path)) return;
        // Hours of speech are not rendered for a file that cannot be written.
        QString pathProblem = Mp3PathProblem(mp3Path);
        if (pathProblem.isEmpty() && written_.contains(mp3Path)) {
            pathProblem = QCoreApplication::translate(
                              "Orvalen",
                              "%1 was saved from another document earlier in this run and is "
                              "not replaced")
                              .arg(mp3Path);
        }
        if (!pathProblem.isEmpty()) {
            d.problems[k].append(
                QCoreApplication::translate("Orvalen", "part %1: %2").arg(k).arg(pathProblem));
            d.spoken += piece.length;
            d.lostFiles.insert(file);
            if (retry) {
                d.retries.removeFirst();
            } else {
                ++d.next;
            }
            continue;
        }
        if (!roomToSpeak(d, retry) || !startRendering(d, k, mp3Path, retry)) return;
    }
}

bool SaveSession::roomToSpeak(const Document& d, bool retry) {
    // With one encoder nothing is spoken while it works: each piece is
    // spoken, then encoded, as a save always went. A piece that found the
    // temporary folder full waits for the encoders and the other pieces to
    // free it (not for those that wait for it).
    if ((encoders_.size() == 1 || retry) && encoderLoad() > 0) return false;
    if (retry && std::any_of(d.renderings.begin(), d.renderings.end(),
                             [&](const auto& r) { return !r->whole || ready(d, *r); }))
        return false;
    // Beside the encoders' WAV files there is room for one more.
    return int(d.renderings.size()) + encoderLoad() <= encoders_.size();
}

// Starts speaking the piece into its WAV file with a voice that is free;
// false when no voice could be had.
bool SaveSession::startRendering(Document& d, int k, const QString& mp3Path, bool retry) {
    Statements s(QLatin1String(locators::saveAsMp3), handUp_);
    Voice* voice = freeVoice(d);
    if (!voice && d.voice) {
        // The pieces being spoken go on; no more are spoken beside them.
        d.renders = std::max(1, int(d.renderings.size()));
        return false;
    }
    if (retry) {
        d.retries.removeFirst();
    } else {
        ++d.next;
    }
    const PlannedFile& piece = d.pieces[k - 1];
    const QString wav = wavPath(d, k);
    const QString text = d.bookText.mid(piece.start, piece.length);
    auto owned = std::make_unique<Rendering>();
    Rendering* r = owned.get();
    r->piece = k;
    r->file = d.fileOf.value(k - 1);
    r->mp3Path = mp3Path;
    r->voice = voice;
    r->retried = retry;
    // A piece that goes on from another in its file marks only the
    // chapters that start in it.
    r->marks = ChapterMarksIn(d.chapters, piece.start, piece.start + piece.length,
                              k == firstPieceOf(d, r->file));
    r->job = std::make_unique<WavRenderJob>(handUp_);
    for (const auto& other : d.renderings) {
        if (other->job) other->besides = r->besides = true;
    }
    d.renderings.push_back(std::move(owned));
    Document* spoken = &d;
    connect(r->job.get(), &WavRenderJob::progressed, this, [this, spoken, r](int done) {
        spoken->speaking += done - r->speaking;
        r->speaking = done;
        reportProgress();
    });
    connect(r->job.get(), &WavRenderJob::finished, this, [this, r](const QString& result) {
        r->ended = true;
        r->result = result;
        advance();
    });
    s.run(130, [&] {
        r->job->start(TextsAtMarks(text, r->marks), wav, voice, d.voices ? &*d.voices : nullptr,
                      -1);
    });
    return true;
}

void SaveSession::spokenAll(Document& d) {
    if (d.stage == Document::Stage::Spoken) return;
    Statements s(QLatin1String(locators::saveAsMp3), handUp_);
    for (const auto& r : d.renderings) {
        dropRendering(*r);
        if (r->whole) DeleteFileQuietly(wavPath(d, r->piece));
    }
    d.renderings.clear();
    d.retries.clear();
    // A file whose pieces will not all come is given up.
    for (int f = 0; f < d.files.size(); ++f) {
        const Stream* stream = streamOf(d.index, f);
        if (stream && !stream->finished) loseFile(d, f);
    }
    if (d.stage == Document::Stage::Loading) loader_->stop();
    if (d.stage != Document::Stage::Queued) s.run(142, [&] { d.voice.reset(); });
    d.moreVoices.clear();
    d.stage = Document::Stage::Spoken;
    d.spokenAll = true;
    if (stopped_) d.cancelled = true;
}

void SaveSession::encodersEnded() {
    for (auto& piece : encoders_.takeEnded()) ended(std::move(piece));
    advance();
}

void SaveSession::tagged(QFutureWatcher<QString>* watcher) {
    const auto it = std::find_if(tagging_.begin(), tagging_.end(),
                                 [&](const Tagging& t) { return t.tagged.get() == watcher; });
    if (it == tagging_.end()) return;
    Tagging t = std::move(*it);
    tagging_.erase(it);
    // The watcher is telling of its end now: it goes from the loop.
    t.tagged.release()->deleteLater();
    if (t.dropped) {
        // Whole but not yet named when the save stopped: it goes too.
        DeleteFileQuietly(t.piece->partPath);
        DeleteFileQuietly(t.piece->wavPath);
        --documents_[t.piece->document]->encoding;
    } else {
        settle(*t.piece, QString(), watcher->result());
    }
    advance();
}

void SaveSession::reportProgress() {
    if (stopping()) return;
    // The document being spoken shows how far it has come; those before it
    // only say when they are done, and one whose text is still being taken
    // out has said so.
    if (Document* d = speaking(); d && d->stage == Document::Stage::Speaking) {
        report(*d);
    } else if (!d && finished_ < int(documents_.size())) {
        // All is spoken: the oldest document still being encoded goes on
        // showing its encoders' progress, most of a save's work.
        report(*documents_[finished_]);
    }
}

bool SaveSession::stopping() {
    if (stopped_) return true;
    bool asked = StopSignal() != 0;
    for (int i = finished_; i < int(documents_.size()) && !asked; ++i) {
        asked = documents_[i]->host->cancelled();
    }
    if (asked) stopNow();
    return stopped_;
}

void SaveSession::stopNow() {
    if (stopped_) return;
    stopped_ = true;
    for (const auto& piece : encoders_.endAll()) {
        Document& d = *documents_[piece->document];
        --d.encoding;
        d.cancelled = true;
    }
    while (!streams_.empty()) {
        Document& d = *documents_[streams_.back()->document];
        dropStream(streams_.back().get());
        --d.encoding;
        d.cancelled = true;
    }
    // A file being tagged is whole but not yet named: it goes too, once
    // its thread is done with it.
    dropTagged();
    for (int i = finished_; i < int(documents_.size()); ++i) {
        if (!documents_[i]->spokenAll) documents_[i]->cancelled = true;
    }
    // Anything under way ends from the loop.
    QTimer::singleShot(0, this, &SaveSession::advance);
}

// A piece whose encoder ended: a whole file of lame's is tagged; anything
// else is settled at once.
void SaveSession::ended(std::unique_ptr<EncodedPiece> piece) {
    const Document& d = *documents_[piece->document];
    const ToolRun& run = piece->encoder.result();
    const QString name = FileNameOf(piece->mp3Path);
    if (run.exitCode == 0 && IsNonEmptyFile(piece->partPath) && IsMpegAudio(piece->partPath)) {
        tag(std::move(piece), AudioFormat::Mp3);
    } else if (run.exitCode == 0 && IsNonEmptyFile(piece->partPath)) {
        // What lame writes is always MPEG audio; a stand-in encoder's file
        // is left as it is.
        settle(*piece, QString(), QString());
    } else if (run.exitCode == 0) {
        settle(*piece,
               QCoreApplication::translate("Orvalen", "the MP3 encoder wrote nothing for %1")
                   .arg(name),
               QString());
    } else {
        settle(*piece,
               QCoreApplication::translate("Orvalen", "part %1: ").arg(piece->number) +
                   EncoderProblem(name, d.outputFolder, run, piece->limitMs),
               QString());
    }
}

// A whole file is tagged on a thread of its own (TagLib rewrites the file, a
// tenth of a second for a long piece), where its WAV file goes too (removing
// a quarter of a gigabyte takes as long); then it takes its name.
void SaveSession::tag(std::unique_ptr<EncodedPiece> piece, AudioFormat format) {
    const Document& d = *documents_[piece->document];
    Tagging t;
    t.tagged = std::make_unique<QFutureWatcher<QString>>();
    QFutureWatcher<QString>* watcher = t.tagged.get();
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] { tagged(watcher); });
    watcher->setFuture(
        QtConcurrent::run([format, path = piece->partPath, wav = piece->wavPath, tags = d.tags,
                           file = d.fileTags.value(piece->number - 1)] {
            if (!wav.isEmpty()) DeleteFileQuietly(wav);
            return WriteFileTags(format, path, tags, file);
        }));
    t.piece = std::move(piece);
    tagging_.push_back(std::move(t));
}

void SaveSession::finishDocuments() {
    while (finished_ < int(documents_.size())) {
        Document& d = *documents_[finished_];
        if (!d.spokenAll || d.encoding > 0) return;
        ++finished_;
        SaveOutcome& outcome = outcomes_[d.index];
        outcome.mp3Files = d.written.values();
        for (const QStringList& problems : std::as_const(d.problems)) outcome.problems += problems;
        outcome.notes = d.notes;
        outcome.cancelled = d.cancelled;
        outcome.characters = d.total;
        measure(d);
        if (outcome.savedAll()) {
            d.progress.spoken = d.progress.encoded = d.progress.done = 1.0;
            d.progress.secondsLeft = 0;
        }
        // The host hears of it after what failed on the way.
        tellLater({std::nullopt, d.index});
    }
}

void SaveSession::tellLater(Telling telling) {
    tellings_.push_back(std::move(telling));
    if (telling_) return;
    telling_ = true;
    QMetaObject::invokeMethod(this, &SaveSession::tellNext, Qt::QueuedConnection);
}

// One at a time: a box shown for one runs the loop, and the next waits
// until it is closed.
void SaveSession::tellNext() {
    if (tellings_.empty()) {
        telling_ = false;
        return;
    }
    const Telling next = std::move(tellings_.front());
    tellings_.pop_front();
    // A listener may end the session while its box is shown.
    const QPointer<SaveSession> self(this);
    if (next.failure) {
        emit stepFailed(*next.failure);
    } else {
        tellEnd(next.document);
    }
    if (!self) return;
    if (!tellings_.empty()) {
        QMetaObject::invokeMethod(this, &SaveSession::tellNext, Qt::QueuedConnection);
        return;
    }
    telling_ = false;
    if (told_ == int(documents_.size()) && busy_) {
        busy_ = false;
        // The last thing it does: a listener may end the session now.
        emit becameIdle();
    }
}

// The end of a document, as its host hears it; a statement that fails here
// is told at once, before the host's next word.
void SaveSession::tellEnd(int document) {
    Document& d = *documents_[document];
    Statements s(QLatin1String(locators::saveAsMp3),
                 [this](const StepFailure& failure) { emit stepFailed(failure); });
    SaveAudioHost& host = *d.host;
    const SaveOutcome result = outcomes_[document];
    ++told_;
    s.run(146, [&] { host.progress(d.progress); });
    s.run(148, [&] { host.setBusy(false); });
    s.run(150, [&] { host.finished(result); });
}

void SaveSession::report(Document& d) {
    measure(d);
    d.host->progress(d.progress);
}

void SaveSession::measure(Document& d) {
    SaveProgress& p = d.progress;
    qint64 encoding = encoders_.charactersEncoded(d.index);
    for (const auto& stream : streams_) {
        if (stream->document == d.index) encoding += stream->taken;
    }
    // A piece being tagged is encoded whole, though not yet named.
    for (const Tagging& t : tagging_) {
        if (t.piece->document == d.index) encoding += t.piece->characters;
    }
    if (d.total > 0) {
        // Never back: a piece moves from one count to the next between
        // looks, and a listener reads a share that drops as a fault.
        p.spoken = std::max(p.spoken, qMin(1.0, double(d.spoken + d.speaking) / d.total));
        p.encoded = std::max(p.encoded, qMin(1.0, double(d.encoded + encoding) / d.total));
        p.done = std::max(p.done, (p.spoken + kEncodeWeight * p.encoded) / (1 + kEncodeWeight));
    }
    // The rate so far gives the time left; the first moments say too little.
    const double seconds = d.clock.elapsed() / 1000.0;
    p.secondsLeft = p.done >= 0.01 && seconds >= 2 ? seconds * (1 - p.done) / p.done : -1;
    p.mp3Written = d.written.size();
}

}  // namespace orv
