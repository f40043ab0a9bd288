// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace orv {

// Mouse pointer codes of the window.
namespace pointer {
inline constexpr int Default = 0;
inline constexpr int Hourglass = 11;
inline constexpr int Custom = 99;
}  // namespace pointer

}  // namespace orv
