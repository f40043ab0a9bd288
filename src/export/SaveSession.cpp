// SPDX-License-Identifier: GPL-3.0-or-later
// Saving documents as MP3 files: each piece of a document's text is spoken
// into a private WAV file on this thread, while lame encodes the pieces
// spoken before it in processes of their own, up to one per core.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMap>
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
#include "document/PdfInfo.h"
#include "document/PdfText.h"
#include "document/TextTidy.h"
#include "export/Id3Tags.h"
#include "export/Mp3Encoding.h"
#include "export/SaveAudio.h"
#include "speech/Voice.h"

namespace orv {

namespace {

// How often running encoders are looked at while nothing else is done.
constexpr int kPollMs = 50;

// lame -h takes about five times as long as espeak-ng to turn the same text
// into its file, so encoding weighs five times as much in the share done.
constexpr double kEncodeWeight = 5.0;

// The nice value of the encoders.
constexpr int kEncoderNice = 5;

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
QString EncoderProblem(const QString& name, const QString& folder, const ToolRun& run) {
    if (!run.started()) {
        return QStringLiteral("the MP3 encoder could not be started (%1)")
            .arg(QString::fromLocal8Bit(std::strerror(run.exitCode - kLaunchFailureBase)));
    }
    if (DiskIsFull(folder)) {
        return QStringLiteral("%1 could not be written: the disk is full").arg(name);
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

}  // namespace

struct SaveSession::Document {
    int index = 0;  // into outcomes_
    SaveAudioHost* host = nullptr;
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
};

struct SaveSession::Piece {
    int document = 0;
    int number = 0;
    qint64 characters = 0;
    QString wavPath;
    QString partPath;
    QString mp3Path;
    ToolProcess encoder;
};

SaveSession::SaveSession(const Platform& platform, Dialogs& dialogs, int encoders)
    : platform_(platform), dialogs_(dialogs), encoders_(qMax(1, encoders)) {}

SaveSession::~SaveSession() {
    endEncoders();
}

void SaveSession::endEncoders() {
    if (running_.empty()) return;
    // Every encoder at once, so stopping takes a second at most.
    QList<ToolProcess*> tools;
    for (const auto& piece : running_) tools.append(&piece->encoder);
    EndTools(tools);
    // Our own files, by their exact names.
    for (const auto& piece : running_) {
        DeleteFileQuietly(piece->partPath);
        DeleteFileQuietly(piece->wavPath);
    }
}

void SaveSession::add(Voice* voiceLister, const SaveAudioRequest& request, SaveAudioHost& host) {
    Statements s(dialogs_, QLatin1String(locators::saveAsMp3));
    documents_.push_back(std::make_unique<Document>());
    Document& d = *documents_.back();
    d.index = outcomes_.size();
    d.host = &host;
    d.outputFolder = request.outputFolder;
    d.clock.start();
    outcomes_.append(SaveOutcome());
    outcomes_.last().document = request.documentPath;

    QString text;
    QString baseName;
    QStringList pieces;
    std::unique_ptr<Voice> voice;
    std::optional<VoiceList> voices;
    std::optional<VoiceList> engineVoices;
    bool go = !stopped_;
    d.cancelled = stopped_;
    auto stop = [&](const QString& problem) {
        d.problems[0].append(problem);
        go = false;
    };

    s.run(100, [&] { host.setBusy(true); });
    s.run(102, [&] {
        d.progress.document = request.documentPath;
        host.progress(d.progress);
    });
    // Both tools are there before any work is done.
    for (const auto& [tool, role] :
         {std::pair{"pdftotext", "the PDF reader"}, std::pair{"lame", "the MP3 encoder"}}) {
        const QString problem =
            ToolProblem(platform_.programFolder, QLatin1String(tool), QLatin1String(role));
        if (go && !problem.isEmpty()) stop(problem);
    }
    // A fresh extraction of the document itself, not the text in the window.
    if (go) {
        s.run(104, [&] {
            const PdfText pdf =
                ExtractPdfText(dialogs_, platform_.programFolder, request.documentPath);
            if (pdf.stopped) {
                stopNow();
                go = false;
            } else if (!pdf.problem.isEmpty()) {
                stop(pdf.problem);
            }
            text = request.tidy ? TidyText(pdf.text) : pdf.text;
        });
    }
    s.run(106, [&] { baseName = SaveAudioBaseName(request.documentPath); });
    if (go && s.test(108, [&] { return text.isEmpty(); })) {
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
        s.run(114, [&] { host.keepAlive(); });
        // A voice of the save's own: a reading goes on beside it.
        s.run(116, [&] { voice = std::make_unique<Voice>(platform_.speech, platform_.audio); });
        // An engine that cannot start (its data missing, say) fails the save
        // here, before anything is spoken.
        if (voice) {
            try {
                engineVoices = voice->voices();
            } catch (const Failure& failure) {
                stop(QStringLiteral("the speech engine could not start (%1)")
                         .arg(failure.description()));
            }
        }
    }
    if (go) {
        if (s.test(118, [&] { return request.voiceIndex != -1; })) {
            s.run(120, [&] {
                if (!voiceLister) throw Failure(QLatin1String(errors::kObjectNotSet));
                voices = voiceLister->voices();
                if (!voice) throw Failure(QLatin1String(errors::kObjectNotSet));
                voice->setVoice(voices->at(request.voiceIndex));
            });
        }
        s.run(122, [&] {
            if (!voice) throw Failure(QLatin1String(errors::kObjectNotSet));
            voice->setVolume(request.volume);
        });
        s.run(124, [&] {
            if (!voice) throw Failure(QLatin1String(errors::kObjectNotSet));
            voice->setRate(request.rate);
        });
        s.run(126, [&] { pieces = SplitText(text, kPieceSize); });
        // Players sort and name audiobooks by their tags, not their files.
        const PdfInfo info = ReadPdfInfo(platform_.programFolder, request.documentPath);
        d.tags.title = info.title;
        d.tags.author = info.author;
        if (voice && engineVoices) {
            // A voice left unset speaks with the list's first.
            const VoiceList& all = *engineVoices;
            const int chosen = all.indexOf(voice->voice());
            if (all.count() > 0) d.tags.voice = all.at(chosen >= 0 ? chosen : 0).description();
        }
        if (!wavFolder_) {
            s.run(128, [&] {
                // A folder of our own: no other program can slip a file or a
                // link in under a WAV file's name.
                auto folder = std::make_unique<ScratchFolder>(TemporaryFolder(),
                                                              QStringLiteral("orvalen-XXXXXX"));
                if (!folder->isValid()) {
                    stop(QStringLiteral("no temporary folder could be made in %1 (%2)")
                             .arg(TemporaryFolder(), folder->errorString()));
                    return;
                }
                wavFolder_ = std::move(folder);
            });
        }
    }
    if (!go) pieces.clear();
    d.total = text.size();
    text = QString();  // the pieces hold it now
    for (const QString& piece : pieces) d.progress.pieces += piece.isEmpty() ? 0 : 1;

    for (int k = 1; go && k <= pieces.size(); ++k) {
        const QString piece = std::exchange(pieces[k - 1], QString());
        d.progress.piece = qMin(k, d.progress.pieces);
        d.speaking = 0;
        report(d);
        if (stopping()) break;
        // The splitter may end with an empty piece: it holds no speech and
        // gives no file, and its number is used up like any other.
        if (piece.isEmpty()) continue;

        QString mp3Path;
        s.run(134, [&] { mp3Path = JoinPath(request.outputFolder, Mp3FileName(baseName, k)); });
        // An earlier document's piece of the same name is settled first.
        if (!waitUntil([&] { return !encodingPath(mp3Path); })) break;
        // Hours of speech are not rendered for a file that cannot be written.
        QString pathProblem = Mp3PathProblem(mp3Path);
        if (pathProblem.isEmpty() && written_.contains(mp3Path)) {
            pathProblem = QStringLiteral(
                              "%1 was saved from another document earlier in this run and is "
                              "not replaced")
                              .arg(mp3Path);
        }
        if (!pathProblem.isEmpty()) {
            d.problems[k].append(QStringLiteral("part %1: %2").arg(k).arg(pathProblem));
            d.spoken += piece.size();
            continue;
        }
        // With one encoder nothing is spoken while it works: each piece is
        // spoken, then encoded, as a save always went.
        if (encoders_ == 1 && !waitUntil([&] { return running_.empty(); })) break;

        const QString wavPath =
            wavFolder_->filePath(QStringLiteral("piece-%1-%2.wav").arg(d.index + 1).arg(k));
        auto speak = [&] {
            QString rendered;
            s.run(130, [&] {
                // Every few milliseconds: the encoders are looked at (and
                // progress shown) while the voice speaks on its own thread.
                auto whileSpeaking = [&](int done) {
                    d.speaking = done;
                    poll();
                    if (stopped_) return false;
                    host.keepAlive();
                    return !stopping();
                };
                rendered = RenderToWav(dialogs_, piece, wavPath, voice, voices ? &*voices : nullptr,
                                       -1, whileSpeaking);
            });
            d.speaking = 0;
            return rendered;
        };
        QString rendered = speak();
        if (stopping()) break;
        // The WAV files of the pieces being encoded may be what filled the
        // temporary folder: once they are gone, the piece gets one more try.
        if (SaysDiskIsFull(rendered) && !running_.empty()) {
            if (!waitUntil([&] { return running_.empty(); })) break;
            rendered = speak();
            if (stopping()) break;
        }
        if (!s.test(132, [&] { return rendered.isEmpty(); })) {
            // A piece that was not spoken whole is not encoded.
            if (SaysDiskIsFull(rendered)) {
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
                        .arg(TemporaryFolder(), rendered));
                break;
            }
            d.problems[k].append(
                QStringLiteral("part %1 could not be spoken into a sound file (%2)")
                    .arg(k)
                    .arg(rendered));
            d.spoken += piece.size();
            continue;
        }
        d.spoken += piece.size();

        // At most one WAV file waits beside those being encoded.
        if (!waitUntil([&] { return int(running_.size()) < encoders_; })) {
            DeleteFileQuietly(wavPath);
            break;
        }
        // The encoder writes a file of our own beside the MP3 file, which
        // takes the MP3 file's name only once it is whole: a failed or
        // stopped encoder never cuts off or deletes what stood there.
        auto encoded = std::make_unique<Piece>();
        Piece& p = *encoded;
        p.document = d.index;
        p.number = k;
        p.characters = piece.size();
        p.wavPath = wavPath;
        p.mp3Path = mp3Path;
        QString partProblem;
        p.partPath = CreateUniqueFile(request.outputFolder, &partProblem);
        if (p.partPath.isEmpty()) {
            d.problems[k].append(QStringLiteral("part %1: %2 could not be written (%3)")
                                     .arg(k)
                                     .arg(mp3Path, partProblem));
            DeleteFileQuietly(wavPath);
            continue;
        }
        s.run(136, [&] {
            StartWavToMp3(dialogs_, platform_.programFolder, wavPath, p.partPath, p.encoder);
        });
        // Encoders give way to the speech of the next piece, so that its
        // sound file is ready when an encoder is done, and to what the user
        // does meanwhile.
        p.encoder.lowerPriority(kEncoderNice);
        ++d.encoding;
        running_.push_back(std::move(encoded));
        // One that did not start is settled at once.
        poll();
    }

    s.run(142, [&] { voice.reset(); });
    d.spokenAll = true;
    if (stopped_) d.cancelled = true;
    finishDocuments();
}

void SaveSession::finish() {
    waitUntil([&] { return running_.empty(); });
    finishDocuments();
    wavFolder_.reset();
}

QString SaveSession::savedFrom(const QString& mp3Path) {
    waitUntil([&] { return !encodingPath(mp3Path); });
    return written_.value(mp3Path);
}

bool SaveSession::encodingPath(const QString& mp3Path) const {
    for (const auto& piece : running_) {
        if (piece->mp3Path == mp3Path) return true;
    }
    return false;
}

bool SaveSession::waitUntil(const std::function<bool()>& condition) {
    for (;;) {
        poll();
        if (stopped_) return false;
        if (condition()) return true;
        if (!documents_.empty()) documents_.back()->host->keepAlive();
        PauseForEvents(kPollMs);
    }
}

void SaveSession::poll() {
    if (stopping()) return;
    bool settled = false;
    for (auto it = running_.begin(); it != running_.end();) {
        if ((*it)->encoder.poll()) {
            ++it;
            continue;
        }
        settle(**it);
        it = running_.erase(it);
        settled = true;
    }
    if (settled) finishDocuments();
    // The document under way shows how far it has come; those before it
    // only say when they are done.
    if (!documents_.empty() && finished_ < int(documents_.size())) report(*documents_.back());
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
    endEncoders();
    for (const auto& piece : running_) {
        Document& d = *documents_[piece->document];
        --d.encoding;
        d.cancelled = true;
    }
    running_.clear();
    for (int i = finished_; i < int(documents_.size()); ++i) {
        if (!documents_[i]->spokenAll) documents_[i]->cancelled = true;
    }
}

void SaveSession::settle(Piece& p) {
    Statements s(dialogs_, QLatin1String(locators::saveAsMp3));
    Document& d = *documents_[p.document];
    const ToolRun& run = p.encoder.result();
    s.run(138, [&] {
        const QString name = FileNameOf(p.mp3Path);
        if (run.exitCode == 0 && IsNonEmptyFile(p.partPath)) {
            // Tagged before it takes its name, so the MP3 file appears whole.
            // What lame writes is always MPEG audio; a stand-in encoder's
            // file is left as it is.
            const QString tagProblem =
                IsMpegAudio(p.partPath)
                    ? WriteId3Tags(p.partPath, d.tags, p.number, d.progress.pieces)
                    : QString();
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
                                        EncoderProblem(name, d.outputFolder, run));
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
    qint64 encoding = 0;  // characters of the pieces being encoded, so far
    for (const auto& piece : running_) {
        if (piece->document != d.index) continue;
        // A piece counts whole only once its file is there.
        const int percent = qMin(EncoderPercent(piece->encoder.result().errorOutput), 99);
        if (percent > 0) encoding += piece->characters * percent / 100;
    }
    if (d.total > 0) {
        p.spoken = qMin(1.0, double(d.spoken + d.speaking) / d.total);
        p.encoded = qMin(1.0, double(d.encoded + encoding) / d.total);
        p.done = (p.spoken + kEncodeWeight * p.encoded) / (1 + kEncodeWeight);
    }
    // The rate so far gives the time left; the first moments say too little.
    const double seconds = d.clock.elapsed() / 1000.0;
    p.secondsLeft = p.done >= 0.01 && seconds >= 2 ? seconds * (1 - p.done) / p.done : -1;
    p.mp3Written = d.written.size();
}

}  // namespace orv
