#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is needed, builds, and runs every test: once in a normal
# build and once under AddressSanitizer and UndefinedBehaviorSanitizer. The
# normal build's Debian package is made, checked and linted too.
# Set ORVALEN_SKIP_SANITIZERS=1 to run only the normal build.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$top/scripts/setup.sh"
# No layer of the code includes one above it.
"$top/scripts/check-layers.sh"

werror=OFF
[ "${CI:-}" = "true" ] && werror=ON

# A sound server with a null sink, so sound tests can record what is played.
# shellcheck source=scripts/sound-server.sh
source "$top/scripts/sound-server.sh"
start_sound_server
# A private Speech Dispatcher playing into that sink.
# shellcheck source=scripts/speech-server.sh
source "$top/scripts/speech-server.sh"
start_speech_server
# A private one-node Slurm cluster, for the batch recipe's test.
# shellcheck source=scripts/slurm-node.sh
source "$top/scripts/slurm-node.sh"
trap 'stop_slurm_node; stop_speech_server; stop_sound_server' EXIT
start_slurm_node

run_suite() {
    local dir=$1
    shift
    "$top/scripts/build.sh" "$dir" -DORVALEN_WERROR=$werror "$@"
    (cd "$dir" && ctest --output-on-failure --timeout 300 -j "$(nproc)")
}

run_suite "$top/build"
"$top/scripts/check-package.sh" "$top/build"
"$top/scripts/lint-package.sh" "$top/build"
if [ "${ORVALEN_SKIP_SANITIZERS:-0}" != "1" ]; then
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
    LSAN_OPTIONS=suppressions=$top/tests/lsan.supp \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        run_suite "$top/build-sanitize" -DORVALEN_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
fi
