// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

namespace orv {

// Where a reading stands. The read button shows it, and each change says
// what a listener needs to hear.
class ReadingSession : public QObject {
    Q_OBJECT

public:
    enum class State {
        Idle,     // the button starts a reading
        Playing,  // it pauses
        Paused,   // it resumes
        // The voice said the last of the text; the button goes on offering to
        // pause, as it did while the reading played.
        Ended,
    };

    using QObject::QObject;

    State state() const { return state_; }
    // The button's caption for the state, "&" and all.
    static QString Caption(State state);
    // The button pauses: the reading plays, or played to its end.
    bool offersPause() const { return state_ == State::Playing || state_ == State::Ended; }
    // The reading's voice has text left to say, playing or paused, even
    // after an edit put the button back to "Start Reading".
    bool speaking() const { return speaking_; }
    void setSpeaking(bool speaking) { speaking_ = speaking; }

    // The moves of a reading. Those given whether the voice did as asked say
    // so only when it did.
    void start();
    // A voice was given the text to play from: "Reading…".
    void play();
    void resume(bool voiceResumed);
    void pause(bool voicePaused);
    // The voice was heard to the end of the text.
    void end();
    // The reading ends where it was: "Stopped reading" when its voice still
    // spoke.
    void stop();
    // The text changed under the reading: the button starts a new one, and
    // a voice still speaking speaks on until it is stopped.
    void leave();
    // Sets the state as it stands, with nothing said: for a reading whose
    // state was set up elsewhere.
    void setState(State state);

signals:
    void stateChanged(orv::ReadingSession::State state);
    // What the status line says of the change.
    void told(const QString& status);

private:
    State state_ = State::Idle;
    bool speaking_ = false;
};

}  // namespace orv
