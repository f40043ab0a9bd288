// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace orv {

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

}  // namespace orv
