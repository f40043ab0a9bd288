// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The platform's parts that the window layer brings: Qt's boxes and dialogs,
// the desktop, and a random source.
#include "gui/QtDesktop.h"
#include "gui/QtDialogs.h"
#include "gui/TimeSeededRandom.h"
