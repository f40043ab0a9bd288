// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <mutex>

#include "speech/Voice.h"

class QObject;

namespace orv {

// Carries what a voice heard, told on a thread of the sound's, over to the
// window's thread, for as long as the window is there: a voice may still be
// telling while the window goes.
class HeardRelay {
public:
    using Handler = std::function<void(int voice, const HeardMark& mark)>;
    HeardRelay(QObject* window, Handler handler) : window_(window), handler_(std::move(handler)) {}
    // Any thread.
    void post(int voice, const HeardMark& mark);
    // The window's thread, before the window goes: nothing is carried after.
    void close();

private:
    std::mutex mutex_;
    QObject* window_;
    Handler handler_;
};

}  // namespace orv
