// SPDX-License-Identifier: GPL-3.0-or-later
// Saving the document as MP3 files, and the folder they go into.

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QStatusBar>

#include "core/ErrorReport.h"
#include "core/FileUtil.h"
#include "core/Locators.h"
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

void MainWindow::buildSaveControls() {
    // In the status bar only while a save runs: even hidden, a button there
    // would make the bar taller, and the window with it.
    ui_.cancelSaveButton = new QPushButton(QStringLiteral("Ca&ncel"), statusBar());
    ui_.cancelSaveButton->setObjectName(QStringLiteral("CancelSave"));
    ui_.cancelSaveButton->setAccessibleName(QStringLiteral("Cancel"));
    ui_.cancelSaveButton->setAccessibleDescription(QStringLiteral("Stop saving MP3 files"));
    ui_.cancelSaveButton->hide();
    connect(ui_.cancelSaveButton, &QPushButton::clicked, this, [this] { stopSaving(); });
}

void MainWindow::stopSaving() {
    if (!saving_ || stopSave_) return;
    stopSave_ = true;
    showStatus(QStringLiteral("Stopping the save..."));
}

void MainWindow::saveAsMp3() {
    // A second click while saving would only render the same files again.
    if (saving_) return;
    saving_ = true;
    closeAfterSave_ = false;
    stopSave_ = false;
    statusBar()->addPermanentWidget(ui_.cancelSaveButton);
    ui_.cancelSaveButton->show();
    // The one command that conflicts with a save is another save: its
    // button waits, and the status bar says why. Keyboard users go on from
    // the Cancel button.
    if (ui_.saveMp3Button->hasFocus()) ui_.cancelSaveButton->setFocus();
    ui_.saveMp3Button->setEnabled(false);

    SaveAudioRequest request;
    request.documentPath = ui_.pdfPathEdit->text();
    request.outputFolder = ui_.outputFolderEdit->text();
    request.voiceIndex = voiceIndex();
    request.volume = ui_.volumeSlider->value();
    request.rate = ui_.rateSlider->value();
    request.tidy = ui_.tidyCheck->isChecked();
    // The save is a job beside the window: the window goes on answering,
    // and a reading goes on beside it.
    saveSession_.reset();
    saveHost_ = std::make_unique<WindowSaveHost>(*this, closeAfterSave_, stopSave_);
    saveSession_ = std::make_unique<SaveSession>(platform(), dialogs(), EncoderCount());
    connect(saveSession_.get(), &SaveSession::becameIdle, this, [this] { saveEnded(); });
    saveSession_->enqueue(voiceLister_.get(), request, *saveHost_);
}

void MainWindow::saveEnded() {
    ui_.saveMp3Button->setEnabled(true);
    // Keyboard users go on from the button that started the save.
    if (ui_.cancelSaveButton->hasFocus()) ui_.saveMp3Button->setFocus();
    statusBar()->removeWidget(ui_.cancelSaveButton);
    saving_ = false;
    if (closeAfterSave_) close();
}

void MainWindow::chooseOutputFolder() {
    Statements s(dialogs(), QLatin1String(locators::chooseOutputFolder), &closing_);
    QString folder;
    s.run(100,
          [&] { folder = dialogs().browseForFolder(QStringLiteral("Please select folder:")); });
    if (s.test(102, [&] { return folder.isEmpty(); })) return;
    // The root "/" already ends in a separator and is taken as it is.
    s.run(104, [&] { ui_.outputFolderEdit->setText(WithTrailingSeparator(folder)); });
}

void MainWindow::outputFolderChanged() {
    RunUnreportedHandler(dialogs(), locators::outputFolderChanged, [&] {
        settings().write(QLatin1String(keys::OutputFolder), ui_.outputFolderEdit->text());
    });
}

}  // namespace orv
