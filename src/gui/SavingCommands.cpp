// SPDX-License-Identifier: GPL-3.0-or-later
// The save's controls, and the folder and the format of the files; the save
// itself runs beside the window (SavingController.cpp).

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QStatusBar>

#include "core/ErrorReport.h"
#include "core/FileUtil.h"
#include "core/Locators.h"
#include "gui/MainWindow.h"
#include "gui/SavingController.h"
#include "gui/Startup.h"

namespace orv {

void MainWindow::buildSaveControls() {
    // In the status bar only while a save runs: even hidden, a button there
    // would make the bar taller, and the window with it.
    ui_.cancelSaveButton = new QPushButton(tr("Ca&ncel"), statusBar());
    ui_.cancelSaveButton->setObjectName(QStringLiteral("CancelSave"));
    ui_.cancelSaveButton->setAccessibleName(tr("Cancel"));
    ui_.cancelSaveButton->setAccessibleDescription(tr("Stop saving the audio files"));
    ui_.cancelSaveButton->hide();
    // The share done and the time left, on a bar that needs no more room
    // than the status bar gives beside the status.
    ui_.saveProgress = new QProgressBar(statusBar());
    ui_.saveProgress->setObjectName(QStringLiteral("SaveProgress"));
    ui_.saveProgress->setAccessibleName(
        QCoreApplication::translate("Orvalen", savingText::ProgressName));
    ui_.saveProgress->setRange(0, 100);
    ui_.saveProgress->setTextVisible(true);
    // Wide enough for its longest text, and no wider.
    ui_.saveProgress->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral(
                                        "100% done, about 10 hours 55 minutes left")) +
                                    24);
    ui_.saveProgress->hide();
    connect(ui_.cancelSaveButton, &QPushButton::clicked, this, [this] { saving_->stop(); });
}

SaveAudioRequest MainWindow::saveRequest() const {
    SaveAudioRequest request;
    request.documentPath = ui_.pdfPathEdit->text();
    request.outputFolder = ui_.outputFolderEdit->text();
    request.voiceIndex = voiceIndex();
    request.volume = ui_.volumeSlider->value();
    request.rate = ui_.rateSlider->value();
    request.tidy = ui_.tidyCheck->isChecked();
    request.notes = notesChoice();
    request.chapterFiles = ui_.chapterFilesCheck->isChecked();
    request.format = saveFormat();
    request.pronunciations = pronunciations_;
    return request;
}

void MainWindow::showSaveControls(bool saving) {
    if (saving) {
        statusBar()->addPermanentWidget(ui_.saveProgress);
        ui_.saveProgress->show();
        statusBar()->addPermanentWidget(ui_.cancelSaveButton);
        ui_.cancelSaveButton->show();
        // The one command that conflicts with a save is another save: its
        // button waits, and the status bar says why. Keyboard users go on
        // from the Cancel button.
        if (ui_.saveMp3Button->hasFocus()) ui_.cancelSaveButton->setFocus();
        ui_.saveMp3Button->setEnabled(false);
        return;
    }
    ui_.saveMp3Button->setEnabled(true);
    // Keyboard users go on from the button that started the save.
    if (ui_.cancelSaveButton->hasFocus()) ui_.saveMp3Button->setFocus();
    statusBar()->removeWidget(ui_.cancelSaveButton);
    statusBar()->removeWidget(ui_.saveProgress);
}

void MainWindow::saveAsMp3() {
    saving_->save();
}

void MainWindow::stopSaving() {
    saving_->stop();
}

bool MainWindow::isSaving() const {
    return saving_->running();
}

void MainWindow::chooseOutputFolder() {
    Statements s(dialogs(), QLatin1String(locators::chooseOutputFolder), &closing_);
    QString folder;
    s.run(100, [&] { folder = dialogs().browseForFolder(tr("Please select folder:")); });
    if (s.test(102, [&] { return folder.isEmpty(); })) return;
    // The root "/" already ends in a separator and is taken as it is.
    s.run(104, [&] { ui_.outputFolderEdit->setText(WithTrailingSeparator(folder)); });
}

AudioFormat MainWindow::saveFormat() const {
    return FormatNamed(ui_.saveFormatList->currentData().toString()).value_or(AudioFormat::Mp3);
}

void MainWindow::saveFormatChosen() {
    RunUnreportedHandler(dialogs(), locators::saveFormatChosen, [&] {
        settings().write(QLatin1String(keys::SaveFormat), FormatName(saveFormat()));
    });
    // A closed list's new choice goes unsaid by screen readers.
    showStatus(QCoreApplication::translate("Orvalen", savingText::FormatChosen)
                   .arg(ui_.saveFormatList->currentText()));
}

void MainWindow::outputFolderChanged() {
    RunUnreportedHandler(dialogs(), locators::outputFolderChanged, [&] {
        settings().write(QLatin1String(keys::OutputFolder), ui_.outputFolderEdit->text());
    });
}

}  // namespace orv
