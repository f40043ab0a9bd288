#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the test script: a private PulseAudio server whose only sink is
# a null sink named test_sink. Tests record its monitor to hear the program.

start_sound_server() {
    if ! command -v pulseaudio >/dev/null; then
        echo "pulseaudio is not installed: sound tests will skip" >&2
        return 0
    fi
    if [ -n "${ORVALEN_SOUND_RUNTIME:-}" ]; then
        export XDG_RUNTIME_DIR=$ORVALEN_SOUND_RUNTIME
    else
        export XDG_RUNTIME_DIR=$(mktemp -d /tmp/orvalen-pulse.XXXXXX)
        sound_server_made_runtime=$XDG_RUNTIME_DIR
    fi
    chmod 700 "$XDG_RUNTIME_DIR"
    export PULSE_RUNTIME_PATH=$XDG_RUNTIME_DIR/pulse
    export PULSE_SERVER=unix:$PULSE_RUNTIME_PATH/native
    pulseaudio -D -n --exit-idle-time=-1 --disallow-exit --use-pid-file=yes \
        --load=module-native-protocol-unix \
        --load="module-null-sink sink_name=test_sink norewinds=1 rate=22050 channels=1" \
        --load="module-always-sink" 2>/dev/null || true
    for _ in $(seq 50); do
        pactl info >/dev/null 2>&1 && break
        sleep 0.1
    done
    if pactl info >/dev/null 2>&1; then
        pactl set-default-sink test_sink
        export ORVALEN_TEST_SINK=test_sink
    else
        echo "the test sound server did not start: sound tests will skip" >&2
    fi
}

stop_sound_server() {
    if [ -n "${PULSE_RUNTIME_PATH:-}" ] && [ -f "$PULSE_RUNTIME_PATH/pid" ]; then
        kill "$(cat "$PULSE_RUNTIME_PATH/pid")" 2>/dev/null || true
    fi
    # The private folder goes too, once the server has left it.
    if [ -n "${sound_server_made_runtime:-}" ]; then
        sleep 0.5
        rm -rf "$sound_server_made_runtime"
        sound_server_made_runtime=
    fi
}
