#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Two builds side by side in one run: the figures of bench/run.sh for an old
# build and a new one, and how far they differ. Nothing passes or fails.
#
#   bench/compare.sh [-rounds N] OLD_BUILD NEW_BUILD [PART[:SIZE]...]
#
# OLD_BUILD and NEW_BUILD are build folders with the program and the
# benchmarks built (ORVALEN_BUILD_TESTS=ON); nothing is installed or built.
# The parts (default: open busy export batch documents) take run.sh's size
# argument after a colon: export:20 saves a 20-page book, batch:50 fifty
# documents. Each round (default 1) runs every part for one build and right
# after for the other, the order swapping from part to part and from round
# to round, so that the machine's drift falls on both alike. The books, the
# sound's length and the memory of the tools come from the same helpers for
# both (the new build's, or the old one's when only it has them). Each run's
# own output is printed as it comes; then one table: each figure's median
# over the rounds for each build, the new one's difference in % of the old,
# and the spread of the rounds (the larger of the two builds' (largest -
# least) / median). A figure only one build's benchmarks give shows "-" for
# the other.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

usage() {
    echo "usage: bench/compare.sh [-rounds N] OLD_BUILD NEW_BUILD [PART[:SIZE]...]" >&2
    echo "  PART: open, busy, export, batch, documents (default: all five)" >&2
    exit 2
}

rounds=1
if [ "${1:-}" = -rounds ]; then
    if [ $# -lt 2 ] || ! [[ $2 =~ ^[1-9][0-9]*$ ]]; then usage; fi
    rounds=$2
    shift 2
fi
[ $# -ge 2 ] || usage
old=$(cd "$1" && pwd) || usage
new=$(cd "$2" && pwd) || usage
shift 2
[ "$old" != "$new" ] || {
    echo "bench/compare.sh: the old and the new build are the same folder" >&2
    exit 2
}
parts=("$@")
[ ${#parts[@]} -gt 0 ] || parts=(open busy export batch documents)
for p in "${parts[@]}"; do
    case ${p%%:*} in open | busy | export | batch | documents) ;; *) usage ;; esac
    [[ $p != *:* || ${p#*:} =~ ^[1-9][0-9]*$ ]] || usage
done
for b in "$old" "$new"; do
    if [ ! -x "$b/bin/orvalen" ] || [ ! -x "$b/bin/bench_open_book" ]; then
        echo "bench/compare.sh: $b has no program and benchmarks built (ORVALEN_BUILD_TESTS=ON)" >&2
        exit 2
    fi
done
tools=$new/bin
[ -x "$tools/tree_memory" ] || [ ! -x "$old/bin/tree_memory" ] || tools=$old/bin
[ -x "$tools/tree_memory" ] || echo "(neither build has tree_memory: the documents' peak memory of the tools together is not measured)"

work=$(mktemp -d "${TMPDIR:-/tmp}/orvalen-compare.XXXXXX")
trap 'rm -rf "$work"' EXIT

# One part for one build: its output to the screen, its figures to
# $work/SIDE.figures.
run_part() {
    local side=$1 build=$2 part=$3 size=$4
    echo
    echo "######## $part${size:+ $size}, the $side build ($build)"
    ORVALEN_BENCH_PREBUILT=1 ORVALEN_BENCH_BUILD=$build ORVALEN_BENCH_TOOLS=$tools \
        ORVALEN_BENCH_FIGURES=$work/$side.figures "$top/bench/run.sh" "$part" ${size:+"$size"} ||
        echo "(the $side build's $part part failed: its figures are missing or partial)"
}

turn=0
for ((round = 1; round <= rounds; round++)); do
    for p in "${parts[@]}"; do
        part=${p%%:*} size=
        [[ $p != *:* ]] || size=${p#*:}
        if ((turn % 2 == 0)); then
            run_part old "$old" "$part" "$size"
            run_part new "$new" "$part" "$size"
        else
            run_part new "$new" "$part" "$size"
            run_part old "$old" "$part" "$size"
        fi
        turn=$((turn + 1))
    done
    # The next round starts with the other build.
    ((${#parts[@]} % 2 == 1)) || turn=$((turn + 1))
done

touch "$work/old.figures" "$work/new.figures"
echo
echo "old: $old"
echo "new: $new"
echo "$rounds round(s), medians; the change is (new - old) / old"
awk -F'\t' '
    function sorted(list, v,   n, i, j, t) {
        n = split(list, v, " ")
        for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (v[j] + 0 < v[i] + 0) { t = v[i]; v[i] = v[j]; v[j] = t }
        return n
    }
    # The spread of a build'"'"'s rounds: (largest - least) / median, in %.
    function spread(list,   v, n, m) {
        n = sorted(list, v)
        m = median(list)
        return m + 0 == 0 ? 0 : (v[n] - v[1]) / m * 100
    }
    function median(list,   v, n, t) {
        n = sorted(list, v)
        if (n % 2) return v[(n + 1) / 2]
        t = sprintf("%.3f", (v[n / 2] + v[n / 2 + 1]) / 2)
        sub(/0+$/, "", t); sub(/[.]$/, "", t)
        return t
    }
    FNR == 1 { side = FILENAME ~ /old[.]figures$/ ? "old" : "new" }
    {
        key = $1 "\t" $2
        if (!(key in unit)) { order[++n] = key; unit[key] = $4 }
        values[side, key] = values[side, key] " " $3
    }
    END {
        printf "%-10s %-66s %-5s %11s %11s %8s %8s\n", "part", "figure", "unit", "old", "new", "change", "spread"
        for (i = 1; i <= n; i++) {
            key = order[i]
            split(key, k, "\t")
            a = (("old", key) in values) ? median(values["old", key]) : ""
            b = (("new", key) in values) ? median(values["new", key]) : ""
            change = (a != "" && b != "" && a + 0 != 0) ? sprintf("%+.1f%%", (b - a) / a * 100) : "-"
            s = 0
            if (a != "") s = spread(values["old", key])
            if (b != "" && spread(values["new", key]) > s) s = spread(values["new", key])
            printf "%-10s %-66s %-5s %11s %11s %8s %8s\n", k[1], k[2], unit[key],
                a == "" ? "-" : a, b == "" ? "-" : b, change, (rounds > 1 ? sprintf("%.1f%%", s) : "-")
        }
    }' rounds="$rounds" "$work/old.figures" "$work/new.figures"
