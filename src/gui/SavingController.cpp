// SPDX-License-Identifier: GPL-3.0-or-later
// Saving the document as MP3 files beside the window: the window starts a
// save and goes on answering; the save tells its progress and its end.

#include "gui/SavingController.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QStatusBar>

#include "core/ErrorReport.h"
#include "export/SaveAudio.h"
#include "gui/MainWindow.h"
#include "gui/Startup.h"

namespace orv {

namespace {

// The window's side of a save: the pointer, progress in the status bar, and
// the message that ends it.
class WindowSaveHost : public SaveAudioHost {
public:
    WindowSaveHost(MainWindow& form, const bool& closeRequested, const bool& stopRequested)
        : form_(form), closeRequested_(closeRequested), stopRequested_(stopRequested) {}

    void setBusy(bool busy) override {
        form_.setMousePointer(busy ? pointer::Hourglass : pointer::Default);
    }

    void progress(const SaveProgress& p) override {
        // The status changes with each part, each file and each twentieth
        // of the way; a screen reader is told at once only of a new part.
        const int step = int(p.done * 20);
        if (p.piece == piece_ && p.mp3Written == written_ && step == step_) return;
        const bool newPart = p.piece != piece_;
        piece_ = p.piece;
        written_ = p.mp3Written;
        step_ = step;
        form_.showStatus(QStringLiteral("Saving %1: %2")
                             .arg(QFileInfo(p.document).fileName(), SaveProgressSummary(p)),
                         newPart ? MainWindow::Announce::Yes : MainWindow::Announce::No);
    }

    bool cancelled() const override { return closeRequested_ || stopRequested_; }

    void finished(const SaveOutcome& outcome) override {
        const int saved = outcome.mp3Files.size();
        form_.statusBar()->showMessage(
            outcome.cancelled ? QStringLiteral("Saving was stopped; %1 MP3 file(s) kept").arg(saved)
            : saved == 0      ? QStringLiteral("Nothing was saved")
                              : QStringLiteral("Saved %1 MP3 file(s)").arg(saved),
            10000);
        if (outcome.cancelled && closeRequested_) return;  // the window is closing
        form_.dialogs().message(SaveOutcomeMessage(outcome), QLatin1String(kProductTitle),
                                Dialogs::Buttons::Ok,
                                saved > 0 ? Dialogs::Icon::None : Dialogs::Icon::Warning);
    }

private:
    MainWindow& form_;
    const bool& closeRequested_;
    const bool& stopRequested_;
    int piece_ = -1;
    int written_ = -1;
    int step_ = -1;
};

}  // namespace

SavingController::SavingController(MainWindow& window, const WindowControls& ui)
    : window_(window), ui_(ui) {}

SavingController::~SavingController() {
    // A save still under way ends first: its encoders and files go, and
    // then the host it tells.
    session_.reset();
}

bool SavingController::closeRequested() {
    if (!saving_) return false;
    // The save stops at its next step and closes the window then; its
    // files are cleaned up first.
    closeRequested_ = true;
    return true;
}

void SavingController::stop() {
    if (!saving_ || stopRequested_) return;
    stopRequested_ = true;
    window_.showStatus(QStringLiteral("Stopping the save..."));
}

void SavingController::save() {
    // A second click while saving would only render the same files again.
    if (saving_) return;
    saving_ = true;
    closeRequested_ = false;
    stopRequested_ = false;
    window_.statusBar()->addPermanentWidget(ui_.cancelSaveButton);
    ui_.cancelSaveButton->show();
    // The one command that conflicts with a save is another save: its
    // button waits, and the status bar says why. Keyboard users go on from
    // the Cancel button.
    if (ui_.saveMp3Button->hasFocus()) ui_.cancelSaveButton->setFocus();
    ui_.saveMp3Button->setEnabled(false);

    SaveAudioRequest request;
    request.documentPath = ui_.pdfPathEdit->text();
    request.outputFolder = ui_.outputFolderEdit->text();
    request.voiceIndex = window_.voiceIndex();
    request.volume = ui_.volumeSlider->value();
    request.rate = ui_.rateSlider->value();
    request.tidy = ui_.tidyCheck->isChecked();
    request.chapterFiles = ui_.chapterFilesCheck->isChecked();
    // The save is a job beside the window: the window goes on answering,
    // and a reading goes on beside it.
    session_.reset();
    host_ = std::make_unique<WindowSaveHost>(window_, closeRequested_, stopRequested_);
    session_ = std::make_unique<SaveSession>(window_.platform(), window_.dialogs(), EncoderCount());
    QObject::connect(session_.get(), &SaveSession::becameIdle, &window_, [this] { ended(); });
    session_->enqueue(window_.voiceLister(), request, *host_);
}

void SavingController::ended() {
    ui_.saveMp3Button->setEnabled(true);
    // Keyboard users go on from the button that started the save.
    if (ui_.cancelSaveButton->hasFocus()) ui_.saveMp3Button->setFocus();
    window_.statusBar()->removeWidget(ui_.cancelSaveButton);
    saving_ = false;
    if (closeRequested_) window_.close();
}

}  // namespace orv
