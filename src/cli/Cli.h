// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QTextStream>
#include <memory>

#include "cli/CommandLine.h"

namespace orv {

class Command;
struct Platform;

// Exit statuses of a run without a window.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitInterrupted = 130;

// Where a headless run writes. Ctrl+C and the other stop signals (SIGINT,
// SIGTERM, SIGHUP; see core/StopSignal.h) reach the command through the
// stop signals' descriptor.
struct Console {
    QTextStream& out;  // on a QFile for standard output: paths go out as bytes
    QTextStream& err;
    bool errIsTerminal = false;
    QString program = QStringLiteral("orvalen");
    int columns = 0;  // the terminal's width, when err is one and it is known
};

// The command a command line asks for without a window: saving MP3 files,
// speaking, writing the text or the chapters, listing voices, help and
// version. The platform's dialogs should write to the console. Nothing runs
// before the command's start(); it tells its exit status by finished().
std::unique_ptr<Command> MakeCommand(const CommandLine& command, const Platform& platform,
                                     Console& console);

}  // namespace orv
