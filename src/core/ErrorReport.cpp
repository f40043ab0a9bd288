// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ErrorReport.h"

#include "core/Dialogs.h"

namespace orv {

QString BuildErrorMessage(const QString& description, const QString& locator, int line) {
    //: Follows the routine's name in an error report: "... at line 104".
    return description + QStringLiteral("\r\n") + locator +
           QCoreApplication::translate("Orvalen", "at line ") + QString::number(line) +
           QStringLiteral("\r\r") +
           //: Followed by the support mail address.
           QCoreApplication::translate("Orvalen", "Please email screenshot of this message to ") +
           QLatin1String(kSupportAddress);
}

void ReportError(Dialogs& dialogs, const QString& description, const QString& locator, int line) {
    dialogs.message(BuildErrorMessage(description, locator, line),
                    QCoreApplication::translate("Orvalen", kApplicationErrorTitle),
                    Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
}

}  // namespace orv
