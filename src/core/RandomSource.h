// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace orv {

// Where the program's chance choices come from, so tests can fix them.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A whole number from low to high, both included.
    virtual int between(int low, int high) = 0;
};

}  // namespace orv
