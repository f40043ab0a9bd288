// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "export/SaveSession.h"

class QProgressBar;

namespace orv {

class Voice;

// What a save needs of the window beyond its status line: what to save
// (the controls' document, folder, voice and choices), the voices, the save's
// own controls, and the window's end.
class SavingView {
public:
    virtual SaveAudioRequest saveRequest() const = 0;
    // Lists the installed voices; null before start-up made it.
    virtual Voice* voiceLister() const = 0;
    // The progress bar and the Cancel button show in the status bar while a
    // save runs, and the save button waits.
    virtual void showSaveControls(bool saving) = 0;
    virtual QProgressBar* saveProgress() const = 0;
    // The save stopped so that the window could close: it closes now.
    virtual void closeWindow() = 0;

protected:
    ~SavingView() = default;
};

}  // namespace orv
