// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QVector>

#include "speech/SpeechEngine.h"

namespace orv::test {

// What an engine synthesized for a text: its samples and its marks.
struct Spoken {
    QVector<qint16> samples;
    QVector<SpeechMark> marks;
    // Keeps the marks of one kind in the order the engine reported them, or an empty list when
    // none match.
    QVector<SpeechMark> of(SpeechMark::Kind kind) const {
        QVector<SpeechMark> found;
        for (const SpeechMark& mark : marks) {
            if (mark.kind == kind) found << mark;
        }
        return found;
    }
};

// Both callbacks hold spoken by reference, and it is returned as soon as synthesize comes back, so
// only samples and marks delivered during that call are kept.
inline Spoken Speak(SpeechEngine& engine, const QString& text, const QString& voice, int rate = 0,
                    int volume = 100) {
    Spoken spoken;
    SynthesisParams params;
    params.voice = voice;
    params.rate = rate;
    params.volume = volume;
    engine.synthesize(
        text, params,
        [&](const qint16* data, int count) {
            // Appends each block in arrival order, so samples holds the whole sound end to end;
            // the callback returns true for every block.
            for (int i = 0; i < count; ++i) spoken.samples.append(data[i]);
            return true;
        },
        [&](const SpeechMark& mark) { spoken.marks.append(mark); });
    return spoken;
}

}  // namespace orv::test
