// SPDX-License-Identifier: GPL-3.0-or-later
// Saving the document as MP3 files beside the window: the window starts a
// save and goes on answering; the save tells its progress and its end.

#include "gui/SavingController.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QStatusBar>

#include "core/ErrorReport.h"
#include "core/FileUtil.h"
#include "export/SaveAudio.h"
#include "gui/MainWindow.h"
#include "gui/Startup.h"

namespace orv {

namespace {

// Whole percent, rounded down: 100% only once all is done.
int Percent(double share) {
    return qBound(0, int(share * 100 + 1e-9), 100);
}

// "1 MP3 file", "3 MP3 files", "no MP3 files": as a listener hears it.
QString FileCount(qsizetype count) {
    if (count == 0) return QString::fromLatin1(savingText::NoFiles);
    if (count == 1) return QString::fromLatin1(savingText::OneFile);
    return QString::fromLatin1(savingText::Files).arg(count);
}

// The window's side of a save: the pointer, progress in the status bar, and
// the message that ends it.
class WindowSaveHost : public SaveAudioHost {
public:
    WindowSaveHost(MainWindow& form, const WindowControls& ui, const bool& closeRequested,
                   const bool& stopRequested)
        : form_(form), ui_(ui), closeRequested_(closeRequested), stopRequested_(stopRequested) {}

    void setBusy(bool busy) override {
        form_.setMousePointer(busy ? pointer::Hourglass : pointer::Default);
    }

    void progress(const SaveProgress& p) override {
        // The bar moves with each percent; the status changes with each part
        // and each tenth of the way, and a screen reader is told of each.
        const int percent = Percent(p.done);
        const QString timeLeft =
            p.secondsLeft > 0 && p.done < 1 ? SaveTimeLeft(p.secondsLeft) : QString();
        QProgressBar* bar = ui_.saveProgress;
        bar->setValue(percent);
        bar->setFormat(timeLeft.isEmpty()
                           ? QString::fromLatin1(savingText::BarDone)
                           : QString::fromLatin1(savingText::BarDoneAndLeft).arg(timeLeft));
        if (bar->accessibleDescription() != bar->text()) bar->setAccessibleDescription(bar->text());

        const int tenth = percent / 10;
        if (p.piece == piece_ && tenth == tenth_) return;
        piece_ = p.piece;
        tenth_ = tenth;
        const QString name = QFileInfo(p.document).fileName();
        QString status = p.piece == 0
                             ? QString::fromLatin1(savingText::TakingOut).arg(name)
                             : QString::fromLatin1(savingText::Part)
                                   .arg(name, QString::number(p.piece), QString::number(p.pieces),
                                        QString::number(percent));
        if (p.piece > 0 && !timeLeft.isEmpty()) status += QStringLiteral(", ") + timeLeft;
        form_.showStatus(status);
    }

    bool cancelled() const override { return closeRequested_ || stopRequested_; }

    void finished(const SaveOutcome& outcome) override {
        // What stays in the status bar: how many files went where.
        const qsizetype saved = outcome.mp3Files.size();
        const QString folder =
            saved == 0
                ? QString()
                : QDir::toNativeSeparators(QFileInfo(outcome.mp3Files.first()).absolutePath());
        if (outcome.cancelled) {
            form_.showStatus(
                saved == 0
                    ? QString::fromLatin1(savingText::Stopped).arg(FileCount(0))
                    : QString::fromLatin1(savingText::StoppedIn).arg(FileCount(saved), folder));
        } else if (saved == 0) {
            form_.showStatus(QString::fromLatin1(savingText::NothingSaved));
        } else {
            form_.showStatus(QString::fromLatin1(savingText::Saved).arg(FileCount(saved), folder));
        }
        if (outcome.cancelled && closeRequested_) return;  // the window is closing
        form_.dialogs().message(SaveOutcomeMessage(outcome), QLatin1String(kProductTitle),
                                Dialogs::Buttons::Ok,
                                saved > 0 ? Dialogs::Icon::None : Dialogs::Icon::Warning);
    }

private:
    MainWindow& form_;
    const WindowControls& ui_;
    const bool& closeRequested_;
    const bool& stopRequested_;
    int piece_ = -1;
    int tenth_ = -1;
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
    // Already stopping to close, or asking: the window waits.
    if (closeRequested_ || asking_) return true;
    asking_ = true;
    const Dialogs::Answer answer =
        window_.dialogs().message(closeQuestion(), QLatin1String(kProductTitle),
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
        files.isEmpty() ? QString::fromLatin1(savingText::CloseKeepsNone)
        : files.size() <= kNamed
            ? QString::fromLatin1(savingText::CloseKeeps).arg(names.join(QStringLiteral(", ")))
            : QString::fromLatin1(savingText::CloseKeepsMore)
                  .arg(names.join(QStringLiteral(", ")), QString::number(files.size() - kNamed));
    return QString::fromLatin1(savingText::CloseQuestion) + QStringLiteral("\r\n\r\n") + kept;
}

void SavingController::stop() {
    if (!saving_ || stopRequested_) return;
    stopRequested_ = true;
    window_.showStatus(QString::fromLatin1(savingText::Stopping));
    if (session_) session_->cancel();
}

void SavingController::save() {
    // A second click while saving would only render the same files again.
    if (saving_) return;
    saving_ = true;
    closeRequested_ = false;
    stopRequested_ = false;
    ui_.saveProgress->reset();
    ui_.saveProgress->setFormat(QString::fromLatin1(savingText::BarDone));
    window_.statusBar()->addPermanentWidget(ui_.saveProgress);
    ui_.saveProgress->show();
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
    host_ = std::make_unique<WindowSaveHost>(window_, ui_, closeRequested_, stopRequested_);
    session_ = std::make_unique<SaveSession>(window_.platform(), window_.dialogs(), EncoderCount());
    QObject::connect(session_.get(), &SaveSession::becameIdle, &window_, [this] { ended(); });
    QObject::connect(session_.get(), &SaveSession::stepFailed, &window_,
                     [this](const StepFailure& f) { ReportError(window_.dialogs(), f); });
    session_->enqueue(window_.voiceLister(), request, *host_);
}

void SavingController::ended() {
    ui_.saveMp3Button->setEnabled(true);
    // Keyboard users go on from the button that started the save.
    if (ui_.cancelSaveButton->hasFocus()) ui_.saveMp3Button->setFocus();
    window_.statusBar()->removeWidget(ui_.cancelSaveButton);
    window_.statusBar()->removeWidget(ui_.saveProgress);
    saving_ = false;
    if (closeRequested_) window_.close();
}

}  // namespace orv
