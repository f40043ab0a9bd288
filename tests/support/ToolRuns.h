// SPDX-License-Identifier: GPL-3.0-or-later
// Waiting for a tool run as a job, as a test does: the program itself only
// ever hears its signal.
#pragma once

#include <QtCore/qtestsupport_core.h>
#include <optional>

#include "core/ToolJob.h"

namespace orv::test {

// How the started job's tool ended, running the event loop meanwhile;
// nothing when it did not end within ms.
inline std::optional<ToolRun> WaitForEnd(ToolJob& job, int ms = 10000) {
    std::optional<ToolRun> run;
    const QMetaObject::Connection told =
        QObject::connect(&job, &ToolJob::finished, [&](const ToolRun& r) { run = r; });
    [[maybe_unused]] const bool ended = QTest::qWaitFor([&] { return run.has_value(); }, ms);
    QObject::disconnect(told);
    return run;
}

// Runs the tool as a job, hidden, and waits for its end.
inline std::optional<ToolRun> RunToEnd(const QStringList& arguments, bool captureErrors = false,
                                       bool captureOutput = false, int limitMs = -1) {
    ToolJob job;
    job.start(arguments, captureErrors, captureOutput, limitMs);
    return WaitForEnd(job);
}

}  // namespace orv::test
