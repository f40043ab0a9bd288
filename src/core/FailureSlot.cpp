// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/FailureSlot.h"

namespace orv {

namespace {
thread_local FailureSlot* currentSlot = nullptr;
}

FailureSlot::FailureSlot() : outer_(currentSlot) {
    currentSlot = this;
}

FailureSlot::~FailureSlot() {
    currentSlot = outer_;
}

bool FailureSlot::raise(const QString& description) {
    if (!currentSlot) return false;
    // The first failure is the one the statement reports.
    if (!currentSlot->pending_) {
        currentSlot->pending_ = true;
        currentSlot->description_ = description;
    }
    return true;
}

}  // namespace orv
