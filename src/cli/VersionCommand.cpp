// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/VersionCommand.h"

#include "cli/CommandSupport.h"

namespace orv {

// Writes the console's program name, the project name and the built-in version string, then
// finishes successfully.
void VersionCommand::begin() {
    console_.out << console_.program << QStringLiteral(" (Orvalen) ")
                 << QLatin1String(ORVALEN_VERSION) << Qt::endl;
    finish(kExitOk);
}

}  // namespace orv
