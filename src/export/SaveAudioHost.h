// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace orv {

struct SaveProgress {
    QString document;
    int piece = 0;       // the piece being spoken, from 1; 0 while the text is taken out
    int pieces = 0;      // pieces that give an MP3 file
    double spoken = 0;   // share of the text spoken into WAV files, 0..1
    double encoded = 0;  // share of the text encoded into MP3 files, 0..1
    // Share of the whole save done, 0..1: speaking and encoding weighed by
    // how long each takes.
    double done = 0;
    double secondsLeft = -1;  // an estimate; below 0 while there is none
    int mp3Written = 0;
};

struct SaveOutcome {
    QString document;
    QStringList mp3Files;   // the MP3 files written, in order
    QStringList problems;   // why a piece, or everything, was not saved
    QStringList notes;      // what the user should know besides (a folder made)
    qint64 characters = 0;  // of the text the document gave
    bool cancelled = false;
    bool savedAll() const { return problems.isEmpty() && !cancelled && !mp3Files.isEmpty(); }
};

// Whoever runs a save: the window or the command line.
class SaveAudioHost {
public:
    virtual ~SaveAudioHost() = default;
    // The save of a document is under way (true) or over (false).
    virtual void setBusy(bool /*busy*/) {}
    virtual void progress(const SaveProgress& /*progress*/) {}
    // True once the save should stop (the window closes, Cancel, Ctrl+C);
    // asked at each step of the save. A host that can tell the session
    // at once calls SaveSession::cancel() too.
    virtual bool cancelled() const { return false; }
    // The message that ends the save of a document.
    virtual void finished(const SaveOutcome& /*outcome*/) {}
};

}  // namespace orv
