// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "cli/Cli.h"
#include "cli/Command.h"
#include "core/StopSignal.h"

namespace orv::test {

// Runs the command to its end under the event loop, as main() does, and
// gives its exit status. A stop signal the test raised is forgotten after.
inline int RunCommand(const CommandLine& command, const Platform& platform, Console& console) {
    CatchStopSignals();
    const std::unique_ptr<Command> job = MakeCommand(command, platform, console);
    QSignalSpy finished(job.get(), &Command::finished);
    job->start();
    const bool ended = QTest::qWaitFor([&] { return !finished.isEmpty(); }, 10 * 60 * 1000);
    RequestStop(0);
    if (!ended) {
        ADD_FAILURE() << "the command did not end";
        return -1;
    }
    return finished.first().first().toInt();
}

}  // namespace orv::test
