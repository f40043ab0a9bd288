// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "export/AudioFormat.h"
#include "export/SaveAudioHost.h"

class QProgressBar;

namespace orv {

class WindowHost;

// The window's side of a save: the pointer, progress on the bar and in the
// status line, and the message that ends it. The flags say whether the user
// asked the save to stop, and whether to close the window.
class WindowSaveHost : public SaveAudioHost {
public:
    WindowSaveHost(WindowHost& window, QProgressBar* bar, const bool& closeRequested,
                   const bool& stopRequested, AudioFormat format = AudioFormat::Mp3)
        : window_(window),
          bar_(bar),
          closeRequested_(closeRequested),
          stopRequested_(stopRequested),
          format_(format) {}

    void setBusy(bool busy) override;
    void progress(const SaveProgress& p) override;
    bool cancelled() const override { return closeRequested_ || stopRequested_; }
    void finished(const SaveOutcome& outcome) override;

    // "1 MP3 file", "3 M4B files", "no Opus files": as a listener hears it.
    static QString FileCount(qsizetype count, AudioFormat format = AudioFormat::Mp3);

private:
    WindowHost& window_;
    QProgressBar* bar_;
    const bool& closeRequested_;
    const bool& stopRequested_;
    AudioFormat format_;
    int piece_ = -1;
    int tenth_ = -1;
};

}  // namespace orv
