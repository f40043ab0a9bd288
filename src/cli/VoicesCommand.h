// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/Command.h"

namespace orv {

// --list-voices: the installed voices with their numbers, in the window's
// order.
class VoicesCommand : public Command {
    Q_OBJECT

public:
    using Command::Command;

protected:
    void begin() override;
};

}  // namespace orv
