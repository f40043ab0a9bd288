#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Each audio format side by side: a book of PAGES pages (default 300) and,
# unless HOURS is 0, a generated book of about HOURS hours of speech (default
# 30), saved by `orvalen --save-mp3 --format F` and by the bare tools in one
# pipeline (pdftotext, espeak-ng --stdout into lame, ffmpeg or opusenc, with
# the same voice, rate and bit rates as the program). For each: the wall
# time, the size of the files for an hour of speech, the peak memory of the
# whole process tree, and the peak disk use of its temporary folder.
#
#   bench/formats.sh BUILD_DIR [PAGES] [HOURS] [FORMATS]   (FORMATS default "mp3 m4b opus")
#
# Called by bench/run.sh formats, which starts the sound server. The long
# book is a make_book PDF of as many pages as the voice needs for HOURS
# hours. ORVALEN_BENCH_LONG_FORMATS (default: FORMATS) picks the formats the
# long book is saved in. Figures only.
set -euo pipefail
build=$1
pages=${2:-300}
hours=${3:-30}
formats=${4:-mp3 m4b opus}
long_formats=${ORVALEN_BENCH_LONG_FORMATS:-$formats}
bin=$build/bin
tools=${ORVALEN_BENCH_TOOLS:-$bin}
voice=${ORVALEN_BENCH_VOICE:-gmw/en}
work=$(mktemp -d "${TMPDIR:-/tmp}/orvalen-formats.XXXXXX")
trap 'rm -rf "$work"' EXIT
export LC_NUMERIC=C

now() { date +%s.%N; }
since() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", b - a }'; }
watch_disk() {
    (while :; do du -sb "$1" 2>/dev/null | cut -f1; sleep 0.5; done) >"$2" &
    echo $!
}
peak_mb() { sort -n "$1" | tail -1 | awk '{ printf "%.0f", $1 / 1048576 }'; }
mb_field() { sed -n "s/^$2 //p" "$1"; }
seconds_of() {
    local total=0 s
    for f in "$@"; do
        s=$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$f")
        total=$(awk -v a="$total" -v b="$s" 'BEGIN { print a + b }')
    done
    echo "$total"
}
bytes_of() { du -cb "$@" | tail -1 | cut -f1; }
per_hour() { awk -v b="$1" -v s="$2" 'BEGIN { printf "%.1f", b / 1048576 / (s / 3600) }'; }

# The bare tools in one pipeline, each encoder as the program runs it.
bare() {
    local format=$1 pdf=$2 out=$3
    pdftotext -q "$pdf" "$out.txt"
    case $format in
        mp3) espeak-ng -v "$voice" -a 100 --stdout -f "$out.txt" | lame --quiet -h - "$out.mp3" ;;
        m4b) espeak-ng -v "$voice" -a 100 --stdout -f "$out.txt" |
            ffmpeg -hide_banner -loglevel error -f wav -i pipe:0 -c:a aac -aac_coder fast -b:a 64k \
                -f ipod -y "$out.m4b" ;;
        opus) espeak-ng -v "$voice" -a 100 --stdout -f "$out.txt" |
            opusenc --quiet --bitrate 32 - "$out.opus" ;;
    esac
    rm -f "$out.txt"
}

measure() {
    local label=$1 format=$2 pdf=$3
    local dir=$work/$label-$format tmp=$work/$label-$format-tmp
    mkdir -p "$dir" "$tmp" "$dir-bare"
    local sampler t0 t1 t2 t3 load0
    load0=$(cut -d' ' -f1 /proc/loadavg)
    sampler=$(watch_disk "$tmp" "$work/disk")
    t0=$(now)
    TEMP=$tmp TMPDIR=$tmp "$tools/tree_memory" "$work/memory" \
        "$bin/orvalen" --save-mp3 --format "$format" --out "$dir" --voice "$voice" \
        --volume 100 "$pdf" >/dev/null
    t1=$(now)
    kill "$sampler" 2>/dev/null || true
    wait "$sampler" 2>/dev/null || true
    local files=("$dir"/*."$format")
    local seconds bytes
    seconds=$(seconds_of "${files[@]}")
    bytes=$(bytes_of "${files[@]}")
    local program_wall together largest disk
    program_wall=$(since "$t0" "$t1")
    together=$(mb_field "$work/memory" together-mb)
    largest=$(mb_field "$work/memory" largest-mb)
    disk=$(peak_mb "$work/disk")
    rm -rf "$dir" "$tmp"

    sampler=$(watch_disk "$dir-bare" "$work/disk")
    t2=$(now)
    "$tools/tree_memory" "$work/memory" bash -c "$(declare -f bare); voice='$voice'; bare $format '$pdf' '$dir-bare/book'"
    t3=$(now)
    kill "$sampler" 2>/dev/null || true
    wait "$sampler" 2>/dev/null || true
    local bare_seconds bare_bytes bare_wall
    bare_seconds=$(seconds_of "$dir-bare/book.$format")
    bare_bytes=$(bytes_of "$dir-bare/book.$format")
    bare_wall=$(since "$t2" "$t3")
    printf '%-6s %-5s %6.2f h  program %7.1f s  bare %7.1f s  ratio %.2f  %5.1f MB/h (bare %5.1f)  memory %4s MB together, %4s MB largest (bare %s MB)  temporary disk %5s MB  load %s to %s\n' \
        "$label" "$format" "$(awk -v s="$seconds" 'BEGIN { print s / 3600 }')" \
        "$program_wall" "$bare_wall" "$(awk -v a="$program_wall" -v b="$bare_wall" 'BEGIN { print a / b }')" \
        "$(per_hour "$bytes" "$seconds")" "$(per_hour "$bare_bytes" "$bare_seconds")" \
        "$together" "$largest" "$(mb_field "$work/memory" together-mb)" "$disk" \
        "$load0" "$(cut -d' ' -f1 /proc/loadavg)"
    rm -rf "$dir-bare"
}

echo "== Each format: the program against the bare tools (voice $voice, $(nproc) cores)"
QT_QPA_PLATFORM=offscreen "$tools/make_book" "$work/book.pdf" "$pages" >/dev/null
for format in $formats; do measure "${pages}p" "$format" "$work/book.pdf"; done
if [ "$hours" != 0 ]; then
    # espeak-ng reads about 14.5 characters a second at rate 0; a page holds
    # about 2,250.
    long_pages=$(awk -v h="$hours" 'BEGIN { printf "%d", h * 3600 * 14.5 / 2250 + 1 }')
    QT_QPA_PLATFORM=offscreen "$tools/make_book" "$work/long.pdf" "$long_pages" >/dev/null
    for format in $long_formats; do measure "${hours}h" "$format" "$work/long.pdf"; done
fi
