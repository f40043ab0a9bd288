// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <memory>

#include "export/AudioFormat.h"

namespace orv {

class SaveAudioHost;
struct SaveAudioRequest;
class SaveSession;
class SavingView;
class WindowHost;

// The save beside the window: "Save Audio As MP3" starts a save session and
// returns; the status bar shows its progress with a progress bar and a
// Cancel button, and a message box its end. A reading goes on beside it.
class SavingController : public QObject {
    Q_OBJECT

public:
    SavingController(WindowHost& host, SavingView& view, QObject* parent = nullptr);
    // A save still under way is stopped, its unfinished files removed.
    ~SavingController() override;

    // Saves the document in the window's boxes with the controls' voice,
    // volume and rate; nothing while a save runs.
    void save();
    // Stops the save under way (Cancel, Escape); its finished files stay.
    void stop();
    bool running() const { return saving_; }
    // The window is asked to close: false when nothing stands in the way.
    // While a save runs the user is asked whether to stop it; true keeps the
    // window for now: it stays when the answer is No, and closes once the
    // save has stopped when it is Yes.
    bool closeRequested();

private:
    // A voice that reads aloud only cannot save: the user is offered the
    // one closest in language that can, and the request takes it. False
    // when nothing is to be saved.
    bool takeSavableVoice(SaveAudioRequest& request);
    // The session's last document is done: ready for another save.
    void ended();
    // "A save is under way. Stop it and close?", with the files a stop keeps.
    QString closeQuestion() const;

    WindowHost& host_;
    SavingView& view_;
    bool saving_ = false;
    bool asking_ = false;                    // the close question is showing
    bool askingVoice_ = false;               // the question of another voice is showing
    bool closeRequested_ = false;            // the user chose to stop the save and close
    bool stopRequested_ = false;             // the user asked the save to stop
    AudioFormat format_ = AudioFormat::Mp3;  // of the save under way
    // The save under way or the last one; the host outlives its session.
    std::unique_ptr<SaveAudioHost> saveHost_;
    std::unique_ptr<SaveSession> session_;
};

}  // namespace orv
