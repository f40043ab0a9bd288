// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/ReadingSession.h"

#include <QCoreApplication>
#include <utility>

#include "gui/ReadingTexts.h"

namespace orv {

// Playing and Ended both fall through to the Pause caption, as offersPause treats them alike.
QString ReadingSession::Caption(State state) {
    switch (state) {
        case State::Idle:
            return QCoreApplication::translate("Orvalen", readCaption::Start);
        case State::Paused:
            return QCoreApplication::translate("Orvalen", readCaption::Resume);
        case State::Playing:
        case State::Ended:
            break;
    }
    return QCoreApplication::translate("Orvalen", readCaption::Pause);
}

// An unchanged state emits nothing, so repeated moves do not signal twice.
void ReadingSession::setState(State state) {
    if (state == state_) return;
    state_ = state;
    emit stateChanged(state);
}

void ReadingSession::start() {
    setState(State::Playing);
}

// Only the status line is told; the state stays as it is.
void ReadingSession::play() {
    emit told(QCoreApplication::translate("Orvalen", readingStatus::Reading));
}

// The state becomes Playing even when the voice did not resume; only the status depends on it.
void ReadingSession::resume(bool voiceResumed) {
    if (voiceResumed) emit told(QCoreApplication::translate("Orvalen", readingStatus::Reading));
    setState(State::Playing);
}

void ReadingSession::pause(bool voicePaused) {
    if (voicePaused) emit told(QCoreApplication::translate("Orvalen", readingStatus::Paused));
    setState(State::Paused);
}

// speaking_ is cleared before the state changes, so stateChanged listeners see no speech left.
void ReadingSession::end() {
    speaking_ = false;
    setState(State::Ended);
    emit told(QCoreApplication::translate("Orvalen", readingStatus::Finished));
}

void ReadingSession::stop() {
    // std::exchange reads and clears at once; the status follows the state change, only when
    // speech was cut.
    const bool wasSpeaking = std::exchange(speaking_, false);
    setState(State::Idle);
    if (wasSpeaking) emit told(QCoreApplication::translate("Orvalen", readingStatus::Stopped));
}

// speaking_ is left as it is, so a voice still talking keeps speaking() true.
void ReadingSession::leave() {
    setState(State::Idle);
}

}  // namespace orv
