// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRandomGenerator>

#include "core/Platform.h"

namespace orv {

// Seeded from the time of day, as each start should draw afresh.
class TimeSeededRandom : public RandomSource {
public:
    TimeSeededRandom();
    int between(int low, int high) override;

private:
    QRandomGenerator generator_;
};

}  // namespace orv
