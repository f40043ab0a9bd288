// Saving a document as MP3 files: its text is spoken piece by piece into a
// private WAV file, and each WAV file is encoded by lame into the output
// folder.

#include "export/SaveAudio.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <cstring>

#include "core/ErrorReport.h"
#include "core/Locators.h"
#include "export/Mp3Encoding.h"
#include "document/PdfText.h"
#include "core/ProcessRunner.h"
#include "core/TextSplitter.h"
#include "speech/Voice.h"
#include "speech/WavFileTarget.h"
#include "core/FileUtil.h"
#include "core/Platform.h"

namespace orv {

void RenderToWav(Dialogs& dialogs, const QString& text, const QString& wavPath,
                 std::unique_ptr<Voice>& voice, const VoiceList* voices, int listIndex,
                 const std::function<bool(int)>& whileSpeaking) {
    Statements s(dialogs, QLatin1String(locators::RenderToWav));
    std::unique_ptr<WavFileTarget> stream;
    bool opened = false;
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
    bool stopped = false;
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
    });
    if (stopped) {
        stream.reset();
        DeleteFileQuietly(wavPath);
        return;
    }
    s.run(114, [&] {
        if (stream) stream->close();
    });
    s.run(116, [&] { stream.reset(); });
    s.run(118, [&] { needVoice().setTarget(nullptr); });
    if (stream) {
        // The file could not be completed: no half-written file is left to
        // be taken for a whole one.
        stream.reset();
        DeleteFileQuietly(wavPath);
    }
}

namespace {

// Why nothing could be saved into the folder, or "" when it takes files.
QString OutputFolderProblem(const QString& folder) {
    if (folder.isEmpty()) return QStringLiteral("no output folder is chosen");
    const QFileInfo info(folder);
    if (!info.exists()) return QStringLiteral("the output folder %1 does not exist").arg(folder);
    if (!info.isDir()) return QStringLiteral("%1 is not a folder").arg(folder);
    // Asking for permission bits says nothing for root or read-only file
    // systems: try it.
    QTemporaryFile probe(JoinPath(folder, QStringLiteral(".orvalen-XXXXXX")));
    if (!probe.open()) {
        return QStringLiteral("the output folder %1 cannot be written to (%2)")
            .arg(folder, probe.errorString());
    }
    return {};
}

QString EncoderProblem(const QString& programFolder) {
    const QFileInfo lame(programFolder + QStringLiteral("/lame"));
    if (!lame.exists()) {
        return QStringLiteral("the MP3 encoder lame is missing from %1").arg(programFolder);
    }
    if (!lame.isExecutable())
        return QStringLiteral("the MP3 encoder %1 cannot be run").arg(lame.filePath());
    return {};
}

bool IsNonEmptyFile(const QString& path) {
    const QFileInfo info(path);
    return info.isFile() && info.size() > 0;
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
    // A fresh extraction of the document itself, not the text in the window.
    s.run(104, [&] { text = ExtractPdfText(dialogs, platform.programFolder, request.documentPath); });
    s.run(106, [&] { baseName = SaveAudioBaseName(request.documentPath); });
    if (s.test(108, [&] { return text.isEmpty(); })) {
        stop(QFileInfo::exists(request.documentPath)
                 ? QStringLiteral("the document %1 gave no text").arg(request.documentPath)
                 : QStringLiteral("the document %1 does not exist").arg(request.documentPath));
    }
    // Hours of speech are not rendered for an encoder or a folder that
    // cannot take them.
    if (go) {
        s.run(110, [&] {
            const QString problem = OutputFolderProblem(request.outputFolder);
            if (!problem.isEmpty()) stop(problem);
        });
    }
    if (go) {
        s.run(112, [&] {
            const QString problem = EncoderProblem(platform.programFolder);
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
    for (int k = 1; go && k <= pieces.size(); ++k) {
        const QString& piece = pieces[k - 1];
        progress.piece = k;
        progress.textDone = total > 0 ? double(before) / total : 0;
        host.progress(progress);
        if (host.cancelled()) {
            outcome.cancelled = true;
            break;
        }
        // The splitter may end with an empty piece: it holds no speech and
        // gives no file, and its number is used up like any other.
        if (piece.isEmpty()) continue;

        const QString wavPath = wavFolder->filePath(QStringLiteral("output.wav"));
        s.run(130, [&] {
            RenderToWav(dialogs, piece, wavPath, voice, voices ? &*voices : nullptr, -1,
                      [&](int done) {
                          progress.textDone = total > 0 ? double(before + done) / total : 0;
                          host.progress(progress);
                          host.keepAlive();
                          return !host.cancelled();
                      });
        });
        before += piece.size();
        if (host.cancelled()) {
            outcome.cancelled = true;
            break;
        }
        if (!s.test(132, [&] { return QFileInfo::exists(wavPath); })) {
            outcome.problems.append(
                QStringLiteral("part %1 could not be spoken into a sound file").arg(k));
            continue;
        }
        QString mp3Path;
        std::int32_t encoder = 0;
        s.run(134, [&] { mp3Path = JoinPath(request.outputFolder, Mp3FileName(baseName, k)); });
        s.run(136, [&] { encoder = WavToMp3(dialogs, platform.programFolder, wavPath, mp3Path); });
        s.run(138, [&] {
            const QString name = QFileInfo(mp3Path).fileName();
            if (encoder == 0 && IsNonEmptyFile(mp3Path)) {
                outcome.mp3Files.append(mp3Path);
                progress.mp3Written = outcome.mp3Files.size();
            } else if (encoder < 0) {
                const int error = encoder - kLaunchFailureBase;
                outcome.problems.append(QStringLiteral("the MP3 encoder could not be started (%1)")
                                            .arg(QString::fromLocal8Bit(std::strerror(error))));
            } else if (QFileInfo::exists(mp3Path)) {
                // An encoder that failed or was stopped leaves a cut-off file
                // that would pass for the whole piece.
                DeleteFileQuietly(mp3Path);
                outcome.problems.append(
                    QStringLiteral("the MP3 encoder failed on %1 (exit code %2), so the unfinished "
                                   "file was removed")
                        .arg(name)
                        .arg(encoder));
            } else {
                outcome.problems.append(
                    QStringLiteral("the MP3 encoder wrote nothing for %1 (exit code %2)")
                        .arg(name)
                        .arg(encoder));
            }
        });
        s.run(140, [&] { DeleteFileQuietly(wavPath); });
    }

    s.run(142, [&] {
        voice.reset();
        if (voiceSlot) voiceSlot->reset();
    });
    s.run(144, [&] { wavFolder.reset(); });
    progress.textDone = outcome.mp3Files.isEmpty() ? progress.textDone : 1.0;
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
    if (outcome.cancelled) return QStringLiteral("Saving was stopped.");
    if (!outcome.mp3Files.isEmpty()) {
        if (outcome.problems.isEmpty()) return QStringLiteral("Done.");
        return QStringLiteral("Done.\r\n\r\nNot everything could be saved: ") +
               outcome.problems.join(QStringLiteral("; ")) + QLatin1Char('.');
    }
    if (outcome.problems.isEmpty()) return QStringLiteral("Nothing was saved.");
    return QStringLiteral("Nothing was saved: ") + outcome.problems.join(QStringLiteral("; ")) +
           QLatin1Char('.');
}

}  // namespace orv
