// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace orv {

class Dialogs;
struct Platform;

// What the work beside the window needs of it: a say in the status line,
// the mouse pointer, the boxes a failed step is shown in, and the platform.
class WindowHost {
public:
    // A screen reader hears an announced status at once, and finds it in the
    // status bar either way.
    enum class Announce { Yes, No };
    virtual void showStatus(const QString& text, Announce announce = Announce::Yes) = 0;
    virtual void clearStatus() = 0;
    virtual void setMousePointer(int code) = 0;
    virtual Dialogs& dialogs() const = 0;
    virtual const Platform& platform() const = 0;
    // True once the window was closed: commands stop at their next step.
    virtual const bool* closing() const = 0;

protected:
    ~WindowHost() = default;
};

}  // namespace orv
