// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/HelpCommand.h"

#include "cli/CommandSupport.h"

namespace orv {

// Writes the usage and ends at once with kExitOk, checking nothing else.
void HelpCommand::begin() {
    console_.out << UsageText(console_.program);
    finish(kExitOk);
}

}  // namespace orv
