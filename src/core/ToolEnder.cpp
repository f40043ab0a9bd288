// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ToolEnder.h"

#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <utility>

#include "core/ExitWatch.h"

namespace orv {

namespace {

// Waits for the process; with hang false only when it has ended already.
bool Collect(int pid, bool hang) {
    int status = 0;
    pid_t result = 0;
    do {
        result = ::waitpid(pid, &status, hang ? 0 : WNOHANG);
    } while (result < 0 && errno == EINTR);
    // Gone already (collected by the system) counts as collected.
    return result != 0;
}

void KillAndCollect(int pid) {
    ::kill(-pid, SIGKILL);
    Collect(pid, true);
}

QPointer<ToolEnder>& TheEnder() {
    static QPointer<ToolEnder> ender;
    return ender;
}

}  // namespace

struct ToolEnder::Tool {
    int pid = 0;
    std::unique_ptr<ExitWatch> ended;
    std::unique_ptr<QTimer> grace;
};

ToolEnder::ToolEnder(QObject* parent) : QObject(parent) {}

ToolEnder* ToolEnder::Instance() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) return nullptr;
    QPointer<ToolEnder>& ender = TheEnder();
    if (!ender) ender = new ToolEnder(app);
    return ender;
}

void ToolEnder::End(int pid, int graceMs) {
    if (pid <= 0) return;
    ::kill(-pid, SIGTERM);
    if (ToolEnder* ender = Instance()) {
        ender->add(pid, graceMs);
    } else {
        KillAndCollect(pid);
    }
}

int ToolEnder::Ending() {
    const QPointer<ToolEnder>& ender = TheEnder();
    return ender ? int(ender->tools_.size()) : 0;
}

void ToolEnder::EndNow() {
    if (ToolEnder* ender = TheEnder()) {
        for (const auto& tool : std::exchange(ender->tools_, {})) KillAndCollect(tool->pid);
    }
}

ToolEnder::~ToolEnder() {
    for (const auto& tool : tools_) KillAndCollect(tool->pid);
}

void ToolEnder::add(int pid, int graceMs) {
    auto tool = std::make_unique<Tool>();
    Tool* t = tool.get();
    t->pid = pid;
    t->ended = std::make_unique<ExitWatch>(pid);
    connect(t->ended.get(), &ExitWatch::ended, this, [this, t] { collect(t, false); });
    t->grace = std::make_unique<QTimer>();
    t->grace->setSingleShot(true);
    connect(t->grace.get(), &QTimer::timeout, this, [this, t] { collect(t, true); });
    t->grace->start(graceMs);
    tools_.push_back(std::move(tool));
}

void ToolEnder::collect(Tool* tool, bool kill) {
    if (kill) {
        // Past its grace: what is left of its group goes, and it is
        // collected.
        KillAndCollect(tool->pid);
    } else if (!Collect(tool->pid, false)) {
        return;
    }
    const auto it = std::find_if(tools_.begin(), tools_.end(),
                                 [&](const std::unique_ptr<Tool>& t) { return t.get() == tool; });
    if (it == tools_.end()) return;
    // The watch or timer telling of it is running now: they go from the
    // loop, and tell nothing more meanwhile.
    disconnect(tool->ended.get(), nullptr, this, nullptr);
    tool->ended.release()->deleteLater();
    tool->grace->stop();
    tool->grace.release()->deleteLater();
    tools_.erase(it);
}

}  // namespace orv
