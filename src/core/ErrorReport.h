// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <exception>
#include <functional>
#include <new>
#include <utility>

#include "core/Failure.h"

namespace orv {

class Dialogs;

// What a failure that is no Failure of ours says to the user. Running out
// of memory is said in words: the library's text is a type name.
inline QString ExceptionDescription(const std::exception& e) {
    if (dynamic_cast<const std::bad_alloc*>(&e)) {
        return QStringLiteral("There was not enough memory for this");
    }
    return QString::fromUtf8(e.what());
}

inline constexpr char kSupportAddress[] = "support@orvalen.org";
inline constexpr char kApplicationErrorTitle[] = "Application Error";

// The text of the "Application Error" box: description, CR LF, locator,
// "at line ", number, CR CR and the request to mail a screenshot.
QString BuildErrorMessage(const QString& description, const QString& locator, int line);

// Shows one error report through the dialogs seam.
void ReportError(Dialogs& dialogs, const QString& description, const QString& locator, int line);

// Shows the box of a failure that long work signalled.
inline void ReportError(Dialogs& dialogs, const StepFailure& failure) {
    ReportError(dialogs, failure.description, failure.locator, failure.line);
}

// Change handlers have no report of their own. They fire inside another
// routine's statement (a restored value, a cleared box), and a failure in
// them belongs to that statement. FailureSlot carries it there.
class FailureSlot {
public:
    // Records the failure for the statement under way; false when no
    // statement is under way on this thread.
    static bool raise(const QString& description);

    FailureSlot();
    ~FailureSlot();
    FailureSlot(const FailureSlot&) = delete;
    FailureSlot& operator=(const FailureSlot&) = delete;
    bool pending() const { return pending_; }
    const QString& description() const { return description_; }

private:
    FailureSlot* outer_;
    bool pending_ = false;
    QString description_;
};

// While a routine waits and lets the window system's events run, a handler
// the user fires then is not part of the waiting statement: its failure is
// reported under its own locator. Hold one of these for the wait.
class UserEventScope {
public:
    UserEventScope();
    ~UserEventScope();
    UserEventScope(const UserEventScope&) = delete;
    UserEventScope& operator=(const UserEventScope&) = delete;

private:
    FailureSlot* saved_;
};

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

// Runs the numbered statements of one reporting routine. A statement that
// fails is reported with the routine's locator and its number, and the
// routine goes on with the next statement.
//
// A routine of the window lets events run while it waits; the window may
// close meanwhile. Given the window's closing flag, the routine's remaining
// statements then do nothing and report nothing.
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
