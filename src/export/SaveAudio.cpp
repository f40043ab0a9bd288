// Saving a document as MP3 files: its text is spoken piece by piece into a
// private WAV file, and each WAV file is encoded by lame into the output
// folder.

#include "export/SaveAudio.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstring>
#include <optional>
#include <utility>

#include "core/ErrorReport.h"
#include "core/FileUtil.h"
#include "core/Locators.h"
#include "core/Platform.h"
#include "core/ProcessRunner.h"
#include "core/TextSplitter.h"
#include "document/PdfText.h"
#include "document/TextTidy.h"
#include "export/Mp3Encoding.h"
#include "speech/Voice.h"
#include "speech/WavFileTarget.h"

namespace orv {

QString RenderToWav(Dialogs& dialogs, const QString& text, const QString& wavPath,
                    std::unique_ptr<Voice>& voice, const VoiceList* voices, int listIndex,
                    const std::function<bool(int)>& whileSpeaking) {
    Statements s(dialogs, QLatin1String(locators::RenderToWav));
    std::unique_ptr<WavFileTarget> stream;
    bool opened = false;
    bool spoken = false;
    bool completed = false;
    bool stopped = false;
    auto needVoice = [&]() -> Voice& {
        if (!voice) throw Failure(QLatin1String(errors::kObjectNotSet));
        return *voice;
    };

    s.run(100, [&] { stream = std::make_unique<WavFileTarget>(); });
    s.run(102, [&] {
        stream->open(wavPath);
        opened = true;
    });
    s.run(104, [&] {
        if (!opened) throw Failure(QStringLiteral("The sound file is not open"));
        needVoice().setTarget(stream.get());
    });
    if (s.test(106, [&] { return listIndex != -1; })) {
        s.run(108, [&] {
            if (!voices) throw Failure(QLatin1String(errors::kObjectNotSet));
            needVoice().setVoice(voices->at(listIndex));
        });
    }
    s.run(110, [&] {
        const UserEventScope userEvents;
        QCoreApplication::processEvents();
    });
    s.run(112, [&] {
        Voice& v = needVoice();
        if (v.target() != stream.get()) {
            throw Failure(QStringLiteral("The sound file is not the voice's output"));
        }
        // Queued and waited for, rather than spoken in one blocking call, so
        // the caller can show progress and keep the window answering.
        v.speak(text, SpeakMode::Queue);
        while (!v.waitUntilDone(50)) {
            if (whileSpeaking && !whileSpeaking(v.charactersSynthesized())) {
                stopped = true;
                // Releasing the voice stops it before the file goes away.
                voice.reset();
                return;
            }
        }
        spoken = true;
    });
    // Only speech that went whole into the file makes a whole file: the
    // header of a file whose speech failed half-way would pass for it.
    if (spoken) {
        s.run(114, [&] {
            stream->close();
            completed = true;
        });
    }
    s.run(116, [&] { stream.reset(); });
    if (voice) s.run(118, [&] { needVoice().setTarget(nullptr); });
    if (completed) return {};
    stream.reset();
    DeleteFileQuietly(wavPath);
    if (stopped) return QStringLiteral("stopped");
    return s.lastFailure().isEmpty() ? QStringLiteral("the speech could not be written")
                                     : s.lastFailure();
}

namespace {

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

// Why the MP3 file of a piece cannot be written at that path, or "".
QString Mp3PathProblem(const QString& mp3Path, const QStringList& keep) {
    const QString name = FileNameOf(mp3Path);
    if (PathToBytes(name).size() > kMaxFileNameBytes) {
        return QStringLiteral("the file name %1 is too long (at most %2 bytes)")
            .arg(name)
            .arg(kMaxFileNameBytes);
    }
    if (keep.contains(mp3Path)) {
        return QStringLiteral(
                   "%1 was saved from another document earlier in this run and is "
                   "not replaced")
            .arg(mp3Path);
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
    const QString said = LastErrorLine(run.errorOutput);
    return QStringLiteral("the MP3 encoder failed on %1 (exit code %2%3)")
        .arg(name)
        .arg(run.exitCode)
        .arg(said.isEmpty() ? QString() : QStringLiteral(": ") + said);
}

bool IsNonEmptyFile(const QString& path) {
    return KindOf(path) == FileKind::Regular && FileSize(path) > 0;
}

}  // namespace

SaveOutcome SaveDocumentAsMp3(const Platform& platform, Dialogs& dialogs, Voice* voiceLister,
                              std::unique_ptr<Voice>* voiceSlot, const SaveAudioRequest& request,
                              SaveAudioHost& host) {
    Statements s(dialogs, QLatin1String(locators::saveAsMp3));
    SaveOutcome outcome;
    SaveProgress progress;
    QString text;
    QString baseName;
    QStringList pieces;
    std::unique_ptr<Voice> voice;
    std::optional<VoiceList> voices;
    std::unique_ptr<QTemporaryDir> wavFolder;
    bool go = true;
    auto stop = [&](const QString& problem) {
        outcome.problems.append(problem);
        go = false;
    };

    s.run(100, [&] { host.setBusy(true); });
    s.run(102, [&] {
        progress.document = request.documentPath;
        host.progress(progress);
    });
    // Both tools are there before any work is done.
    for (const auto& [tool, role] :
         {std::pair{"pdftotext", "the PDF reader"}, std::pair{"lame", "the MP3 encoder"}}) {
        const QString problem =
            ToolProblem(platform.programFolder, QLatin1String(tool), QLatin1String(role));
        if (go && !problem.isEmpty()) stop(problem);
    }
    // A fresh extraction of the document itself, not the text in the window.
    if (go) {
        s.run(104, [&] {
            const PdfText pdf =
                ExtractPdfText(dialogs, platform.programFolder, request.documentPath);
            if (pdf.stopped) {
                outcome.cancelled = true;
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
            const QString problem = OutputFolderProblem(request.outputFolder);
            if (!problem.isEmpty()) stop(problem);
        });
    }
    if (go) {
        s.run(114, [&] { host.keepAlive(); });
        s.run(116, [&] {
            // The save takes the place of the reading voice: its speech stops.
            if (voiceSlot) voiceSlot->reset();
            voice = std::make_unique<Voice>(platform.speech, platform.audio);
        });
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
        s.run(128, [&] {
            // A folder of our own: no other program can slip a file or a
            // link in under the WAV file's name.
            wavFolder = std::make_unique<QTemporaryDir>(
                JoinPath(TemporaryFolder(), QStringLiteral("orvalen-XXXXXX")));
            if (!wavFolder->isValid()) {
                const QString reason = wavFolder->errorString();
                wavFolder.reset();
                stop(QStringLiteral("no temporary folder could be made in %1 (%2)")
                         .arg(TemporaryFolder(), reason));
            }
        });
    }

    const qint64 total = text.size();
    qint64 before = 0;  // characters of the pieces already done
    progress.pieces = pieces.size();
    auto stopping = [&] {
        if (host.cancelled()) outcome.cancelled = true;
        return outcome.cancelled;
    };
    for (int k = 1; go && k <= pieces.size(); ++k) {
        const QString& piece = pieces[k - 1];
        progress.piece = k;
        progress.textDone = total > 0 ? double(before) / total : 0;
        host.progress(progress);
        if (stopping()) break;
        // The splitter may end with an empty piece: it holds no speech and
        // gives no file, and its number is used up like any other.
        if (piece.isEmpty()) continue;

        QString mp3Path;
        s.run(134, [&] { mp3Path = JoinPath(request.outputFolder, Mp3FileName(baseName, k)); });
        // Hours of speech are not rendered for a file that cannot be written.
        const QString pathProblem = Mp3PathProblem(mp3Path, request.keep);
        if (!pathProblem.isEmpty()) {
            outcome.problems.append(QStringLiteral("part %1: %2").arg(k).arg(pathProblem));
            before += piece.size();
            continue;
        }

        const QString wavPath = wavFolder->filePath(QStringLiteral("output.wav"));
        QString rendered;
        s.run(130, [&] {
            rendered = RenderToWav(
                dialogs, piece, wavPath, voice, voices ? &*voices : nullptr, -1, [&](int done) {
                    progress.textDone = total > 0 ? double(before + done) / total : 0;
                    host.progress(progress);
                    host.keepAlive();
                    return !stopping();
                });
        });
        before += piece.size();
        if (stopping()) break;
        if (!s.test(132, [&] { return rendered.isEmpty(); })) {
            // A piece that was not spoken whole is not encoded.
            outcome.problems.append(
                QStringLiteral("part %1 could not be spoken into a sound file (%2)")
                    .arg(k)
                    .arg(rendered));
            continue;
        }

        // The encoder writes a file of our own beside the MP3 file, which
        // takes the MP3 file's name only once it is whole: a failed or
        // stopped encoder never cuts off or deletes what stood there.
        QString partPath;
        QString partProblem;
        ToolRun encoder;
        partPath = CreateUniqueFile(request.outputFolder, &partProblem);
        if (partPath.isEmpty()) {
            outcome.problems.append(QStringLiteral("part %1: %2 could not be written (%3)")
                                        .arg(k)
                                        .arg(mp3Path, partProblem));
            DeleteFileQuietly(wavPath);
            continue;
        }
        s.run(136, [&] { encoder = WavToMp3(dialogs, platform.programFolder, wavPath, partPath); });
        s.run(138, [&] {
            const QString name = FileNameOf(mp3Path);
            if (encoder.stopped) {
                outcome.cancelled = true;
            } else if (encoder.exitCode == 0 && IsNonEmptyFile(partPath)) {
                try {
                    RenameFile(partPath, mp3Path);
                    outcome.mp3Files.append(mp3Path);
                    progress.mp3Written = outcome.mp3Files.size();
                } catch (const Failure& failure) {
                    outcome.problems.append(QStringLiteral("part %1: %2 could not be replaced (%3)")
                                                .arg(k)
                                                .arg(mp3Path, failure.description()));
                }
            } else if (encoder.exitCode == 0) {
                outcome.problems.append(
                    QStringLiteral("the MP3 encoder wrote nothing for %1").arg(name));
            } else {
                outcome.problems.append(QStringLiteral("part %1: ").arg(k) +
                                        EncoderProblem(name, request.outputFolder, encoder));
            }
        });
        // Our own file, by its exact name; gone already when it became the MP3.
        DeleteFileQuietly(partPath);
        s.run(140, [&] { DeleteFileQuietly(wavPath); });
        if (outcome.cancelled) break;
    }

    s.run(142, [&] {
        voice.reset();
        if (voiceSlot) voiceSlot->reset();
    });
    s.run(144, [&] { wavFolder.reset(); });
    progress.textDone = outcome.savedAll() ? 1.0 : progress.textDone;
    s.run(146, [&] { host.progress(progress); });
    s.run(148, [&] { host.setBusy(false); });
    s.run(150, [&] { host.finished(outcome); });
    return outcome;
}

QString SaveProgressSummary(const SaveProgress& p) {
    if (p.piece == 0) return QStringLiteral("taking out the text");
    return QStringLiteral("part %1 of %2, %3% of the text spoken, %4 MP3 file(s) written")
        .arg(p.piece)
        .arg(p.pieces)
        .arg(qRound(p.textDone * 100))
        .arg(p.mp3Written);
}

QString SaveOutcomeMessage(const SaveOutcome& outcome) {
    QStringList saved;
    for (const QString& file : outcome.mp3Files) saved.append(FileNameOf(file));
    const QString savedList = saved.isEmpty()
                                  ? QString()
                                  : QStringLiteral("\r\n\r\nSaved: ") +
                                        saved.join(QStringLiteral(", ")) + QLatin1Char('.');
    if (outcome.cancelled) return QStringLiteral("Saving was stopped.") + savedList;
    if (outcome.savedAll()) return QStringLiteral("Done.");
    if (outcome.mp3Files.isEmpty()) {
        if (outcome.problems.isEmpty()) return QStringLiteral("Nothing was saved.");
        return QStringLiteral("Nothing was saved: ") + outcome.problems.join(QStringLiteral("; ")) +
               QLatin1Char('.');
    }
    return QStringLiteral("Not everything could be saved: ") +
           outcome.problems.join(QStringLiteral("; ")) + QLatin1Char('.') + savedList;
}

}  // namespace orv
