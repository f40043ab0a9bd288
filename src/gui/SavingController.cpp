// SPDX-License-Identifier: GPL-3.0-or-later
// Saving the document as audio files beside the window: the window starts a
// save and goes on answering; the save tells its progress and its end.

#include "gui/SavingController.h"

#include <QLocale>
#include <QProgressBar>

#include "core/ErrorReport.h"
#include "core/Failure.h"
#include "core/FileUtil.h"
#include "core/Platform.h"
#include "export/SaveAudio.h"
#include "export/SaveSession.h"
#include "gui/SavingTexts.h"
#include "gui/SavingView.h"
#include "gui/Startup.h"
#include "gui/WindowHost.h"
#include "gui/WindowSaveHost.h"
#include "speech/Voice.h"
#include "speech/VoiceChoice.h"
#include "speech/VoiceTexts.h"

namespace orv {

SavingController::SavingController(WindowHost& host, SavingView& view, QObject* parent)
    : QObject(parent), host_(host), view_(view) {}

SavingController::~SavingController() {
    // A save still under way ends first: its encoders and files go, and
    // then the host it tells.
    session_.reset();
}

bool SavingController::closeRequested() {
    if (!saving_) return false;
    // Already stopping to close, or asking: the window waits.
    if (closeRequested_ || asking_) return true;
    asking_ = true;
    const Dialogs::Answer answer =
        host_.dialogs().message(closeQuestion(), QLatin1String(kProductTitle),
                                Dialogs::Buttons::YesNo, Dialogs::Icon::Warning);
    asking_ = false;
    if (answer != Dialogs::Answer::Yes) return true;
    // The save may have ended while the question showed.
    if (!saving_) return false;
    // The save stops at its next step and closes the window then; its
    // unfinished files are removed first.
    closeRequested_ = true;
    if (session_) session_->cancel();
    return true;
}

QString SavingController::closeQuestion() const {
    // Named in full up to a point: a book saved by chapter has hundreds.
    constexpr qsizetype kNamed = 10;
    const QStringList files = session_ ? session_->finishedFiles() : QStringList();
    QStringList names;
    for (qsizetype i = 0; i < files.size() && i < kNamed; ++i) names.append(FileNameOf(files[i]));
    const QString kept =
        files.isEmpty() ? QCoreApplication::translate("Orvalen", savingText::CloseKeepsNone)
                              .arg(FormatWord(format_))
        : files.size() <= kNamed
            ? QCoreApplication::translate("Orvalen", savingText::CloseKeeps)
                  .arg(names.join(QStringLiteral(", ")))
            : QCoreApplication::translate("Orvalen", savingText::CloseKeepsMore)
                  .arg(names.join(QStringLiteral(", ")), QLocale().toString(files.size() - kNamed));
    return QCoreApplication::translate("Orvalen", savingText::CloseQuestion) +
           QStringLiteral("\r\n\r\n") + kept;
}

void SavingController::stop() {
    if (!saving_ || stopRequested_) return;
    stopRequested_ = true;
    host_.showStatus(QCoreApplication::translate("Orvalen", savingText::Stopping));
    if (session_) session_->cancel();
}

bool SavingController::takeSavableVoice(SaveAudioRequest& request) {
    Voice* lister = view_.voiceLister();
    if (!lister) return true;  // the save itself says what is missing
    std::optional<VoiceList> voices;
    try {
        voices = lister->voices();
    } catch (const Failure&) {
        return true;
    }
    // No voice chosen speaks with the list's first.
    const int index = request.voiceIndex == -1 ? 0 : request.voiceIndex;
    if (index < 0 || index >= voices->count() || voices->at(index).canSave) return true;
    const int instead = SavableVoiceFor(*voices, index);
    QString text = QCoreApplication::translate("Orvalen", voiceText::ReadsAloudOnly)
                       .arg(voices->at(index).description()) +
                   QStringLiteral("\r\n\r\n");
    Dialogs::Answer answer = Dialogs::Answer::No;
    askingVoice_ = true;
    if (instead < 0) {
        host_.dialogs().message(
            text + QCoreApplication::translate("Orvalen", voiceText::NoVoiceCanSave),
            QLatin1String(kProductTitle), Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
    } else {
        text += QCoreApplication::translate("Orvalen", voiceText::SaveWithInstead)
                    .arg(voices->at(instead).description());
        answer = host_.dialogs().message(text, QLatin1String(kProductTitle),
                                         Dialogs::Buttons::YesNo, Dialogs::Icon::Warning);
    }
    askingVoice_ = false;
    if (answer != Dialogs::Answer::Yes) {
        host_.showStatus(QCoreApplication::translate("Orvalen", savingText::NothingSaved));
        return false;
    }
    request.voiceIndex = instead;
    return true;
}

void SavingController::save() {
    // A second click while saving would only render the same files again.
    if (saving_ || askingVoice_) return;
    SaveAudioRequest request = view_.saveRequest();
    if (!takeSavableVoice(request)) return;
    saving_ = true;
    format_ = request.format;
    closeRequested_ = false;
    stopRequested_ = false;
    view_.saveProgress()->reset();
    view_.saveProgress()->setFormat(QCoreApplication::translate("Orvalen", savingText::BarDone));
    view_.showSaveControls(true);

    // The save is a job beside the window: the window goes on answering,
    // and a reading goes on beside it.
    session_.reset();
    saveHost_ = std::make_unique<WindowSaveHost>(host_, view_.saveProgress(), closeRequested_,
                                                 stopRequested_, request.format);
    session_ = std::make_unique<SaveSession>(host_.platform(), EncoderCount());
    connect(session_.get(), &SaveSession::becameIdle, this, [this] { ended(); });
    connect(session_.get(), &SaveSession::stepFailed, this,
            [this](const StepFailure& f) { ReportError(host_.dialogs(), f); });
    session_->enqueue(view_.voiceLister(), request, *saveHost_);
}

void SavingController::ended() {
    view_.showSaveControls(false);
    saving_ = false;
    if (closeRequested_) view_.closeWindow();
}

}  // namespace orv
