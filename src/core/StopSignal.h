// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace orv {

// SIGINT, SIGTERM and SIGHUP ask the program to end. The handler only notes
// the signal; whatever runs (a tool, a save, the window) sees it, stops what
// it does, removes its temporary files and ends with 128 + the signal.
//
// Installs the handlers, and ignores SIGPIPE so a closed standard output is
// an error to report rather than a sudden death. Idempotent.
void CatchStopSignals();

// Gives SIGCHLD its default handling back. The handling is inherited from
// whoever started the program, and while SIGCHLD is ignored the system
// collects every tool the moment it ends: no tool's exit code could be
// learnt, and a failed encoder would look no different from one that did its
// work. Called at start-up, before any tool runs.
void ResetChildSignal();

// The signal that asked the program to end, or 0.
int StopSignal();

// A file descriptor that becomes readable once a stop signal arrived, for an
// event loop to watch. -1 before CatchStopSignals().
int StopSignalDescriptor();

// As if the signal had arrived (0 forgets it again); for tests and for a
// window that ends its run.
void RequestStop(int signal);

// The exit status of a run ended by a signal: 128 + its number.
inline int ExitStatusForSignal(int signal) {
    return 128 + signal;
}

// Ends the process with status once everything of the program's own is
// closed and written: standard streams are flushed and, in a build that
// checks for leaks, the leak check runs. The libraries' own clean-up at exit
// is skipped on purpose: Qt's PulseAudio backend closes its connection to
// the sound server from an exit handler while its own thread may still be
// handling the server's last events, which now and then aborts the process
// after a sound stream has just closed.
[[noreturn]] void EndProcess(int status);

}  // namespace orv
