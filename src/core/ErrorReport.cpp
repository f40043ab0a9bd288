// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ErrorReport.h"

#include <cstring>

#include "core/Platform.h"

namespace orv {

Failure Failure::fromErrno(int errnum, const QString& context) {
    const QString text = QString::fromLocal8Bit(std::strerror(errnum));
    return Failure(context.isEmpty() ? text : context + QStringLiteral(": ") + text);
}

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

namespace {
thread_local FailureSlot* currentSlot = nullptr;
}

FailureSlot::FailureSlot() : outer_(currentSlot) {
    currentSlot = this;
}

FailureSlot::~FailureSlot() {
    currentSlot = outer_;
}

bool FailureSlot::raise(const QString& description) {
    if (!currentSlot) return false;
    // The first failure is the one the statement reports.
    if (!currentSlot->pending_) {
        currentSlot->pending_ = true;
        currentSlot->description_ = description;
    }
    return true;
}

UserEventScope::UserEventScope() : saved_(currentSlot) {
    currentSlot = nullptr;
}

UserEventScope::~UserEventScope() {
    currentSlot = saved_;
}

void Statements::report(int line, const QString& description) {
    if (handUp_) {
        handUp_(StepFailure{description, locator_, line});
    } else if (dialogs_) {
        ReportError(*dialogs_, description, locator_, line);
    }
}

}  // namespace orv
