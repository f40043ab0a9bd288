// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/Command.h"

namespace orv {

// --version: "orvalen (Orvalen) 1.0.0" on standard output.
class VersionCommand : public Command {
    Q_OBJECT

public:
    using Command::Command;

protected:
    void begin() override;
};

}  // namespace orv
