// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QTextStream>
#include <atomic>

#include "cli/CommandLine.h"

namespace orv {

struct Platform;
struct SaveProgress;

// Exit statuses of a run without a window.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitInterrupted = 130;

// Where a headless run writes, and how it learns of Ctrl+C besides the stop
// signals (SIGINT, SIGTERM, SIGHUP; see core/StopSignal.h).
struct Console {
    QTextStream& out;  // on a QFile for standard output: paths go out as bytes
    QTextStream& err;
    bool errIsTerminal = false;
    const std::atomic<bool>* interrupted = nullptr;
    QString program = QStringLiteral("orvalen");
    int columns = 0;  // the terminal's width, when err is one and it is known
};

// Runs a command line that asks for no window: saving MP3 files, speaking,
// listing voices, help and version. The platform's dialogs should write to
// the console. Returns the exit status.
int RunHeadless(const CommandLine& command, const Platform& platform, Console& console);

// One line of progress for a terminal, meant to be redrawn in place: the
// document, a bar of the share done and SaveProgressSummary.
QString ProgressBarLine(const SaveProgress& progress, int barWidth = 24);
// One line of progress for a log or a pipe: the document and
// SaveProgressSummary.
QString PlainProgressLine(const SaveProgress& progress);

}  // namespace orv
