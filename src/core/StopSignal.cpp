// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/StopSignal.h"

#include <fcntl.h>
#include <unistd.h>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <initializer_list>

#include "core/ToolEnder.h"

// Present only when the program is built with a leak checker.
extern "C" __attribute__((weak)) void __lsan_do_leak_check();

namespace orv {

namespace {

std::atomic<int> stopSignal{0};
int notifyPipe[2] = {-1, -1};

extern "C" void OnStopSignal(int signal) {
    int expected = 0;
    // Only the first signal is kept, so a later SIGTERM after SIGINT does not change the exit
    // status.
    stopSignal.compare_exchange_strong(expected, signal);
    if (notifyPipe[1] >= 0) {
        const char byte = 1;
        // Async-signal-safe; a full pipe already says enough.
        [[maybe_unused]] const ssize_t written = ::write(notifyPipe[1], &byte, 1);
    }
}

}  // namespace

void CatchStopSignals() {
    // Made only once; non-blocking so the handler's write never blocks, close-on-exec so tools do
    // not inherit it. If it fails, the descriptor stays -1 and signals are still noted.
    if (notifyPipe[0] < 0 && ::pipe2(notifyPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        notifyPipe[0] = notifyPipe[1] = -1;
    }
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // sa_flags stays zero, so system calls interrupted by these signals are not restarted.
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, nullptr);
}

void ResetChildSignal() {
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    sigaction(SIGCHLD, &standard, nullptr);
}

int StopSignal() {
    return stopSignal.load();
}

int StopSignalDescriptor() {
    return notifyPipe[0];
}

void RequestStop(int signal) {
    stopSignal.store(signal);
}

void EndProcess(int status) {
    // Tools are ended and streams flushed here because _exit runs no exit handlers and flushes
    // nothing.
    ToolEnder::EndNow();
    std::fflush(nullptr);
    // The weak symbol is null unless a leak checker is linked in.
    if (__lsan_do_leak_check) __lsan_do_leak_check();
    ::_exit(status);
}

}  // namespace orv
