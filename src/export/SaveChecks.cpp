// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/SaveChecks.h"

#include <QCoreApplication>
#include <cerrno>
#include <cstring>

#include "core/Failure.h"
#include "core/FileUtil.h"
#include "core/Platform.h"
#include "core/TextSplitter.h"
#include "document/ToolLimits.h"
#include "export/Mp3Encoding.h"
#include "export/WavRenderJob.h"
#include "speech/SpeechEngine.h"

namespace orv {

// Why nothing could be saved into the folder, or "" when it takes files.
QString OutputFolderProblem(const QString& folder) {
    if (folder.isEmpty())
        return QCoreApplication::translate("Orvalen", "no output folder is chosen");
    switch (KindOf(folder)) {
        case FileKind::Missing:
            return QCoreApplication::translate("Orvalen", "the output folder %1 does not exist")
                .arg(folder);
        case FileKind::Folder:
            break;
        default:
            return QCoreApplication::translate("Orvalen", "%1 is not a folder").arg(folder);
    }
    // Asking for permission bits says nothing for root or read-only file
    // systems: try it.
    QString reason;
    const QString probe = CreateUniqueFile(folder, &reason);
    if (probe.isEmpty()) {
        // A folder that is there, yet "not found" for a new file: a file
        // system of the kernel's (/proc, /sys), which holds no files.
        if (reason == ErrnoText(ENOENT))
            reason = QCoreApplication::translate("Orvalen", "its file system takes no files");
        return QCoreApplication::translate("Orvalen",
                                           "the output folder %1 cannot be written to (%2)")
            .arg(folder, reason);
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
        return QCoreApplication::translate("Orvalen",
                                           "the file name %1 is too long (at most %2 bytes)")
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
                return QCoreApplication::translate(
                           "Orvalen", "%1 already exists and could not be replaced (%2)")
                    .arg(mp3Path, QCoreApplication::translate("Orvalen", "it is read-only"));
            }
            return {};
        default:
            return QCoreApplication::translate(
                       "Orvalen",
                       "%1 already exists and is not a file, so it could not be replaced")
                .arg(mp3Path);
    }
}

// Why an encoder run failed, in the user's words.
QString EncoderProblem(const QString& name, const QString& folder, const ToolRun& run,
                       int limitMs) {
    if (run.timedOut) {
        return QCoreApplication::translate(
                   "Orvalen", "the MP3 encoder took longer than %1 s over %2 and was stopped")
            .arg(LimitSeconds(limitMs))
            .arg(name);
    }
    if (!run.started()) {
        return QCoreApplication::translate("Orvalen", "the MP3 encoder could not be started (%1)")
            .arg(QString::fromLocal8Bit(std::strerror(run.exitCode - kLaunchFailureBase)));
    }
    if (DiskIsFull(folder)) {
        return QCoreApplication::translate("Orvalen", "%1 could not be written: the disk is full")
            .arg(name);
    }
    if (run.statusLost()) {
        return QCoreApplication::translate(
                   "Orvalen",
                   "the MP3 encoder ran on %1, but how it ended could not be learnt, so it "
                   "counts as failed")
            .arg(name);
    }
    const QString said = EncoderMessage(run.errorOutput);
    return QCoreApplication::translate("Orvalen", "the MP3 encoder failed on %1 (exit code %2%3)")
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
    return TimedMarks(places, rendering.textStarts(), rendering.samples(), 0);
}

namespace {

qint64 SamplesToMs(qint64 samples) {
    return samples * 1000 / SpeechEngine::kSampleRate;
}

}  // namespace

QVector<ChapterMark> TimedMarks(const QVector<MarkPlace>& places, const QVector<qint64>& textStarts,
                                qint64 samples, qint64 offset) {
    QVector<ChapterMark> marks;
    const bool leadingText = !places.isEmpty() && places.first().offset > 0;
    for (qsizetype j = 0; j < places.size(); ++j) {
        const qsizetype text = leadingText ? j + 1 : j;
        const qint64 start = textStarts.value(text, samples);
        marks.append({places[j].title, SamplesToMs(offset + start), 0});
    }
    EndMarks(marks, offset + samples);
    return marks;
}

void EndMarks(QVector<ChapterMark>& marks, qint64 samples) {
    for (qsizetype j = 0; j < marks.size(); ++j)
        marks[j].endMs = j + 1 < marks.size() ? marks[j + 1].startMs : SamplesToMs(samples);
}

}  // namespace orv
