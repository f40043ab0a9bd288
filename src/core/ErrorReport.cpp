// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ErrorReport.h"

#include "core/Dialogs.h"

namespace orv {

QString BuildErrorMessage(const QString& description, const QString& locator, int line) {
    return description + QStringLiteral("\r\n") + locator + QStringLiteral("at line ") +
           QString::number(line) + QStringLiteral("\r\r") +
           QStringLiteral("Please email screenshot of this message to ") +
           QLatin1String(kSupportAddress);
}

void ReportError(Dialogs& dialogs, const QString& description, const QString& locator, int line) {
    dialogs.message(BuildErrorMessage(description, locator, line),
                    QLatin1String(kApplicationErrorTitle), Dialogs::Buttons::Ok,
                    Dialogs::Icon::Warning);
}

}  // namespace orv
