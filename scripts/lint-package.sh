#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the Debian package of a build tree (made by check-package.sh) with
# lintian, Debian's own package checker: any error or warning fails; notes
# (I:) and pedantic remarks (P:) are shown but pass.
#   scripts/lint-package.sh BUILD_DIR
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
dir=$(cd "${1:?usage: lint-package.sh BUILD_DIR}" && pwd)
fail() {
    echo "lint-package: $*" >&2
    exit 1
}

command -v lintian >/dev/null || fail "lintian is missing (install it with scripts/setup.sh)"
version=$(sed -n '1s/^orvalen (\([^)]*\)).*/\1/p' "$top/assets/changelog")
deb=$dir/orvalen_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no package $deb (scripts/check-package.sh makes it)"

# lintian's own exit status only covers errors; its report decides.
report=$(lintian --display-info --pedantic "$deb") || fail "lintian failed on $deb: $report"
[ -z "$report" ] || printf '%s\n' "$report"
if grep -qE '^[EW]: ' <<<"$report"; then
    fail "$(basename "$deb") has errors or warnings (above)"
fi
echo "lint-package: $(basename "$deb") has no lintian errors or warnings"
