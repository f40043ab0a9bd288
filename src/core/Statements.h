// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <exception>
#include <functional>
#include <utility>

#include "core/Failure.h"
#include "core/FailureSlot.h"

namespace orv {

class Dialogs;

// Runs the numbered statements of one reporting routine. A statement that
// fails is reported with the routine's locator and its number, and the
// routine goes on with the next statement.
//
// The window may begin to close while one of its routines is under way.
// Given the window's closing flag, the routine's remaining statements then
// do nothing and report nothing.
//
// Work below the window shows no box: given a sink instead of the dialogs,
// the routine hands each failed statement up as a StepFailure (a job
// signals it) and goes on just the same.
class Statements {
public:
    using Sink = std::function<void(const StepFailure&)>;
    Statements(Dialogs& dialogs, QString locator, const bool* closing = nullptr)
        : dialogs_(&dialogs), locator_(std::move(locator)), closing_(closing) {}
    Statements(QString locator, Sink handUp)
        : locator_(std::move(locator)), handUp_(std::move(handUp)) {}
    // Both: a failing statement is handed up to the sink, for the window
    // or the command line to show.
    using FailureSink = Sink;
    Statements(Dialogs& dialogs, QString locator, Sink handUp)
        : dialogs_(&dialogs), locator_(std::move(locator)), handUp_(std::move(handUp)) {}

    // Runs one statement; true when it completed.
    template <typename F>
    bool run(int line, F&& statement) {
        if (closed()) return false;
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
        report(line, description);
        return false;
    }

    // Evaluates the condition of a guarded block. A condition that fails to
    // evaluate enters the block, as a resumed routine would.
    template <typename F>
    bool test(int line, F&& condition) {
        if (closed()) return false;
        bool result = true;
        run(line, [&] { result = std::forward<F>(condition)(); });
        return result;
    }

    const QString& locator() const { return locator_; }
    bool closed() const { return closing_ && *closing_; }
    // The description of the last statement that failed, "" while none did.
    const QString& lastFailure() const { return lastFailure_; }

private:
    void report(int line, const QString& description);

    Dialogs* dialogs_ = nullptr;  // none: failures are handed up
    QString locator_;
    const bool* closing_ = nullptr;
    Sink handUp_;
    QString lastFailure_;
};

}  // namespace orv
