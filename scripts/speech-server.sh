#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the test script after sound-server.sh: a private Speech
# Dispatcher with the espeak-ng and Flite modules, on a socket of its own,
# playing into the test sound server's null sink. Tests that need it check
# ORVALEN_TEST_SPEECHD; SPEECHD_ADDRESS leads every client to it, and
# ORVALEN_TEST_SPEECHD_CONF names its configuration folder.

start_speech_server() {
    if ! command -v speech-dispatcher >/dev/null; then
        echo "speech-dispatcher is not installed: Speech Dispatcher tests will skip" >&2
        return 0
    fi
    if [ -z "${ORVALEN_TEST_SINK:-}" ]; then
        echo "no test sound server: Speech Dispatcher tests will skip" >&2
        return 0
    fi
    speech_server_dir=$(mktemp -d /tmp/speechd-orvalen.XXXXXX)
    local conf=$speech_server_dir/conf
    cp -r /etc/speech-dispatcher "$conf"
    chmod -R u+w "$conf"
    # The installed settings, without the modules they load, and then ours.
    grep -vE '^[[:space:]]*(AddModule|DefaultModule|AudioOutputMethod|LogDir|DisableAutoSpawn)' \
        /etc/speech-dispatcher/speechd.conf >"$conf/speechd.conf"
    cat >>"$conf/speechd.conf" <<CONF
AudioOutputMethod "pulse"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
AddModule "flite" "sd_flite" "flite.conf"
DefaultModule espeak-ng
CONF
    mkdir -p "$speech_server_dir/log"
    local socket=$speech_server_dir/sd.sock
    speech-dispatcher -s -t 0 -c unix_socket -S "$socket" -P "$speech_server_dir/sd.pid" \
        -C "$conf" -L "$speech_server_dir/log" </dev/null >"$speech_server_dir/log/stdout" 2>&1 &
    speech_server_pid=$!
    for _ in $(seq 100); do
        [ -S "$socket" ] && break
        sleep 0.1
    done
    if [ -S "$socket" ]; then
        export SPEECHD_ADDRESS=unix_socket:$socket
        export ORVALEN_TEST_SPEECHD=1
        # Its configuration, for a test that starts a server of its own.
        export ORVALEN_TEST_SPEECHD_CONF=$conf
    else
        echo "the test Speech Dispatcher did not start: its tests will skip" >&2
        stop_speech_server
    fi
}

stop_speech_server() {
    if [ -n "${speech_server_pid:-}" ]; then
        kill "$speech_server_pid" 2>/dev/null || true
        wait "$speech_server_pid" 2>/dev/null || true
        speech_server_pid=
    fi
    if [ -n "${speech_server_dir:-}" ]; then
        rm -rf "$speech_server_dir"
        speech_server_dir=
    fi
    unset ORVALEN_TEST_SPEECHD ORVALEN_TEST_SPEECHD_CONF
}
