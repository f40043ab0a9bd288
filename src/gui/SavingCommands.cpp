// Saving the document as MP3 files, and the folder they go into.

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>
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
// events that keep running while the save works.
class WindowSaveHost : public SaveAudioHost {
public:
    WindowSaveHost(MainWindow& form, bool& closeRequested)
        : form_(form), closeRequested_(closeRequested) {}

    void setBusy(bool busy) override {
        form_.setMousePointer(busy ? pointer::Hourglass : pointer::Default);
    }

    void progress(const SaveProgress& p) override {
        const QString text = QStringLiteral("Saving %1: %2")
                                 .arg(QFileInfo(p.document).fileName(), SaveProgressSummary(p));
        if (text != last_) {
            last_ = text;
            form_.statusBar()->showMessage(text);
        }
    }

    void keepAlive() override {
        const UserEventScope userEvents;
        QCoreApplication::processEvents();
    }

    bool cancelled() const override { return closeRequested_; }

    void finished(const SaveOutcome& outcome) override {
        form_.statusBar()->showMessage(
            outcome.mp3Files.isEmpty()
                ? QStringLiteral("Nothing was saved")
                : QStringLiteral("Saved %1 MP3 file(s)").arg(outcome.mp3Files.size()),
            10000);
        if (outcome.cancelled && closeRequested_) return;  // the window is closing
        const bool saved = !outcome.mp3Files.isEmpty();
        form_.dialogs().message(SaveOutcomeMessage(outcome), QLatin1String(kProductTitle),
                                Dialogs::Buttons::Ok,
                                saved ? Dialogs::Icon::None : Dialogs::Icon::Warning);
    }

private:
    MainWindow& form_;
    bool& closeRequested_;
    QString last_;
};

}  // namespace

void MainWindow::saveAsMp3() {
    // A second click while saving would only render the same files again.
    if (saving_) return;
    saving_ = true;
    closeAfterSave_ = false;

    SaveAudioRequest request;
    request.documentPath = pdfPathEdit->text();
    request.outputFolder = outputFolderEdit->text();
    request.voiceIndex = voiceIndex();
    request.volume = volumeSlider->value();
    request.rate = rateSlider->value();
    request.tidy = tidyCheck->isChecked();
    WindowSaveHost host(*this, closeAfterSave_);
    SaveDocumentAsMp3(platform(), dialogs(), voiceLister.get(), &readingVoice, request, host);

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
    s.run(104, [&] { outputFolderEdit->setText(WithTrailingSeparator(folder)); });
}

void MainWindow::outputFolderChanged() {
    RunUnreportedHandler(dialogs(), locators::outputFolderChanged, [&] {
        settings().write(QLatin1String(keys::OutputFolder), outputFolderEdit->text());
    });
}

}  // namespace orv
