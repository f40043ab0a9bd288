// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Statements.h"

#include "core/ErrorReport.h"

namespace orv {

// The sink wins over the dialogs; with neither set, the failure is only kept in lastFailure.
void Statements::report(int line, const QString& description) {
    if (handUp_) {
        handUp_(StepFailure{description, locator_, line});
    } else if (dialogs_) {
        ReportError(*dialogs_, description, locator_, line);
    }
}

}  // namespace orv
