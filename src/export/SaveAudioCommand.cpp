// The "Save Audio As MP3" button.

#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QSlider>
#include <QStatusBar>

#include "app/ErrorReport.h"
#include "app/Form1.h"
#include "app/Startup.h"
#include "export/SaveAudio.h"

namespace orv {

namespace {

// The window's side of a save: the pointer, progress in the status bar, and
// events that keep running while the save works.
class WindowSaveHost : public SaveAudioHost {
public:
    // cancelled() reads the referenced flag, so a change to it made while keepAlive() runs events
    // is seen by the save at its next step.
    WindowSaveHost(Form1& form, bool& closeRequested)
        : form_(form), closeRequested_(closeRequested) {}

    void setPointer(int code) override { form_.setMousePointer(code); }

    // The status bar is only rewritten when the text changes. The percentage is rounded, so a
    // textDone of 0.625 shows as 63%.
    void progress(const SaveProgress& p) override {
        const QString name = QFileInfo(p.document).fileName();
        QString text;
        if (p.piece == 0) {
            text = QStringLiteral("Saving %1: taking out the text...").arg(name);
        } else {
            text = QStringLiteral(
                       "Saving %1: part %2 of %3, %4% of the text spoken, %5 MP3 file(s) written")
                       .arg(name)
                       .arg(p.piece)
                       .arg(p.pieces)
                       .arg(qRound(p.textDone * 100))
                       .arg(p.mp3Written);
        }
        if (text != last_) {
            last_ = text;
            form_.statusBar()->showMessage(text);
        }
    }

    // While events run here, another click on PushButton8 returns at once, because saving_ stays
    // true until the save ends.
    void keepAlive() override {
        const UserEventScope userEvents;
        QCoreApplication::processEvents();
    }

    bool cancelled() const override { return closeRequested_; }

    // The status message stays for 10000 ms. No dialog appears when the save was stopped because
    // the window is closing, and the warning icon is shown only when nothing was saved.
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
    Form1& form_;
    bool& closeRequested_;
    QString last_;
};

}  // namespace

// The save runs to its end inside SaveDocumentAsMp3. Clearing closeAfterSave_ first means an
// earlier request cannot stop this save, and a close asked for during the save happens only after
// the flags are reset.
void Form1::PushButton8_Click() {
    // A second click while saving would only render the same files again.
    if (saving_) return;
    saving_ = true;
    closeAfterSave_ = false;

    SaveAudioRequest request;
    request.documentPath = Text1->text();
    request.outputFolder = Text3->text();
    request.voiceIndex = comboListIndex();
    request.volume = Slider1->value();
    request.rate = Slider2->value();
    WindowSaveHost host(*this, closeAfterSave_);
    SaveDocumentAsMp3(platform(), dialogs(), EnumVoice.get(), &Voice, request, host);

    saving_ = false;
    if (closeAfterSave_) close();
}

}  // namespace orv
