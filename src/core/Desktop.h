// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QUrl>

namespace orv {

// The desktop the program runs on.
class Desktop {
public:
    virtual ~Desktop() = default;
    virtual bool openUrl(const QUrl& url) = 0;
    // The user's desktop folder without trailing separator, or "" when the
    // platform cannot tell.
    virtual QString desktopFolder() = 0;
};

}  // namespace orv
