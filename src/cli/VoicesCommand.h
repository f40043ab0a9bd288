// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/Command.h"

namespace orv {

// --list-voices: the installed voices in the window's order, one a line:
// engine, identifier, language and whether it can save, between tabs.
class VoicesCommand : public Command {
    Q_OBJECT

public:
    using Command::Command;

protected:
    void begin() override;
};

}  // namespace orv
