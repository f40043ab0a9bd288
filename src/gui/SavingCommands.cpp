// Saving the document as MP3 files, and the folder they go into.

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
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
// events that keep running while the save works.
class WindowSaveHost : public SaveAudioHost {
public:
    WindowSaveHost(MainWindow& form, const bool& closeRequested, const bool& stopRequested)
        : form_(form), closeRequested_(closeRequested), stopRequested_(stopRequested) {}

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
    QString last_;
};

// Escape stops the save while one runs, and only then. It is looked at
// before any shortcut of the window, so it means nothing else meanwhile;
// in a box the save shows it closes the box, as ever.
class EscapeStopsSave : public QObject {
public:
    explicit EscapeStopsSave(MainWindow& form) : form_(form) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier) return false;
        const auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window() != &form_) return false;
        // Taking the override keeps shortcuts out; the key press follows.
        event->accept();
        if (type == QEvent::KeyPress) form_.stopSaving();
        return true;
    }

private:
    MainWindow& form_;
};

}  // namespace

void MainWindow::buildSaveControls() {
    cancelSaveButton = new QPushButton(QStringLiteral("&Cancel"));
    cancelSaveButton->setObjectName(QStringLiteral("CancelSave"));
    cancelSaveButton->setAccessibleName(QStringLiteral("Cancel"));
    cancelSaveButton->setAccessibleDescription(QStringLiteral("Stop saving MP3 files"));
    cancelSaveButton->hide();
    statusBar()->addPermanentWidget(cancelSaveButton);
    connect(cancelSaveButton, &QPushButton::clicked, this, [this] { stopSaving(); });
}

void MainWindow::stopSaving() {
    if (!saving_ || stopSave_) return;
    stopSave_ = true;
    statusBar()->showMessage(QStringLiteral("Stopping the save..."));
}

void MainWindow::saveAsMp3() {
    // A second click while saving would only render the same files again.
    if (saving_) return;
    saving_ = true;
    closeAfterSave_ = false;
    stopSave_ = false;
    cancelSaveButton->show();
    const EscapeStopsSave escape(*this);

    SaveAudioRequest request;
    request.documentPath = pdfPathEdit->text();
    request.outputFolder = outputFolderEdit->text();
    request.voiceIndex = voiceIndex();
    request.volume = volumeSlider->value();
    request.rate = rateSlider->value();
    WindowSaveHost host(*this, closeAfterSave_, stopSave_);
    SaveDocumentAsMp3(platform(), dialogs(), voiceLister.get(), &readingVoice, request, host);

    // Keyboard users go on from the button that started the save.
    if (cancelSaveButton->hasFocus()) saveMp3Button->setFocus();
    cancelSaveButton->hide();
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
