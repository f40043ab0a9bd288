// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QTest>

#include "speech/Voice.h"

namespace orv::test {

// Waits up to timeoutMs for the voice to tell that text number `text` is
// done, running the events that carry it meanwhile. What the voice tells
// arrives only as those events run, so nothing told since the text was
// queued is missed.
inline bool Finishes(Voice& voice, int text, int timeoutMs) {
    bool finished = false;
    const QMetaObject::Connection told = QObject::connect(
        &voice, &Voice::finished, [&finished, text](int n) { finished = finished || n == text; });
    const bool done = QTest::qWaitFor([&finished] { return finished; }, timeoutMs);
    QObject::disconnect(told);
    return done;
}

}  // namespace orv::test
