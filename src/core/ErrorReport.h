// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QString>
#include <exception>
#include <utility>

#include "core/Failure.h"
#include "core/FailureSlot.h"
#include "core/Statements.h"

namespace orv {

class Dialogs;

inline constexpr char kSupportAddress[] = "support@orvalen.org";
// Shown in the user's language when a box is made.
inline constexpr char kApplicationErrorTitle[] = QT_TRANSLATE_NOOP("Orvalen", "Application Error");

// The text of the "Application Error" box: description, CR LF, locator,
// "at line ", number, CR CR and the request to mail a screenshot.
QString BuildErrorMessage(const QString& description, const QString& locator, int line);

// Shows one error report through the dialogs seam.
void ReportError(Dialogs& dialogs, const QString& description, const QString& locator, int line);

// Shows the box of a failure that long work signalled.
inline void ReportError(Dialogs& dialogs, const StepFailure& failure) {
    ReportError(dialogs, failure.description, failure.locator, failure.line);
}

// Runs the body of a handler that has no report of its own: a failure goes
// to the statement that fired the handler, or, when the user fired it
// directly, is reported with the handler's own locator.
template <typename F>
void RunUnreportedHandler(Dialogs& dialogs, const char* locator, F&& body) {
    QString description;
    try {
        std::forward<F>(body)();
        return;
    } catch (const Failure& failure) {
        description = failure.description();
    } catch (const std::exception& e) {
        description = ExceptionDescription(e);
    }
    if (!FailureSlot::raise(description)) {
        ReportError(dialogs, description, QLatin1String(locator), 100);
    }
}

}  // namespace orv
