// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/SaveCommand.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>

#include "cli/BatchReport.h"
#include "cli/CommandSupport.h"
#include "cli/ConsoleSaveHost.h"
#include "core/ErrorReport.h"
#include "core/Failure.h"
#include "core/FileUtil.h"
#include "core/Platform.h"
#include "core/StopSignal.h"
#include "export/Mp3Encoding.h"
#include "export/SaveAudio.h"
#include "export/SavedParts.h"
#include "speech/Voice.h"
#include "speech/VoiceChoice.h"
#include "speech/VoiceTexts.h"

namespace orv {

namespace {

// The --files-from list as messages name it.
QString ListName(const QString& list) {
    return list == QLatin1String("-") ? QStringLiteral("standard input") : list;
}

}  // namespace

SaveCommand::SaveCommand(const CommandLine& command, const Platform& platform, Console& console)
    : Command(platform, console), command_(command) {}

SaveCommand::~SaveCommand() {
    // The session goes first: it tells its host nothing more.
    session_.reset();
}

void SaveCommand::begin() {
    if (!readList()) return;
    if (files_.isEmpty()) {
        // An empty list (a search that found nothing) is nothing to do.
        console_.err << QCoreApplication::translate("Orvalen", "no documents to save") << Qt::endl;
        return finish(kExitOk);
    }
    // A picture that cannot be read would fail every document alike.
    if (command_.cover) {
        const QString reason = UnreadableReason(*command_.cover);
        if (!reason.isEmpty()) {
            Fail(console_,
                 *command_.cover +
                     QCoreApplication::translate("Orvalen", ": the cover cannot be read: ") +
                     reason);
            return finish(kExitFailure);
        }
    }
    if (!chooseVoice()) return;
    host_ = std::make_unique<ConsoleSaveHost>(console_, report_.get(), base_.format);
    host_->onBegun([this] { feedLater(); });
    host_->onFinished([this](const SaveOutcome& outcome) { documentEnded(outcome); });
    session_ = std::make_unique<SaveSession>(platform_, EncoderCount(command_.jobs.value_or(0)));
    connect(session_.get(), &SaveSession::becameIdle, this, &SaveCommand::maybeEnd,
            Qt::QueuedConnection);
    connect(session_.get(), &SaveSession::stepFailed, this,
            [this](const StepFailure& f) { ReportError(*platform_.dialogs, f); });
    feed();
}

// The list and the report are looked at before any work: a batch that
// could not say what it did should not start.
bool SaveCommand::readList() {
    files_ = command_.files;
    if (command_.filesFrom) {
        QString reason;
        const std::optional<QStringList> listed =
            ReadFileList(*command_.filesFrom, command_.nullSeparated, &reason);
        if (!listed) {
            // A list from a pipe waits for its writer; a stop signal ends that wait.
            if (StopSignal() != 0) {
                finish(InterruptedStatus());
                return false;
            }
            Fail(console_, ListName(*command_.filesFrom) +
                               QCoreApplication::translate(
                                   "Orvalen", ": the list of documents could not be read: ") +
                               reason);
            finish(kExitFailure);
            return false;
        }
        // No file name holds a NUL: such a list was written by find -print0
        // and read as lines, and its names run together.
        if (!command_.nullSeparated &&
            std::any_of(listed->begin(), listed->end(),
                        [](const QString& name) { return name.contains(QChar(0)); })) {
            Fail(console_,
                 ListName(*command_.filesFrom) +
                     QCoreApplication::translate("Orvalen",
                                                 ": the list of documents holds NUL characters, "
                                                 "which no file name can; add --null to read a "
                                                 "NUL-separated list (find -print0)"));
            finish(kExitUsage);
            return false;
        }
        files_ += *listed;
    }
    if (command_.report) {
        QString reason;
        report_ = BatchReport::open(*command_.report, &reason);
        if (!report_) {
            if (StopSignal() != 0) {
                finish(InterruptedStatus());
                return false;
            }
            Fail(console_,
                 *command_.report +
                     QCoreApplication::translate("Orvalen", ": the report cannot be written: ") +
                     reason);
            finish(kExitFailure);
            return false;
        }
    }
    return true;
}

bool SaveCommand::chooseVoice() {
    const Remembered remembered = ReadRemembered(platform_);
    base_.outputFolder = command_.outDir.value_or(remembered.outputFolder);
    base_.volume = command_.volume.value_or(remembered.volume);
    base_.rate = command_.rate.value_or(remembered.rate);
    base_.tidy = command_.tidy.value_or(remembered.tidy);
    base_.notes = command_.notes.value_or(remembered.notes);
    base_.chapterFiles = command_.chapterFiles.value_or(remembered.chapterFiles);
    base_.format = command_.format;
    if (command_.cover) base_.coverPath = AbsolutePath(*command_.cover);
    std::optional<VoiceList> voices;
    try {
        voiceLister_ = std::make_unique<Voice>(platform_.speech, platform_.audio);
        voices = voiceLister_->voices();
    } catch (const Failure& failure) {
        Fail(console_, failure.description());
        finish(kExitFailure);
        return false;
    }
    const std::optional<int> voiceIndex = ChosenVoice(command_, remembered, *voices, console_);
    if (!voiceIndex) {
        finish(kExitUsage);
        return false;
    }
    // Nothing is saved with a voice that reads aloud only: the files would
    // be silent. The message names the voice to pass instead.
    const int speaking = *voiceIndex == -1 ? 0 : *voiceIndex;
    if (speaking < voices->count() && !voices->at(speaking).canSave) {
        QString message = QCoreApplication::translate("Orvalen", voiceText::CannotSave)
                              .arg(voices->at(speaking).description());
        const int instead = SavableVoiceFor(*voices, speaking);
        message += instead < 0 ? QCoreApplication::translate("Orvalen", voiceText::NoneCanSave)
                               : QCoreApplication::translate("Orvalen", voiceText::PassInstead)
                                     .arg(voices->at(instead).description(),
                                          voices->at(instead).identifier);
        Fail(console_, message);
        finish(kExitUsage);
        return false;
    }
    base_.voiceIndex = *voiceIndex;
    base_.pronunciations =
        RunPronunciations(command_, VoiceLanguage(*voices, *voiceIndex), console_);
    return true;
}

void SaveCommand::feedLater() {
    if (feedPending_) return;
    feedPending_ = true;
    QMetaObject::invokeMethod(this, &SaveCommand::feed, Qt::QueuedConnection);
}

// Looks at the documents in their turn until one is handed to the session,
// or one has to wait for an earlier one to end.
void SaveCommand::feed() {
    feedPending_ = false;
    while (next_ < files_.size() && !done()) {
        if (StopSignal() != 0 || session_->stopped() || host_->outputClosed()) {
            next_ = files_.size();
            break;
        }
        const QString file = files_[next_];
        if (!Readable(file, console_)) {
            failed(file, UnreadableReason(file));
            ++next_;
            continue;
        }
        SaveAudioRequest request = base_;
        request.documentPath = AbsolutePath(file);
        // MP3's first piece, or the M4B or Opus file of the whole book:
        // the name that two documents saving into one folder share.
        const QString first =
            JoinPath(request.outputFolder,
                     PieceFileName(SaveAudioBaseName(file), 1, FormatExtension(request.format)));
        if (mightBeWritten(first)) return;
        ++next_;
        if (refused(file, first) || skipped(file, request, first)) continue;
        given_.insert(request.documentPath, file);
        host_->expect(file);
        unended_.append(SaveAudioBaseName(file).chopped(1));
        ++queued_;
        session_->enqueue(voiceLister_.get(), request, *host_);
        return;
    }
    maybeEnd();
}

// Whether a document queued and not yet ended may write that file: its
// files are named after it, so only one whose name the file's begins with.
bool SaveCommand::mightBeWritten(const QString& mp3Path) const {
    const QString name = FileNameOf(mp3Path);
    return std::any_of(unended_.begin(), unended_.end(), [&](const QString& base) {
        return base.isEmpty() || name.startsWith(base);
    });
}

// Two documents of one name would write the same files: the second is not
// saved, so the first one's files stay.
bool SaveCommand::refused(const QString& file, const QString& firstMp3) {
    QString earlier = written_.value(firstMp3);
    if (earlier.isEmpty()) earlier = kept_.value(firstMp3);
    if (earlier.isEmpty()) return false;
    const QString reason =
        QStringLiteral("not saved: its %1 file %2 would replace the one saved from %3")
            .arg(FormatWord(base_.format), firstMp3, given_.value(earlier, earlier));
    Fail(console_, file + QStringLiteral(": ") + reason);
    failed(file, reason);
    return true;
}

bool SaveCommand::skipped(const QString& file, const SaveAudioRequest& request,
                          const QString& firstMp3) {
    if (!command_.skipExisting) return false;
    QElapsedTimer clock;
    clock.start();
    const std::optional<EarlierSave> save = FindWholeSave(
        request.documentPath, request.outputFolder, request.chapterFiles, request.format);
    if (!save) return false;
    console_.err << file
                 << QCoreApplication::translate(
                        "Orvalen", ": skipped, its %1 %2 file(s) are already saved whole")
                        .arg(save->files.size())
                        .arg(FormatWord(request.format))
                 << Qt::endl;
    // The report's status is for scripts: never translated.
    host_->record({file,
                   QStringLiteral("skipped"),
                   save->files,
                   save->characters,
                   report_ ? AudioSeconds(save->files) : 0,
                   clock.elapsed() / 1000.0,
                   {}});
    kept_.insert(firstMp3, request.documentPath);
    given_.insert(request.documentPath, file);
    ++skipped_;
    return true;
}

void SaveCommand::failed(const QString& file, const QString& reason) {
    host_->record({file, QStringLiteral("failed"), {}, -1, 0, 0, reason});
    ++failures_;
}

// Told from inside the session: what comes next waits for the loop.
void SaveCommand::documentEnded(const SaveOutcome& outcome) {
    for (const QString& mp3 : outcome.mp3Files) written_.insert(mp3, outcome.document);
    if (!unended_.isEmpty()) unended_.removeFirst();
    ++ended_;
    feedLater();
}

void SaveCommand::stopAsked() {
    // The session ends its documents as stopped (it watches the signal
    // too, but this command has taken the byte that woke them both);
    // between documents there is nothing to wait for.
    if (session_) session_->cancel();
    feedLater();
}

void SaveCommand::maybeEnd() {
    if (done() || feedPending_ || next_ < files_.size() || ended_ < queued_) return;
    failures_ += host_->failures();
    // Its temporary folders go with it.
    session_.reset();
    if (StopSignal() != 0) {
        Fail(console_, QCoreApplication::translate("Orvalen", "interrupted"));
        return finish(InterruptedStatus());
    }
    if (skipped_ == files_.size())
        console_.err << QCoreApplication::translate("Orvalen", "everything was already done")
                     << Qt::endl;
    finish(failures_ == 0 ? kExitOk : kExitFailure);
}

}  // namespace orv
