#!/usr/bin/env bash
# Installs what is needed, builds, and starts the program.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$top/scripts/setup.sh"
"$top/scripts/build.sh" "$top/build" -DORVALEN_BUILD_TESTS=OFF
exec "$top/build/bin/orvalen" "$@"
