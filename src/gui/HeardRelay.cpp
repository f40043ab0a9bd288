// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/HeardRelay.h"

#include <QMetaObject>

namespace orv {

void HeardRelay::post(int voice, const HeardMark& mark) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!window_) return;
    // Queued: the window's thread runs it, and drops it should the window go
    // first.
    QMetaObject::invokeMethod(
        window_, [this, voice, mark] { handler_(voice, mark); }, Qt::QueuedConnection);
}

void HeardRelay::close() {
    std::lock_guard<std::mutex> lock(mutex_);
    window_ = nullptr;
}

}  // namespace orv
