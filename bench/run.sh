#!/usr/bin/env bash
# Runs the benchmarks and prints their figures; nothing passes or fails on
# timing.
#
#   bench/run.sh [all|read|highlight|export|tidy] [PAGES]
#
# all (the default) runs every part. PAGES (default 300, or
# $ORVALEN_BENCH_PAGES) is the length of the book the export part saves;
# the tidy part typesets a book of PAGES pages (default 1000) and measures
# what TidyText takes out of its text and keeps.
# The export part speaks with $ORVALEN_BENCH_VOICE (default gmw/en) at
# $ORVALEN_BENCH_RATE (default 0) and full volume.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

usage() {
    echo "usage: bench/run.sh [all|read|highlight|export|tidy] [PAGES]" >&2
    exit 2
}

part=${1:-all}
pages=${2:-${ORVALEN_BENCH_PAGES:-300}}
tidy_pages=${2:-1000}
voice=${ORVALEN_BENCH_VOICE:-gmw/en}
rate=${ORVALEN_BENCH_RATE:-0}
case $part in all | read | highlight | export | tidy) ;; *) usage ;; esac
if ! [[ $pages =~ ^[0-9]+$ ]] || ((pages < 1)); then usage; fi
if ! [[ $rate =~ ^-?[0-9]+$ ]] || ((rate < -10 || rate > 10)); then
    echo "bench/run.sh: ORVALEN_BENCH_RATE must be from -10 to 10" >&2
    exit 2
fi

"$top/scripts/setup.sh"
# The benchmarks are built with the tests; a tree configured without them
# is switched back on. The tidy part needs only its own program and the
# program folder's pdftotext.
if [ "$part" = tidy ]; then
    cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" \
        -DORVALEN_BUILD_TESTS=ON >/dev/null
    cmake --build "$top/build" --parallel "$(nproc)" --target bench_tidy orvalen_program_folder
else
    "$top/scripts/build.sh" "$top/build" -DORVALEN_BUILD_TESTS=ON
fi
bin=$top/build/bin

work=$(mktemp -d "${TMPDIR:-/tmp}/orvalen-bench.XXXXXX")
# shellcheck source=scripts/sound-server.sh
source "$top/scripts/sound-server.sh"
# Reading and saving speak; tidying does not.
[ "$part" = tidy ] || start_sound_server
cleanup() {
    [ "$part" = tidy ] || stop_sound_server
    rm -rf "$work"
}
trap cleanup EXIT
# Nothing the benchmarks do touches the user's remembered settings.
export XDG_CONFIG_HOME=$work/config
export QT_QPA_PLATFORM=offscreen
export LC_NUMERIC=C
mkdir -p "$XDG_CONFIG_HOME"

now() { date +%s.%N; }
# seconds between two time stamps
since() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", b - a }'; }
# a field of /usr/bin/time -v's report
field() { sed -n "s/^[[:space:]]*$2: //p" "$1"; }
cpu() { awk -v u="$(field "$1" 'User time (seconds)')" -v s="$(field "$1" 'System time (seconds)')" \
    'BEGIN { printf "%.1f", u + s }'; }
megabytes() { awk -v k="$(field "$1" 'Maximum resident set size (kbytes)')" \
    'BEGIN { printf "%.1f", k / 1024 }'; }
# the machine's load: runnable processes, averaged over the last minute
load() { cut -d' ' -f1 /proc/loadavg; }
clock() { awk -v s="$1" 'BEGIN { printf "%d:%02d:%02d", s / 3600, (s % 3600) / 60, s % 60 }'; }

# Runs a command under /usr/bin/time -v, its report in $1; stops the
# benchmark with the command's messages when it fails.
timed() {
    local report=$1
    shift
    if ! /usr/bin/time -v -o "$report" "$@"; then
        echo "bench/run.sh: failed: $*" >&2
        exit 1
    fi
}
# The same, with the command's own output thrown away.
timed_quietly() {
    local report=$1
    shift
    if ! /usr/bin/time -v -o "$report" "$@" >/dev/null 2>&1; then
        echo "bench/run.sh: failed: $*" >&2
        exit 1
    fi
}

run_read() {
    echo "== Reading aloud"
    "$bin/bench_read_aloud"
}

run_highlight() {
    echo "== The highlight following the sound"
    "$bin/bench_highlight"
}

run_export() {
    echo "== Saving a ${pages}-page PDF as MP3"
    local book=$work/book.pdf
    "$bin/make_book" "$book" "$pages"
    local voices
    voices=$("$bin/orvalen" --list-voices)
    if ! grep -qF "($voice)" <<<"$voices"; then
        echo "bench/run.sh: the voice $voice is not installed (see orvalen --list-voices)" >&2
        exit 1
    fi
    local wpm
    wpm=$("$bin/words_per_minute" "$rate")

    # The program, through its command line. Its temporary files go where
    # the bare tools write theirs.
    mkdir "$work/program" "$work/bare"
    echo "-- the program: orvalen --save-mp3"
    local t0 t1 program_load bare_load
    program_load=$(load)
    t0=$(now)
    TEMP=$work TMPDIR=$work timed "$work/program.time" \
        "$bin/orvalen" --save-mp3 --out "$work/program" --voice "$voice" --volume 100 \
        --rate "$rate" "$book" >/dev/null
    t1=$(now)
    program_load="$program_load to $(load)"
    local program_wall
    program_wall=$(since "$t0" "$t1")

    # The bare tools, one after the other, on the same text with the same
    # voice, speed and volume (espeak-ng's default amplitude is 100). lame's
    # chatter goes nowhere, as it does when the program runs it.
    echo "-- the bare tools: pdftotext, espeak-ng -w, lame -h"
    local txt=$work/bare/book.txt wav=$work/bare/book.wav mp3=$work/bare/book.mp3
    local p0 p1 p2 p3
    bare_load=$(load)
    p0=$(now)
    timed "$work/pdftotext.time" pdftotext "$book" "$txt"
    p1=$(now)
    timed "$work/espeak.time" espeak-ng -v "$voice" -s "$wpm" -w "$wav" -f "$txt"
    p2=$(now)
    timed_quietly "$work/lame.time" lame -h "$wav" "$mp3"
    p3=$(now)
    bare_load="$bare_load to $(load)"
    local bare_wall bare_cpu
    bare_wall=$(since "$p0" "$p3")
    bare_cpu=$(awk -v a="$(cpu "$work/pdftotext.time")" -v b="$(cpu "$work/espeak.time")" \
        -v c="$(cpu "$work/lame.time")" 'BEGIN { printf "%.1f", a + b + c }')

    local mp3s=("$work/program"/*.mp3)
    [ -e "${mp3s[0]}" ] || mp3s=()
    local program_audio bare_audio wav_audio characters
    program_audio=0
    ((${#mp3s[@]} == 0)) || program_audio=$("$bin/mp3_duration" "${mp3s[@]}")
    bare_audio=$("$bin/mp3_duration" "$mp3")
    wav_audio=$(soxi -D "$wav")
    characters=$(wc -m <"$txt")

    echo
    echo "Export of a ${pages}-page PDF: $characters characters of text, voice $voice," \
        "rate $rate ($wpm words a minute), volume 100"
    printf '  %-34s %s\n' \
        "program wall time:" "$program_wall s" \
        "program CPU time (user+system):" "$(cpu "$work/program.time") s" \
        "program peak memory:" "$(megabytes "$work/program.time") MB" \
        "program MP3 files written:" "${#mp3s[@]}" \
        "program audio in its MP3 files:" "$(clock "$program_audio") ($program_audio s)" \
        "bare tools wall time:" "$bare_wall s (pdftotext $(since "$p0" "$p1") s, espeak-ng $(since "$p1" "$p2") s, lame $(since "$p2" "$p3") s)" \
        "bare tools CPU time (user+system):" "$bare_cpu s" \
        "bare espeak-ng peak memory:" "$(megabytes "$work/espeak.time") MB" \
        "bare tools audio:" "$(clock "$bare_audio") ($bare_audio s in the MP3, $(printf '%.2f' "$wav_audio") s in the WAV)" \
        "machine load while they ran:" "program $program_load, bare tools $bare_load ($(nproc) cores)" \
        "ratio program / bare tools:" "$(awk -v a="$program_wall" -v b="$bare_wall" 'BEGIN { printf "%.3f", a / b }') (wall), $(awk -v a="$(cpu "$work/program.time")" -v b="$bare_cpu" 'BEGIN { printf "%.3f", a / b }') (CPU)"
}

run_tidy() {
    echo "== Tidying the text of a ${tidy_pages}-page book"
    TMPDIR=$work "$bin/bench_tidy" "$tidy_pages"
}

case $part in
    read) run_read ;;
    highlight) run_highlight ;;
    export) run_export ;;
    tidy) run_tidy ;;
    all)
        run_read
        echo
        run_highlight
        echo
        run_export
        echo
        run_tidy
        ;;
esac
