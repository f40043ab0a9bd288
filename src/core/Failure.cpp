// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Failure.h"

#include <cstring>

namespace orv {

Failure Failure::fromErrno(int errnum, const QString& context) {
    const QString text = QString::fromLocal8Bit(std::strerror(errnum));
    // With a context such as a path, the description reads "path: text"; an empty context leaves
    // the platform's text alone.
    return Failure(context.isEmpty() ? text : context + QStringLiteral(": ") + text);
}

}  // namespace orv
