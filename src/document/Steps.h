// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <exception>
#include <functional>
#include <utility>

#include "core/ErrorReport.h"
#include "core/Failure.h"

namespace orv {

// Runs the numbered statements of work below the window. A statement that
// fails is handed to `failed` as a StepFailure (a job signals it, a caller
// that holds the dialogs shows its box), and the work goes on with the next
// statement, as the window's own routines do.
class Steps {
public:
    using Sink = std::function<void(const StepFailure&)>;
    Steps(QString locator, Sink failed)
        : locator_(std::move(locator)), failed_(std::move(failed)) {}

    // Runs one statement; true when it completed.
    template <typename F>
    bool run(int line, F&& statement) {
        QString description;
        {
            FailureSlot slot;
            try {
                std::forward<F>(statement)();
                if (!slot.pending()) return true;
                description = slot.description();
            } catch (const Failure& failure) {
                description = failure.description();
            } catch (const std::exception& e) {
                description = ExceptionDescription(e);
            }
        }
        lastFailure_ = description;
        if (failed_) failed_(StepFailure{description, locator_, line});
        return false;
    }

    // The condition of a guarded block; one that fails to evaluate enters
    // the block.
    template <typename F>
    bool test(int line, F&& condition) {
        bool result = true;
        run(line, [&] { result = std::forward<F>(condition)(); });
        return result;
    }

    // The description of the last statement that failed, "" while none did.
    const QString& lastFailure() const { return lastFailure_; }

private:
    QString locator_;
    Sink failed_;
    QString lastFailure_;
};

}  // namespace orv
