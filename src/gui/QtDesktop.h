// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Platform.h"

namespace orv {

// Web addresses and folders opened by the desktop.
class QtDesktop : public Desktop {
public:
    bool openUrl(const QUrl& url) override;
    QString desktopFolder() override;
};

}  // namespace orv
