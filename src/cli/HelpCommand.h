// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/Command.h"

namespace orv {

// --help: the usage on standard output.
class HelpCommand : public Command {
    Q_OBJECT

public:
    using Command::Command;

protected:
    void begin() override;
};

}  // namespace orv
