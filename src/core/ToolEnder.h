// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <memory>
#include <vector>

namespace orv {

// Ends tools without waiting for them, so that stopping a tool never holds
// up the event loop: each is asked to end (SIGTERM to its process group) at
// once, killed (SIGKILL) when it is still there after its grace, and
// collected as soon as it is gone, which an ExitWatch tells the loop.
//
// Lives on the application's thread; what is still being ended when the
// application goes is killed and collected then. Without an application
// (or from another thread), a tool is killed and collected at once.
class ToolEnder : public QObject {
    Q_OBJECT

public:
    // pid is a tool started in a process group of its own and not yet
    // collected; nobody else collects it afterwards.
    static void End(int pid, int graceMs = 1000);
    // Tools asked to end and not yet collected.
    static int Ending();
    // The program ends: what is still being ended is killed and collected.
    static void EndNow();

    ~ToolEnder() override;

private:
    struct Tool;
    explicit ToolEnder(QObject* parent);
    static ToolEnder* Instance();
    void add(int pid, int graceMs);
    void collect(Tool* tool, bool kill);

    std::vector<std::unique_ptr<Tool>> tools_;
};

}  // namespace orv
