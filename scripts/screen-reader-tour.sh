#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Drives the real window with the keyboard alone, under Xvfb with the Orca
# screen reader, and prints what Orca says. Nothing passes or fails: read
# the transcript. Needs xvfb, openbox, xdotool, orca and dbus; installs them
# when missing. The window is that of build/ (scripts/build.sh build).
#
#   scripts/screen-reader-tour.sh [BUILD]
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$top/build}
program=$build/bin/orvalen
[ -x "$program" ] || { echo "no program at $program: run scripts/build.sh first" >&2; exit 1; }

if [ -z "${ORVALEN_TOUR_SESSION:-}" ]; then
    missing=()
    for tool in Xvfb:xvfb openbox:openbox xdotool:xdotool orca:orca dbus-run-session:dbus; do
        command -v "${tool%%:*}" >/dev/null || missing+=("${tool#*:}")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        sudo=""
        [ "$(id -u)" -eq 0 ] || sudo=sudo
        $sudo apt-get update -qq
        $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" speech-dispatcher >/dev/null
    fi
    # A session bus of its own, on which Orca and the window meet.
    ORVALEN_TOUR_SESSION=1 exec dbus-run-session -- "$0" "$@"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/orvalen-tour.XXXXXX")
display=:$((90 + RANDOM % 100))
pids=()
cleanup() {
    kill "${pids[@]}" 2>/dev/null || true
    stop_sound_server
    rm -rf "$work"
}
# shellcheck source=scripts/sound-server.sh
source "$top/scripts/sound-server.sh"
start_sound_server
trap cleanup EXIT
export XDG_CONFIG_HOME=$work/config XDG_STATE_HOME=$work/state HOME=$work/home
mkdir -p "$XDG_CONFIG_HOME" "$HOME" "$work/out"

Xvfb "$display" -screen 0 1280x1024x24 >/dev/null 2>&1 &
pids+=($!)
sleep 1
export DISPLAY=$display QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
openbox >/dev/null 2>&1 &
pids+=($!)
orca --replace --debug-file="$work/orca.log" >/dev/null 2>&1 &
pids+=($!)
sleep 6
"$program" >"$work/program.log" 2>&1 &
pids+=($!)
sleep 7  # the splash

step() {
    sleep "$2"
    echo "-- key $1" >>"$work/orca.log"
    xdotool key --clearmodifiers "$1"
}
xdotool windowactivate --sync "$(xdotool search --name '^Orvalen$' | tail -1)"
step alt+e 1                                # the samples, then No to the folder
step n 3
for _ in 1 2 3 4 5 6 7 8; do step Tab 0.4; done # down to the voice list
step Down 1
step Tab 1                                  # volume
step Right 1
step Tab 1                                  # speed
step Right 1
step F5 2                                   # read, next sentence, pause
step F6 3
step Escape 2
step F6 1                                   # move while paused
step shift+F6 1
step F5 1                                   # resume, pause
step Escape 2
step alt+b 1                                # the output folder
sleep 2
xdotool type --delay 30 "$work/out"
step Return 1
step alt+a 2                                # save as MP3, then OK
sleep 20
step Return 2

sed -n 's/^[0-9:.]* - SPEECH OUTPUT: \(.*\)$/\1/p; s/^-- key /   [key] /p' "$work/orca.log" |
    sed "s/{'established'.*}//"
echo "MP3 files written: $(ls "$work/out")"
