// SPDX-License-Identifier: GPL-3.0-or-later
// Saving documents as MP3 files: each piece of a document's text is spoken
// into a private WAV file by a voice's own thread, while lame encodes the
// pieces spoken before it in processes of their own, up to one per core.
// The session moves on from the event loop, as its extraction, its voice,
// its encoders and its tagging tell of their progress and their ends.

#include <QElapsedTimer>
#include <QEventLoop>
#include <QMap>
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
#include "core/ToolJob.h"
#include "document/Chapters.h"
#include "document/DocumentKind.h"
#include "document/PdfInfo.h"
#include "document/PdfText.h"
#include "document/ToolLimits.h"
#include "export/ChapterFiles.h"
#include "export/EncoderPool.h"
#include "export/Id3Tags.h"
#include "export/Mp3Encoding.h"
#include "export/SaveAudio.h"
#include "export/SavedParts.h"
#include "export/WavRenderJob.h"
#include "speech/Voice.h"

namespace orv {

namespace {

// lame -h takes about five times as long as espeak-ng to turn the same text
// into its file, so encoding weighs five times as much in the share done.
constexpr double kEncodeWeight = 5.0;

// Why nothing could be saved into the folder, or "" when it takes files.
QString OutputFolderProblem(const QString& folder) {
    if (folder.isEmpty()) return QStringLiteral("no output folder is chosen");
    switch (KindOf(folder)) {
        case FileKind::Missing:
            return QStringLiteral("the output folder %1 does not exist").arg(folder);
        case FileKind::Folder:
            break;
        default:
            return QStringLiteral("%1 is not a folder").arg(folder);
    }
    // Asking for permission bits says nothing for root or read-only file
    // systems: try it.
    QString reason;
    const QString probe = CreateUniqueFile(folder, &reason);
    if (probe.isEmpty()) {
        // A folder that is there, yet "not found" for a new file: a file
        // system of the kernel's (/proc, /sys), which holds no files.
        if (reason == ErrnoText(ENOENT)) reason = QStringLiteral("its file system takes no files");
        return QStringLiteral("the output folder %1 cannot be written to (%2)").arg(folder, reason);
    }
    DeleteFileQuietly(probe);
    return {};
}

// True when the folder is the platform's desktop folder, where MP3 files go
// until the user picks another.
bool IsDesktopFolder(const Platform& platform, const QString& folder) {
    if (!platform.desktop || folder.isEmpty()) return false;
    try {
        return WithTrailingSeparator(folder) == DesktopFolder(*platform.desktop);
    } catch (const Failure&) {
        return false;
    }
}

// Why the MP3 file of a piece cannot be written at that path, or "".
QString Mp3PathProblem(const QString& mp3Path) {
    const QString name = FileNameOf(mp3Path);
    if (PathToBytes(name).size() > kMaxFileNameBytes) {
        return QStringLiteral("the file name %1 is too long (at most %2 bytes)")
            .arg(name)
            .arg(kMaxFileNameBytes);
    }
    switch (KindOf(mp3Path)) {
        case FileKind::Missing:
            return {};
        case FileKind::Regular:
            // Another user's file, or one made read-only, is the user's
            // word that it stays.
            if (!CanWrite(mp3Path)) {
                return QStringLiteral("%1 already exists and could not be replaced (%2)")
                    .arg(mp3Path, QStringLiteral("it is read-only"));
            }
            return {};
        default:
            return QStringLiteral(
                       "%1 already exists and is not a file, so it could not be replaced")
                .arg(mp3Path);
    }
}

// Why an encoder run failed, in the user's words.
QString EncoderProblem(const QString& name, const QString& folder, const ToolRun& run,
                       int limitMs) {
    if (run.timedOut) {
        return QStringLiteral("the MP3 encoder took longer than %1 s over %2 and was stopped")
            .arg(LimitSeconds(limitMs))
            .arg(name);
    }
    if (!run.started()) {
        return QStringLiteral("the MP3 encoder could not be started (%1)")
            .arg(QString::fromLocal8Bit(std::strerror(run.exitCode - kLaunchFailureBase)));
    }
    if (DiskIsFull(folder)) {
        return QStringLiteral("%1 could not be written: the disk is full").arg(name);
    }
    if (run.statusLost()) {
        return QStringLiteral(
                   "the MP3 encoder ran on %1, but how it ended could not be learnt, so it "
                   "counts as failed")
            .arg(name);
    }
    const QString said = EncoderMessage(run.errorOutput);
    return QStringLiteral("the MP3 encoder failed on %1 (exit code %2%3)")
        .arg(name)
        .arg(run.exitCode)
        .arg(said.isEmpty() ? QString() : QStringLiteral(": ") + said);
}

bool IsNonEmptyFile(const QString& path) {
    return KindOf(path) == FileKind::Regular && FileSize(path) > 0;
}

// True when a failure to write says the disk or the user's quota is full.
bool SaysDiskIsFull(const QString& reason) {
    for (const int error : {ENOSPC, EDQUOT}) {
        if (reason.contains(QString::fromLocal8Bit(std::strerror(error)))) return true;
    }
    return false;
}

// The files of a document saved as it always was: file.mp3, file2.mp3, ...
// one per piece of at most kPieceSize characters.
QVector<PlannedFile> PieceFiles(const QString& baseName, const QString& text) {
    QVector<PlannedFile> files;
    const QStringList pieces = SplitText(text, kPieceSize);
    qsizetype at = 0;
    for (int k = 1; k <= pieces.size(); ++k) {
        PlannedFile file;
        file.name = Mp3FileName(baseName, k);
        file.start = at;
        file.length = pieces[k - 1].size();
        at += file.length;
        files.append(file);
    }
    return files;
}

// A file's text cut at its chapter marks, each mark starting a text of its
// own, so the rendering tells the sample where each mark is heard.
QStringList TextsAtMarks(const QString& text, const QVector<MarkPlace>& marks) {
    QStringList texts;
    qsizetype from = 0;
    for (const MarkPlace& mark : marks) {
        if (mark.offset <= from) continue;
        texts.append(text.mid(from, mark.offset - from));
        from = mark.offset;
    }
    texts.append(text.mid(from));
    return texts;
}

// The marks in milliseconds of the file's sound, from where the rendering
// says each text started; the last lasts to the file's end.
QVector<ChapterMark> TimedMarks(const QVector<MarkPlace>& places, const WavRenderJob& rendering) {
    QVector<ChapterMark> marks;
    const bool leadingText = !places.isEmpty() && places.first().offset > 0;
    auto ms = [](qint64 samples) { return samples * 1000 / SpeechEngine::kSampleRate; };
    for (qsizetype j = 0; j < places.size(); ++j) {
        const qsizetype text = leadingText ? j + 1 : j;
        const qint64 start = rendering.textStarts().value(text, rendering.samples());
        marks.append({places[j].title, ms(start), 0});
    }
    for (qsizetype j = 0; j < marks.size(); ++j)
        marks[j].endMs = j + 1 < marks.size() ? marks[j + 1].startMs : ms(rendering.samples());
    return marks;
}

}  // namespace

struct SaveSession::Document {
    // Queued, its text being taken out, its title and author being read,
    // its pieces being spoken, every piece spoken (or the save gave up).
    enum class Stage { Queued, Extracting, Describing, Speaking, Spoken };
    Stage stage = Stage::Queued;
    int index = 0;  // into outcomes_
    SaveAudioHost* host = nullptr;
    SaveAudioRequest request;
    Voice* voiceLister = nullptr;
    QString outputFolder;
    SaveProgress progress;
    QElapsedTimer clock;
    qint64 total = 0;        // characters of the text
    qint64 spoken = 0;       // of the pieces spoken or passed over
    qint64 speaking = 0;     // of the piece being spoken, so far
    qint64 encoded = 0;      // of the pieces whose MP3 file was written
    int encoding = 0;        // pieces being encoded
    bool spokenAll = false;  // every piece was spoken, or the save gave up
    bool cancelled = false;
    QMap<int, QString> written;       // the MP3 files, by piece
    QMap<int, QStringList> problems;  // by piece; 0 for the document as a whole
    QStringList notes;
    AudioTags tags;  // what its MP3 files are tagged with

    // Taken out of the document before its pieces are spoken.
    QString text;
    bool textCame = false;
    std::optional<PdfInfo> info;
    std::optional<QVector<OutlineEntry>> outline;
    QString outlineProblem;  // why pdftohtml gave no outline; "" when it did
    DocumentKind kind = DocumentKind::Pdf;
    // The chapters of a document that is no PDF, from its headings.
    std::optional<QVector<Chapter>> headings;

    // While its pieces are spoken.
    QString baseName;
    QString bookText;
    QVector<Chapter> chapters;  // placed in bookText
    QVector<PlannedFile> pieces;
    bool byChapter = false;             // the pieces are its chapters
    QVector<FileTags> pieceTags;        // by piece, from 0
    QVector<MarkPlace> renderingMarks;  // of the piece being spoken
    int next = 1;                       // the piece to speak next, from 1
    std::unique_ptr<Voice> voice;
    std::optional<VoiceList> voices;
    std::unique_ptr<WavRenderJob> rendering;  // the piece being spoken
    int renderingPiece = 0;
    bool renderingEnded = false;  // and how it went
    QString renderingResult;
    QString mp3Path;                 // of the piece being spoken or waiting for an encoder
    bool retried = false;            // spoken again once the encoders freed the disk
    bool waitingForEncoder = false;  // its WAV file is whole
};

SaveSession::SaveSession(const Platform& platform, Dialogs& dialogs, int encoders, QObject* parent)
    : QObject(parent),
      platform_(platform),
      dialogs_(dialogs),
      encoders_(encoders, platform.toolTimeScale) {
    extraction_ = new PdfTextJob(dialogs_, platform_.programFolder, this);
    extraction_->setToolTimeScale(platform_.toolTimeScale);
    connect(extraction_, &PdfTextJob::finished, this, &SaveSession::textCame);
    describing_ = new ToolJob(this);
    connect(describing_, &ToolJob::finished, this, [this](const ToolRun& run) {
        Document* d = speaking();
        if (!d || d->stage != Document::Stage::Describing || run.stopped) return;
        d->info = PdfInfoFromRun(d->request.documentPath, &run);
        const QString problem =
            PdfInfoProblem(d->request.documentPath, run, platform_.toolTimeScale);
        if (!problem.isEmpty()) d->notes.append(problem);
        advance();
    });
    outlining_ = new ToolJob(this);
    connect(outlining_, &ToolJob::finished, this, [this](const ToolRun& run) {
        Document* d = speaking();
        if (!d || d->stage != Document::Stage::Describing || run.stopped) return;
        // A tool that failed (a password, a damaged file, a crash, its time
        // limit) leaves the document without chapters, never without its
        // speech; why is said once the pieces are planned.
        d->outline = OutlineFromRun(run).value_or(QVector<OutlineEntry>());
        d->outlineProblem = OutlineProblem(d->request.documentPath, run, platform_.toolTimeScale);
        advance();
    });
    connect(&encoders_, &EncoderPool::encoderEnded, this, &SaveSession::encodersEnded);
    connect(&encoders_, &EncoderPool::progressed, this, &SaveSession::reportProgress);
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
    // A tagging thread still writes its file: it ends before the file goes.
    for (Tagging& t : std::exchange(tagging_, {})) {
        t.tagged->waitForFinished();
        DeleteFileQuietly(t.piece->partPath);
        DeleteFileQuietly(t.piece->wavPath);
    }
    for (const auto& d : documents_) d->rendering.reset();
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

void SaveSession::add(Voice* voiceLister, const SaveAudioRequest& request, SaveAudioHost& host) {
    enqueue(voiceLister, request, host);
    Document* d = documents_.back().get();
    runUntil([&] { return d->spokenAll || stopped_; });
}

void SaveSession::finish() {
    runUntil([&] { return idle(); });
    wavFolder_.reset();
    partFolders_.clear();
}

bool SaveSession::idle() const {
    return finished_ == int(documents_.size());
}

QString SaveSession::savedFrom(const QString& mp3Path) {
    runUntil([&] { return stopped_ || !writing(mp3Path); });
    return written_.value(mp3Path);
}

QString SaveSession::writtenBy(const QString& mp3Path) const {
    if (written_.contains(mp3Path)) return written_.value(mp3Path);
    int document = encoders_.documentOf(mp3Path);
    for (const Tagging& t : tagging_) {
        if (!t.dropped && t.piece->mp3Path == mp3Path) document = t.piece->document;
    }
    for (const auto& d : documents_) {
        if ((d->rendering || d->waitingForEncoder) && d->mp3Path == mp3Path) document = d->index;
    }
    return document >= 0 ? outcomes_[document].document : QString();
}

void SaveSession::stop() {
    stopNow();
}

QStringList SaveSession::finishedFiles() const {
    QStringList files;
    for (const auto& d : documents_) files += d->written.values();
    return files;
}

void SaveSession::runUntil(const std::function<bool()>& condition) {
    if (condition()) return;
    QEventLoop loop;
    connect(this, &SaveSession::moved, &loop, [&] {
        if (condition()) loop.quit();
    });
    loop.exec();
}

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

void SaveSession::dropTagged() {
    for (Tagging& t : tagging_) {
        if (t.dropped) continue;
        t.dropped = true;
        documents_[t.piece->document]->cancelled = true;
    }
}

bool SaveSession::writing(const QString& mp3Path) const {
    if (encoders_.encoding(mp3Path)) return true;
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
    // An error box shown from here runs the loop: its ticks wait.
    if (advancing_) return;
    advancing_ = true;
    // A host or a stop signal may have asked to stop since the last step.
    stopping();
    for (Document* d = speaking(); d && !stopping();) {
        if (d->stage == Document::Stage::Queued) begin(*d);
        if (d->stage == Document::Stage::Extracting && d->textCame) describe(*d);
        if (d->stage == Document::Stage::Describing && d->info && d->outline) prepare(*d);
        if (d->stage == Document::Stage::Speaking) speak(*d);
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
    advancing_ = false;
    if (idle() && busy_) {
        busy_ = false;
        // Nothing waits to be encoded: the temporary folder goes.
        wavFolder_.reset();
        partFolders_.clear();
        emit becameIdle();
    }
    emit moved();
}

// The document's checks and its extraction.
void SaveSession::begin(Document& d) {
    Statements s(dialogs_, QLatin1String(locators::saveAsMp3));
    SaveAudioHost& host = *d.host;
    d.stage = Document::Stage::Extracting;
    s.run(100, [&] { host.setBusy(true); });
    s.run(102, [&] {
        d.progress.document = d.request.documentPath;
        host.progress(d.progress);
    });
    // The tools it needs are there before any work is done: the encoder
    // always, the PDF reader only for a PDF.
    QList<std::pair<const char*, const char*>> tools;
    if (KindOfDocument(d.request.documentPath) == DocumentKind::Pdf)
        tools.append(std::pair{"pdftotext", "the PDF reader"});
    tools.append(std::pair{"lame", "the MP3 encoder"});
    for (const auto& [tool, role] : tools) {
        const QString problem =
            ToolProblem(platform_.programFolder, QLatin1String(tool), QLatin1String(role));
        if (!problem.isEmpty()) {
            d.problems[0].append(problem);
            spokenAll(d);
            return;
        }
    }
    // A fresh extraction of the document itself, not the text in the window.
    if (!s.run(104, [&] { extraction_->start(d.request.documentPath); })) spokenAll(d);
}

void SaveSession::textCame(const PdfText& pdf) {
    Document* d = speaking();
    if (!d || d->stage != Document::Stage::Extracting || pdf.stopped) return;
    if (!pdf.problem.isEmpty()) {
        d->problems[0].append(pdf.problem);
        spokenAll(*d);
    } else {
        d->text = pdf.text;
        // The extraction's pdfinfo run told the title and author already.
        d->info = pdf.info;
        d->kind = pdf.kind;
        d->headings = pdf.chapters;
        d->notes += pdf.notes;
        d->textCame = true;
    }
    advance();
}

// The document's title and author for its tags, read by pdfinfo, and its
// outline for its chapters, read by pdftohtml, both as jobs at once.
void SaveSession::describe(Document& d) {
    d.stage = Document::Stage::Describing;
    if (d.info) {
        // Known from the extraction.
    } else if (CanReadPdfInfo(platform_.programFolder, d.request.documentPath)) {
        describing_->start(PdfInfoArguments(platform_.programFolder, d.request.documentPath), false,
                           true, PdfInfoLimitMs(d.request.documentPath, platform_.toolTimeScale));
    } else {
        d.info = PdfInfoFromRun(d.request.documentPath, nullptr);
    }
    if (d.headings) {
        d.outline.emplace();  // its headings are its chapters
    } else if (CanReadPdfOutline(platform_.programFolder)) {
        outlining_->start(PdfOutlineArguments(platform_.programFolder, d.request.documentPath),
                          false, true,
                          PdfOutlineLimitMs(d.request.documentPath, platform_.toolTimeScale));
    } else {
        d.outline.emplace();
    }
}

// The voice, the pieces, the tags and the folders, before anything is
// spoken.
void SaveSession::prepare(Document& d) {
    Statements s(dialogs_, QLatin1String(locators::saveAsMp3));
    const SaveAudioRequest& request = d.request;
    // Only a paged document has running heads and page numbers to tidy.
    BookText book = MakeBookText(d.text, *d.outline, request.tidy && d.kind == DocumentKind::Pdf);
    if (d.headings) book.chapters = std::move(*d.headings);
    d.text.clear();
    const QString& text = book.text;
    bool go = true;
    auto stop = [&](const QString& problem) {
        d.problems[0].append(problem);
        go = false;
    };
    std::optional<VoiceList> engineVoices;

    s.run(106, [&] { d.baseName = SaveAudioBaseName(request.documentPath); });
    if (s.test(108, [&] { return text.isEmpty(); })) {
        stop(QStringLiteral("the document %1 gave no text").arg(request.documentPath));
    }
    // Hours of speech are not rendered for a folder that cannot take them.
    if (go) {
        s.run(110, [&] {
            const QString& folder = request.outputFolder;
            // The desktop is where the files go until the user picks another
            // folder, and a new account often has none yet.
            if (KindOf(folder) == FileKind::Missing && IsDesktopFolder(platform_, folder)) {
                QString reason;
                if (MakeFolders(folder, &reason)) {
                    d.notes.append(
                        QStringLiteral("the folder %1 did not exist and was made for the MP3 files")
                            .arg(folder));
                } else {
                    stop(QStringLiteral("the output folder %1 does not exist and could not be "
                                        "made (%2)")
                             .arg(folder, reason));
                    return;
                }
            }
            const QString problem = OutputFolderProblem(folder);
            if (!problem.isEmpty()) stop(problem);
        });
    }
    if (go) {
        // A voice of the save's own: a reading goes on beside it.
        s.run(116, [&] { d.voice = std::make_unique<Voice>(platform_.speech, platform_.audio); });
        // An engine that cannot start (its data missing, say) fails the save
        // here, before anything is spoken.
        if (d.voice) {
            try {
                engineVoices = d.voice->voices();
            } catch (const Failure& failure) {
                stop(QStringLiteral("the speech engine could not start (%1)")
                         .arg(failure.description()));
            }
        }
    }
    if (go) {
        if (s.test(118, [&] { return request.voiceIndex != -1; })) {
            s.run(120, [&] {
                if (!d.voiceLister) throw Failure(QLatin1String(errors::kObjectNotSet));
                d.voices = d.voiceLister->voices();
                if (!d.voice) throw Failure(QLatin1String(errors::kObjectNotSet));
                d.voice->setVoice(d.voices->at(request.voiceIndex));
            });
        }
        s.run(122, [&] {
            if (!d.voice) throw Failure(QLatin1String(errors::kObjectNotSet));
            d.voice->setVolume(request.volume);
        });
        s.run(124, [&] {
            if (!d.voice) throw Failure(QLatin1String(errors::kObjectNotSet));
            d.voice->setRate(request.rate);
        });
        s.run(126, [&] {
            if (request.chapterFiles) {
                d.pieces = PlanChapterFiles(d.baseName.chopped(1), text, book.chapters);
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
            if (d.pieces.isEmpty()) d.pieces = PieceFiles(d.baseName, text);
        });
        // Players sort and name audiobooks by their tags, not their files.
        d.tags.title = d.info->title;
        d.tags.author = d.info->author;
        d.tags.source = SourceTagValue(request.documentPath);
        d.tags.split = SplitTagValue(request.chapterFiles);
        if (d.voice && engineVoices) {
            // A voice left unset speaks with the list's first.
            const VoiceList& all = *engineVoices;
            const int chosen = all.indexOf(d.voice->voice());
            if (all.count() > 0) d.tags.voice = all.at(chosen >= 0 ? chosen : 0).description();
        }
        if (!wavFolder_) {
            s.run(128, [&] {
                // A folder of our own: no other program can slip a file or a
                // link in under a WAV file's name.
                // Pieces that a killed run left are taken away first.
                RemoveDeadScratchFolders(TemporaryFolder(), QLatin1String(kWavFolderPrefix));
                auto folder = std::make_unique<ScratchFolder>(
                    TemporaryFolder(), QLatin1String(kWavFolderPrefix) + QStringLiteral("XXXXXX"));
                if (!folder->isValid()) {
                    stop(QStringLiteral("no temporary folder could be made in %1 (%2)")
                             .arg(TemporaryFolder(), folder->errorString()));
                    return;
                }
                wavFolder_ = std::move(folder);
            });
        }
    }
    if (!go) d.pieces.clear();
    d.total = text.size();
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
    d.bookText = std::move(book.text);
    d.chapters = std::move(book.chapters);
    d.stage = Document::Stage::Speaking;
}

// Moves the document's speaking on as far as it can go without waiting:
// a spoken piece goes to an encoder when one is free, and the next piece
// is spoken when the pipeline has room for it.
void SaveSession::speak(Document& d) {
    Statements s(dialogs_, QLatin1String(locators::saveAsMp3));
    for (;;) {
        if (d.rendering && !rendered(d)) return;
        if (d.waitingForEncoder && !encode(d)) return;
        if (stopping()) return;
        const int k = d.next;
        if (k > d.pieces.size()) {
            spokenAll(d);
            return;
        }
        const PlannedFile& piece = d.pieces[k - 1];
        d.progress.piece = qMin(k, d.progress.pieces);
        d.speaking = 0;
        report(d);
        // The splitter may end with an empty piece: it holds no speech and
        // gives no file, and its number is used up like any other.
        if (piece.length == 0) {
            ++d.next;
            continue;
        }
        s.run(134, [&] { d.mp3Path = JoinPath(d.request.outputFolder, piece.name); });
        // An earlier document's piece of the same name is settled first.
        if (writing(d.mp3Path)) return;
        // Hours of speech are not rendered for a file that cannot be written.
        QString pathProblem = Mp3PathProblem(d.mp3Path);
        if (pathProblem.isEmpty() && written_.contains(d.mp3Path)) {
            pathProblem = QStringLiteral(
                              "%1 was saved from another document earlier in this run and is "
                              "not replaced")
                              .arg(d.mp3Path);
        }
        if (!pathProblem.isEmpty()) {
            d.problems[k].append(QStringLiteral("part %1: %2").arg(k).arg(pathProblem));
            d.spoken += piece.length;
            ++d.next;
            continue;
        }
        // With one encoder nothing is spoken while it works: each piece is
        // spoken, then encoded, as a save always went. A piece that found
        // the temporary folder full waits for the encoders to free it.
        if ((encoders_.size() == 1 || d.retried) && !encoders_.empty()) return;
        const QString wav = wavPath(d, k);
        const QString text = d.bookText.mid(piece.start, piece.length);
        d.renderingMarks = ChapterMarksIn(d.chapters, piece.start, piece.start + piece.length);
        d.rendering = std::make_unique<WavRenderJob>(dialogs_);
        d.renderingPiece = k;
        d.renderingEnded = false;
        Document* spoken = &d;
        connect(d.rendering.get(), &WavRenderJob::progressed, this, [this, spoken](int done) {
            spoken->speaking = done;
            reportProgress();
        });
        connect(d.rendering.get(), &WavRenderJob::finished, this,
                [this, spoken](const QString& result) {
                    spoken->renderingEnded = true;
                    spoken->renderingResult = result;
                    advance();
                });
        s.run(130, [&] {
            d.rendering->start(TextsAtMarks(text, d.renderingMarks), wav, d.voice.get(),
                               d.voices ? &*d.voices : nullptr, -1);
        });
    }
}

// Looks at the piece being spoken; true once it is settled: its WAV file
// whole and waiting for an encoder, or its problem noted.
bool SaveSession::rendered(Document& d) {
    if (!d.renderingEnded) return false;
    Statements s(dialogs_, QLatin1String(locators::saveAsMp3));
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
    Statements s(dialogs_, QLatin1String(locators::saveAsMp3));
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
    s.run(136, [&] { encoders_.start(dialogs_, platform_.programFolder, std::move(encoded)); });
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

void SaveSession::spokenAll(Document& d) {
    if (d.stage == Document::Stage::Spoken) return;
    Statements s(dialogs_, QLatin1String(locators::saveAsMp3));
    dropRendering(d);
    if (d.waitingForEncoder) {
        DeleteFileQuietly(wavPath(d, d.next));
        d.waitingForEncoder = false;
    }
    if (d.stage == Document::Stage::Extracting) extraction_->stop();
    if (d.stage == Document::Stage::Describing) {
        describing_->stop();
        outlining_->stop();
    }
    if (d.stage != Document::Stage::Queued) s.run(142, [&] { d.voice.reset(); });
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
        settle(*t.piece, watcher->result());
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
    // A file being tagged is whole but not yet named: it goes too, once
    // its thread is done with it.
    dropTagged();
    for (int i = finished_; i < int(documents_.size()); ++i) {
        if (!documents_[i]->spokenAll) documents_[i]->cancelled = true;
    }
    // Anything under way ends from the loop.
    QTimer::singleShot(0, this, &SaveSession::advance);
}

// A piece whose encoder ended: a whole file of lame's is tagged on a
// thread of its own (TagLib rewrites the file, a tenth of a second for a
// long piece), where its WAV file goes too (removing a quarter of a
// gigabyte takes as long); then it takes its name. Anything else is settled
// at once.
void SaveSession::ended(std::unique_ptr<EncodedPiece> piece) {
    const Document& d = *documents_[piece->document];
    if (piece->encoder.result().exitCode == 0 && IsNonEmptyFile(piece->partPath) &&
        IsMpegAudio(piece->partPath)) {
        Tagging t;
        t.tagged = std::make_unique<QFutureWatcher<QString>>();
        QFutureWatcher<QString>* watcher = t.tagged.get();
        connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] { tagged(watcher); });
        watcher->setFuture(
            QtConcurrent::run([path = piece->partPath, wav = piece->wavPath, tags = d.tags,
                               file = d.pieceTags.value(piece->number - 1)] {
                DeleteFileQuietly(wav);
                return WriteId3Tags(path, tags, file);
            }));
        t.piece = std::move(piece);
        tagging_.push_back(std::move(t));
        return;
    }
    settle(*piece, QString());
}

void SaveSession::settle(EncodedPiece& p, const QString& tagProblem) {
    Statements s(dialogs_, QLatin1String(locators::saveAsMp3));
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

void SaveSession::finishDocuments() {
    while (finished_ < int(documents_.size())) {
        Document& d = *documents_[finished_];
        if (!d.spokenAll || d.encoding > 0) return;
        // Counted first: what the host does when told may poll again.
        ++finished_;
        Statements s(dialogs_, QLatin1String(locators::saveAsMp3));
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
        SaveAudioHost& host = *d.host;
        const SaveOutcome result = outcome;
        s.run(146, [&] { host.progress(d.progress); });
        s.run(148, [&] { host.setBusy(false); });
        s.run(150, [&] { host.finished(result); });
    }
}

void SaveSession::report(Document& d) {
    measure(d);
    d.host->progress(d.progress);
}

void SaveSession::measure(Document& d) {
    SaveProgress& p = d.progress;
    qint64 encoding = encoders_.charactersEncoded(d.index);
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
