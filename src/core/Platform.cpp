// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Platform.h"

#include "core/Failure.h"
#include "core/FileUtil.h"

namespace orv {

QString DesktopFolder(Desktop& desktop) {
    const QString path = desktop.desktopFolder();
    // An empty answer means the platform cannot tell where the desktop is, so it fails rather than
    // returning "".
    if (path.isEmpty()) throw Failure(errors::ErrorText(errors::kInvalidArgument));
    // "/home/u/Desktop" becomes "/home/u/Desktop/"; a path already ending in "/" keeps exactly
    // one.
    return WithTrailingSeparator(path);
}

}  // namespace orv
