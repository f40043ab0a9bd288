#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the test script (or run as `slurm-node.sh start|stop`): a private
# one-node Slurm cluster with its own munge daemon, so tests can submit real
# batch jobs. Config, key, socket, state and logs all live in one temporary
# folder; /etc/slurm and /etc/munge are neither read nor written. Ports come
# from ORVALEN_SLURMCTLD_PORT / ORVALEN_SLURMD_PORT or are picked free.
# Without root the daemons run as the current user and can only run that
# user's jobs, which is all the tests need.

# A refused connection on loopback means nobody listens there.
_slurm_port_free() {
    ! (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

_slurm_pick_port() {
    local port=$1
    while ! _slurm_port_free "$port" || [ "$port" = "${2:-}" ]; do
        port=$((port + 1))
    done
    echo "$port"
}

# A daemon that wrote its pid file and then died will not come back.
_slurm_daemons_alive() {
    local f
    for f in "$SLURM_NODE_DIR"/slurmctld.pid "$SLURM_NODE_DIR"/slurmd.pid \
        "$SLURM_NODE_DIR"/munge/munged.pid; do
        [ ! -s "$f" ] || kill -0 "$(cat "$f")" 2>/dev/null || return 1
    done
}

start_slurm_node() {
    # The daemons live in /usr/sbin, which is not on a normal user's PATH.
    local -x PATH=$PATH:/usr/sbin:/sbin
    local cmd host hw cpus mem ctl_port node_port d i=0 log
    for cmd in munged slurmctld slurmd sbatch sinfo; do
        if ! command -v "$cmd" >/dev/null; then
            echo "slurm-node: $cmd is not installed" >&2
            return 1
        fi
    done
    host=$(hostname -s)
    hw=$(slurmd -C)
    cpus=$(sed -n 's/.* CPUs=\([0-9]*\).*/\1/p' <<<"$hw")
    mem=$(sed -n 's/.* RealMemory=\([0-9]*\).*/\1/p' <<<"$hw")
    ctl_port=${ORVALEN_SLURMCTLD_PORT:-$(_slurm_pick_port $((20000 + RANDOM % 20000)))}
    node_port=${ORVALEN_SLURMD_PORT:-$(_slurm_pick_port $((ctl_port + 1)) "$ctl_port")}

    d=$(mktemp -d /tmp/orvalen-slurm.XXXXXX)
    export SLURM_NODE_DIR=$d SLURM_CONF=$d/slurm.conf
    mkdir -p "$d/munge" "$d/state" "$d/spool" "$d/log"
    # Clients of other users must reach the munge socket; the key stays 600.
    chmod 755 "$d" "$d/munge"
    dd if=/dev/urandom of="$d/munge/munge.key" bs=1024 count=1 status=none
    chmod 600 "$d/munge/munge.key"

    # Addresses are given as 127.0.0.1 so the host name need not resolve.
    # Only CPUs is given, not sockets/cores/threads: then every logical CPU
    # counts as a core and takes its own one-CPU job, even with hyper-threads
    # (where CR_Core would give each job a whole core); config_overrides
    # turns the resulting "differs from hardware" error into a note.
    # sbatch --wait polls every 2 s only while MinJobAge < 8, else it backs
    # off to 8 and 32 s; so finished jobs stay in scontrol for 5-10 s unless
    # ORVALEN_SLURM_MIN_JOB_AGE asks for more (Slurm forces at least 2).
    # batch_sched_delay=0 starts a queued job within a second of a CPU
    # freeing, not 3 s later. Debian ships no mail program for MailProg.
    cat >"$SLURM_CONF" <<EOF
ClusterName=orvalen
SlurmctldHost=$host(127.0.0.1)
SlurmctldPort=$ctl_port
SlurmdPort=$node_port
SlurmUser=$(id -un)
SlurmdUser=$(id -un)
AuthType=auth/munge
CredType=cred/munge
AuthInfo=socket=$d/munge/munge.socket
StateSaveLocation=$d/state
SlurmdSpoolDir=$d/spool
SlurmctldPidFile=$d/slurmctld.pid
SlurmdPidFile=$d/slurmd.pid
SlurmctldLogFile=$d/log/slurmctld.log
SlurmdLogFile=$d/log/slurmd.log
SlurmdParameters=config_overrides
SelectType=select/cons_tres
SelectTypeParameters=CR_Core
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
JobCompType=jobcomp/none
MpiDefault=none
ReturnToService=2
SlurmdTimeout=30
KillWait=5
InactiveLimit=0
MinJobAge=${ORVALEN_SLURM_MIN_JOB_AGE:-5}
SchedulerParameters=batch_sched_delay=0
MailProg=/bin/true
NodeName=$host NodeAddr=127.0.0.1 CPUs=$cpus RealMemory=$mem State=UNKNOWN
PartitionName=test Nodes=ALL Default=YES MaxTime=INFINITE State=UP
EOF

    # munged refuses root without --force. slurmctld -c: a new cluster has no
    # state to recover. The daemons' stdio is closed so a caller reading our
    # output through a pipe is not held open.
    if munged --force --socket="$d/munge/munge.socket" \
        --key-file="$d/munge/munge.key" --pid-file="$d/munge/munged.pid" \
        --log-file="$d/log/munged.log" --seed-file="$d/munge/munged.seed" \
        </dev/null >>"$d/log/start.log" 2>&1 &&
        slurmctld -c -f "$SLURM_CONF" </dev/null >>"$d/log/start.log" 2>&1 &&
        slurmd -f "$SLURM_CONF" </dev/null >>"$d/log/start.log" 2>&1; then
        for i in $(seq 300); do
            [ "$(sinfo -h -N -o %t 2>/dev/null)" = idle ] && return 0
            _slurm_daemons_alive || break
            sleep 0.1
        done
    fi
    echo "slurm-node: the Slurm node did not come up (tried $((i / 10)) s)" >&2
    for log in "$d"/log/*; do
        echo "---- $log" >&2
        tail -n 30 "$log" >&2
    done
    # Leave nothing running for a caller that goes on without Slurm.
    stop_slurm_node
    return 1
}

stop_slurm_node() {
    local d=${SLURM_NODE_DIR:-} pids pid i
    [ -n "$d" ] && [ -d "$d" ] || return 0
    export SLURM_CONF=$d/slurm.conf
    # Job steps outlive slurmd, so cancel them first and let them end.
    for i in $(seq 150); do
        [ -z "$(squeue -h -o %i 2>/dev/null)" ] && break
        if [ "$i" = 1 ]; then
            { squeue -h -o %i | xargs -r scancel --full; } 2>/dev/null || true
        fi
        sleep 0.1
    done
    # Stopping the three daemons together takes ~2 s rather than ~5 s.
    pids=$(cat "$d/slurmd.pid" "$d/slurmctld.pid" "$d/munge/munged.pid" 2>/dev/null || true)
    for pid in $pids; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in $pids; do
        for i in $(seq 50); do
            kill -0 "$pid" 2>/dev/null || continue 2
            sleep 0.1
        done
        kill -9 "$pid" 2>/dev/null || true
    done
    rm -rf "$d"
    unset SLURM_NODE_DIR SLURM_CONF
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    set -euo pipefail
    case "${1:-}" in
    # Prints the variables to eval, so a later `stop` finds the folder.
    start) start_slurm_node && echo "export SLURM_CONF=$SLURM_CONF SLURM_NODE_DIR=$SLURM_NODE_DIR" ;;
    stop) stop_slurm_node ;;
    *)
        echo "usage: $0 start|stop" >&2
        exit 2
        ;;
    esac
fi
