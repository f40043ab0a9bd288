#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the benchmarks and prints their figures; nothing passes or fails on
# timing.
#
#   bench/run.sh [all|read|highlight|rate|busy|export|tidy|marks|places|open|documents|batch|voices|formats|timeleft|pronunciations] [PAGES]
#
# all (the default) runs every part. PAGES (default 300, or
# $ORVALEN_BENCH_PAGES) is the length of the book the export and busy parts
# save;
# the tidy part typesets a book of PAGES pages (default 1000) and measures
# what TidyText takes out of its text and keeps, on it and on three manuals
# from Debian's documentation (installed when missing). The places part
# times finding and storing a listener's place with 1,000 documents in the
# places file, and gives the file's size. The open part times opening
# Octave's manual and a book of PAGES pages (default 1000): the whole text,
# the window's first text and first sound, start-up with the document
# remembered, and the first sound of orvalen --speak against
# pdftotext | espeak-ng. The batch part saves PAGES (here: documents, default
# 1,000) two-page documents with the GNU parallel recipe and with one
# program, and kills the recipe half-way (bench/batch.sh). The documents
# part reads an EPUB and a DOCX written by pandoc (PAGES: the EPUB's
# chapters, default 60): the first text, the whole text and the peak memory.
# The voices part (bench/voices.sh) compares the English voices of every
# engine and saves a book of PAGES pages (default 30) with each engine.
# The formats part (bench/formats.sh) saves a book of PAGES pages (default
# 300) and one of $ORVALEN_BENCH_HOURS hours (default 30; 0 leaves it out)
# as MP3, M4B and Opus, against the bare tools.
# The timeleft part speaks a book of PAGES pages (default 30) as a save does
# and compares the time left foreseen at 10%, 50% and 90% of it with the
# sound that truly follows.
# The pronunciations part applies a list of 1,000 entries to the text of a
# book of PAGES pages (default 1000) and times it per million characters.
# The export part speaks with $ORVALEN_BENCH_VOICE (default gmw/en) at
# $ORVALEN_BENCH_RATE (default 0) and full volume. The program is built in
# $ORVALEN_BENCH_BUILD (default build/ in the clone); with
# ORVALEN_BENCH_PREBUILT=1 that build is used as it is (nothing is installed
# or built), and the helpers that make the books and read their sound
# (make_book, mp3_duration, first_sound, tree_memory) come from
# $ORVALEN_BENCH_TOOLS (default: the same bin/). When $ORVALEN_BENCH_FIGURES
# names a file, the main figures are also added to it, one
# "part<TAB>name<TAB>value<TAB>unit" a line (bench/compare.sh reads them).
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

usage() {
    echo "usage: bench/run.sh [all|read|highlight|rate|busy|export|tidy|marks|places|open|documents|batch|voices|formats|timeleft|pronunciations] [PAGES]" >&2
    exit 2
}

part=${1:-all}
pages=${2:-${ORVALEN_BENCH_PAGES:-300}}
tidy_pages=${2:-1000}
open_pages=${2:-1000}
pron_pages=${2:-1000}
document_chapters=${2:-60}
voice=${ORVALEN_BENCH_VOICE:-gmw/en}
rate=${ORVALEN_BENCH_RATE:-0}
case $part in all | read | highlight | rate | busy | export | tidy | marks | places | open | documents | batch | voices | formats | timeleft | pronunciations) ;; *) usage ;; esac
if ! [[ $pages =~ ^[0-9]+$ ]] || ((pages < 1)); then usage; fi
if ! [[ $rate =~ ^-?[0-9]+$ ]] || ((rate < -10 || rate > 10)); then
    echo "bench/run.sh: ORVALEN_BENCH_RATE must be from -10 to 10" >&2
    exit 2
fi

build=${ORVALEN_BENCH_BUILD:-$top/build}
# Installs what is missing and builds the program with the benchmarks; a
# tree configured without them is switched back on. The tidy and places
# parts need only their own programs (and the program folder's pdftotext).
build_tree() {
    "$top/scripts/setup.sh"
    if [ "$part" = tidy ] || [ "$part" = places ]; then
        cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" \
            -DORVALEN_BUILD_TESTS=ON >/dev/null
        if [ "$part" = tidy ]; then
            cmake --build "$build" --parallel "$(nproc)" --target bench_tidy orvalen_program_folder
        else
            cmake --build "$build" --parallel "$(nproc)" --target bench_places
        fi
    else
        "$top/scripts/build.sh" "$build" -DORVALEN_BUILD_TESTS=ON
    fi
}
if [ "${ORVALEN_BENCH_PREBUILT:-}" != 1 ]; then
    build_tree
elif [ ! -x "$build/bin/orvalen" ] || [ ! -x "$build/bin/bench_open_book" ]; then
    echo "bench/run.sh: $build has no program and benchmarks built (ORVALEN_BUILD_TESTS=ON)" >&2
    exit 2
fi
bin=$build/bin
tools=${ORVALEN_BENCH_TOOLS:-$bin}

work=$(mktemp -d "${TMPDIR:-/tmp}/orvalen-bench.XXXXXX")
# shellcheck source=scripts/sound-server.sh
source "$top/scripts/sound-server.sh"
# Reading and saving speak; tidying and keeping places do not.
quiet() { [ "$part" = tidy ] || [ "$part" = places ] || [ "$part" = batch ] || [ "$part" = pronunciations ]; }
quiet || start_sound_server
# The voices part compares the desktop's voices too: a private speech server.
if [ "$part" = voices ]; then
    # shellcheck source=scripts/speech-server.sh
    source "$top/scripts/speech-server.sh"
    start_speech_server
fi
cleanup() {
    if [ "$part" = voices ]; then stop_speech_server; fi
    quiet || stop_sound_server
    rm -rf "$work"
}
trap cleanup EXIT
# Nothing the benchmarks do touches the user's remembered settings or places.
export XDG_CONFIG_HOME=$work/config
export XDG_STATE_HOME=$work/state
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

# One figure for the comparison of two builds: figure PART NAME VALUE UNIT
# adds a line to $ORVALEN_BENCH_FIGURES when it is set. A value that is not
# a number, or -1 (a benchmark's "none"), is left out.
figure() {
    [ -n "${ORVALEN_BENCH_FIGURES:-}" ] || return 0
    [[ $3 =~ ^-?[0-9]+([.][0-9]+)?$ ]] && [ "$3" != -1 ] && [ "$3" != -1.0 ] || return 0
    printf '%s\t%s\t%s\t%s\n' "$1" "$2" "$3" "$4" >>"$ORVALEN_BENCH_FIGURES"
}
# The figures of lines that read "  LABEL ... 12.3 ms longest, 4.5 ms at the
# 99th percentile, 2 of 900 over 50 ms" (bench_busy_window), from standard
# input: figure_lines PART LABEL_WIDTH.
figure_lines() {
    local name value unit
    awk -v width="$2" '
        function trim(t) { sub(/^ +/, "", t); sub(/ +$/, "", t); return t }
        /^  / {
            label = trim(substr($0, 1, width)); sub(/:$/, "", label); rest = substr($0, width + 1)
            while (match(rest, /-?[0-9.]+ ms (longest|median|at the 99th percentile)/)) {
                split(substr(rest, RSTART, RLENGTH), f, " ")
                printf "%s, %s\t%s\tms\n", label, f[3] == "at" ? "99th percentile" : f[3], f[1]
                rest = substr(rest, RSTART + RLENGTH)
            }
            if (match(rest, /[0-9]+ of [0-9]+ over 50 ms/)) {
                split(substr(rest, RSTART, RLENGTH), f, " ")
                printf "%s, over 50 ms\t%s\truns\n", label, f[1]
            }
        }' | while IFS=$'\t' read -r name value unit; do figure "$1" "$name" "$value" "$unit"; done
}
# The figures of a table whose last columns are N cells of 23 characters,
# one for each name of its latest header row (a row with no label), as
# bench_open_book prints them: figure_table PART.
figure_table() {
    local name value unit
    awk '
        function trim(t) { sub(/^ +/, "", t); sub(/ +$/, "", t); return t }
        /^  / {
            if (substr($0, 1, 54) ~ /^ *$/) {
                n = 0
                for (rest = substr($0, 55); length(rest) > 0; rest = substr(rest, 24))
                    names[++n] = trim(substr(rest, 1, 23))
                next
            }
            if (n == 0 || length($0) < 23 * n) next
            label = trim(substr($0, 1, length($0) - 23 * n)); sub(/:$/, "", label)
            cells = substr($0, length($0) - 23 * n + 1)
            for (i = 1; i <= n; i++) {
                split(trim(substr(cells, 23 * (i - 1) + 1, 23)), f, " ")
                if (f[1] ~ /^-?[0-9.]+$/)
                    printf "%s: %s\t%s\t%s\n", names[i], label, f[1], f[2] ~ /^(ms|MB)$/ ? f[2] : ""
            }
        }' | while IFS=$'\t' read -r name value unit; do figure "$1" "$name" "$value" "$unit"; done
}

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

# The window saving a book of PAGES pages while F5 starts a reading every
# few seconds.
# With ORVALEN_BENCH_READ_BOOK=1 the readings are of the book itself, opened
# in the window first: the book read and saved at once.
run_busy() {
    local status=0 mode=() name=busy
    if [ "${ORVALEN_BENCH_READ_BOOK:-}" = 1 ]; then mode=(-read-book) name=busy-book; fi
    echo "== The window while it saves a ${pages}-page book${mode:+, reading the book itself}"
    QT_QPA_PLATFORM=offscreen "$tools/make_book" "$work/busy.pdf" "$pages" >/dev/null
    TMPDIR=$work "$bin/bench_busy_window" "${mode[@]}" "$work/busy.pdf" | tee "$work/busy.out" ||
        status=$?
    figure "$name" "save time" "$(sed -n 's/^the window while it saves .* (\([0-9.]*\) s)$/\1/p' "$work/busy.out")" s
    figure_lines "$name" 46 <"$work/busy.out"
    return "$status"
}

# Samples the bytes under a folder every fifth of a second into $2 until
# stopped; the largest is the peak. Prints the sampler's process id.
watch_disk() {
    (while :; do du -sb "$1" 2>/dev/null | cut -f1; sleep 0.2; done) >"$2" &
    echo $!
}
peak_megabytes() { sort -n "$1" | tail -1 | awk '{ printf "%.0f", $1 / 1048576 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }

# The bare tools one after the other on one document: pdftotext, espeak-ng
# -w, lame -h, with the program's voice, speed and volume (espeak-ng's
# default amplitude is 100). lame's chatter goes nowhere, as it does when the
# program runs it. Adds each tool's wall time to bare_pdf, bare_speak and
# bare_encode, and its CPU time to bare_cpu.
bare_pdf=0 bare_speak=0 bare_encode=0 bare_cpu=0
bare_tools() {
    local pdf=$1 dir=$2 name
    name=$(basename "$pdf" .pdf)
    local txt=$dir/$name.txt wav=$dir/$name.wav mp3=$dir/$name.mp3 p0 p1 p2 p3
    p0=$(now)
    timed "$work/pdftotext.time" pdftotext "$pdf" "$txt"
    p1=$(now)
    timed "$work/espeak.time" espeak-ng -v "$voice" -s "$wpm" -w "$wav" -f "$txt"
    p2=$(now)
    timed_quietly "$work/lame.time" lame -h "$wav" "$mp3"
    p3=$(now)
    bare_pdf=$(awk -v t="$bare_pdf" -v d="$(since "$p0" "$p1")" 'BEGIN { print t + d }')
    bare_speak=$(awk -v t="$bare_speak" -v d="$(since "$p1" "$p2")" 'BEGIN { print t + d }')
    bare_encode=$(awk -v t="$bare_encode" -v d="$(since "$p2" "$p3")" 'BEGIN { print t + d }')
    bare_cpu=$(awk -v t="$bare_cpu" -v a="$(cpu "$work/pdftotext.time")" \
        -v b="$(cpu "$work/espeak.time")" -v c="$(cpu "$work/lame.time")" \
        'BEGIN { print t + a + b + c }')
}

# Runs the program's save: run_program NAME [OPTIONS] -- PDF...; its MP3
# files go to $work/NAME, its temporary files to $work/NAME-tmp, whose peak
# size is sampled; its wall time lands in wall[NAME].
declare -A wall
run_program() {
    local name=$1
    shift
    mkdir -p "$work/$name" "$work/$name-tmp"
    local sampler t0 t1
    sampler=$(watch_disk "$work/$name-tmp" "$work/$name.disk")
    t0=$(now)
    TEMP=$work/$name-tmp TMPDIR=$work/$name-tmp timed "$work/$name.time" \
        "$bin/orvalen" --save-mp3 --out "$work/$name" --voice "$voice" --volume 100 \
        --rate "$rate" "$@" >/dev/null
    t1=$(now)
    kill "$sampler" 2>/dev/null || true
    wait "$sampler" 2>/dev/null || true
    wall[$name]=$(since "$t0" "$t1")
}

run_highlight() {
    echo "== The highlight following the sound"
    "$bin/bench_highlight"
}

run_rate() {
    echo "== The rate slider moved during a reading"
    if [ -z "${ORVALEN_TEST_SINK:-}" ]; then
        echo "  (no test sound server: skipped)"
        return 0
    fi
    "$bin/bench_rate_change"
}

run_export() {
    echo "== Saving a ${pages}-page PDF as MP3"
    local book=$work/book.pdf
    "$tools/make_book" "$book" "$pages"
    local voices
    voices=$("$bin/orvalen" --list-voices)
    if ! cut -f2 <<<"$voices" | grep -qxF "$voice"; then
        echo "bench/run.sh: the voice $voice is not installed (see orvalen --list-voices)" >&2
        exit 1
    fi
    wpm=$("$bin/words_per_minute" "$rate")
    local cores
    cores=$(nproc)

    # The program, through its command line: with an encoder per core, then
    # with one, which speaks and encodes each piece in turn.
    echo "-- the program: orvalen --save-mp3 (one encoder per core, then --jobs 1)"
    local program_load
    program_load=$(load)
    run_program program "$book"
    run_program program1 --jobs 1 "$book"
    program_load="$program_load to $(load)"

    echo "-- the bare tools: pdftotext, espeak-ng -w, lame -h"
    mkdir "$work/bare"
    local bare_load
    bare_load=$(load)
    bare_pdf=0 bare_speak=0 bare_encode=0 bare_cpu=0
    bare_tools "$book" "$work/bare"
    bare_load="$bare_load to $(load)"
    local bare_wall
    bare_wall=$(awk -v a="$bare_pdf" -v b="$bare_speak" -v c="$bare_encode" \
        'BEGIN { printf "%.1f", a + b + c }')
    local book_bare_cpu=$bare_cpu
    local book_bare_tools="pdftotext $bare_pdf s, espeak-ng $bare_speak s, lame $bare_encode s"

    local mp3s=("$work/program"/*.mp3)
    [ -e "${mp3s[0]}" ] || mp3s=()
    local program_audio bare_audio wav_audio characters
    program_audio=0
    ((${#mp3s[@]} == 0)) || program_audio=$("$tools/mp3_duration" "${mp3s[@]}")
    bare_audio=$("$tools/mp3_duration" "$work/bare/book.mp3")
    wav_audio=$(soxi -D "$work/bare/book.wav")
    characters=$(wc -m <"$work/bare/book.txt")
    rm -f "$work/bare/book.wav"

    # A batch of short documents in one command, against the bare tools on
    # each in turn.
    local short=20 short_pages=5 docs=()
    echo "-- a batch of $short documents of $short_pages pages: the program, then the bare tools"
    mkdir "$work/short" "$work/short-bare"
    "$tools/make_book" "$work/short/doc.pdf" "$short_pages" >/dev/null
    for ((i = 1; i <= short; i++)); do
        docs+=("$work/short/doc$i.pdf")
        cp "$work/short/doc.pdf" "${docs[-1]}"
    done
    local batch_load batch_bare_load
    batch_load=$(load)
    run_program batch "${docs[@]}"
    batch_load="$batch_load to $(load)"
    bare_pdf=0 bare_speak=0 bare_encode=0 bare_cpu=0
    batch_bare_load=$(load)
    for doc in "${docs[@]}"; do bare_tools "$doc" "$work/short-bare"; done
    batch_bare_load="$batch_bare_load to $(load)"
    local batch_bare_wall
    batch_bare_wall=$(awk -v a="$bare_pdf" -v b="$bare_speak" -v c="$bare_encode" \
        'BEGIN { printf "%.1f", a + b + c }')
    local batch_mp3s=("$work/batch"/*.mp3)

    echo
    echo "Export of a ${pages}-page PDF: $characters characters of text, voice $voice," \
        "rate $rate ($wpm words a minute), volume 100, $cores cores"
    printf '  %-36s %s\n' \
        "program wall time:" "${wall[program]} s (--jobs 1: ${wall[program1]} s)" \
        "program CPU time (user+system):" "$(cpu "$work/program.time") s (--jobs 1: $(cpu "$work/program1.time") s)" \
        "program peak memory:" "$(megabytes "$work/program.time") MB (--jobs 1: $(megabytes "$work/program1.time") MB)" \
        "program peak temporary disk use:" "$(peak_megabytes "$work/program.disk") MB (--jobs 1: $(peak_megabytes "$work/program1.disk") MB)" \
        "program MP3 files written:" "${#mp3s[@]}" \
        "program audio in its MP3 files:" "$(clock "$program_audio") ($program_audio s)" \
        "bare tools wall time:" "$bare_wall s ($book_bare_tools)" \
        "bare tools CPU time (user+system):" "$book_bare_cpu s" \
        "bare espeak-ng peak memory:" "$(megabytes "$work/espeak.time") MB" \
        "bare tools audio:" "$(clock "$bare_audio") ($bare_audio s in the MP3, $(printf '%.2f' "$wav_audio") s in the WAV)" \
        "machine load while they ran:" "program $program_load, bare tools $bare_load" \
        "ratio program / bare tools:" "$(ratio "${wall[program]}" "$bare_wall") (wall), $(ratio "$(cpu "$work/program.time")" "$book_bare_cpu") (CPU)" \
        "ratio with --jobs 1:" "$(ratio "${wall[program1]}" "$bare_wall") (wall), $(ratio "$(cpu "$work/program1.time")" "$book_bare_cpu") (CPU)"
    figure export "program wall time" "${wall[program]}" s
    figure export "program wall time, --jobs 1" "${wall[program1]}" s
    figure export "program CPU time" "$(cpu "$work/program.time")" s
    figure export "program CPU time, --jobs 1" "$(cpu "$work/program1.time")" s
    figure export "program peak memory" "$(megabytes "$work/program.time")" MB
    figure export "program peak temporary disk use" "$(peak_megabytes "$work/program.disk")" MB
    figure export "program MP3 files written" "${#mp3s[@]}" files
    figure export "program audio" "$program_audio" s
    figure export "bare tools wall time" "$bare_wall" s
    figure export "ratio program / bare tools (wall)" "$(ratio "${wall[program]}" "$bare_wall")" ""
    figure export "ratio --jobs 1 / bare tools (wall)" "$(ratio "${wall[program1]}" "$bare_wall")" ""
    echo
    echo "Batch of $short documents of $short_pages pages, one command against the bare tools on each in turn"
    printf '  %-36s %s\n' \
        "program wall time:" "${wall[batch]} s" \
        "program MP3 files written:" "${#batch_mp3s[@]}" \
        "program peak memory:" "$(megabytes "$work/batch.time") MB" \
        "program peak temporary disk use:" "$(peak_megabytes "$work/batch.disk") MB" \
        "bare tools wall time:" "$batch_bare_wall s (pdftotext $bare_pdf s, espeak-ng $bare_speak s, lame $bare_encode s)" \
        "machine load while they ran:" "program $batch_load, bare tools $batch_bare_load" \
        "ratio program / bare tools:" "$(ratio "${wall[batch]}" "$batch_bare_wall") (wall), $(ratio "$(cpu "$work/batch.time")" "$bare_cpu") (CPU)"
    figure export "batch of $short: program wall time" "${wall[batch]}" s
    figure export "batch of $short: program CPU time" "$(cpu "$work/batch.time")" s
    figure export "batch of $short: program peak memory" "$(megabytes "$work/batch.time")" MB
    figure export "batch of $short: bare tools wall time" "$batch_bare_wall" s
}

# Manuals that no one here wrote, from Debian's documentation packages:
# typeset by three different tools, with contents pages, code, figures and
# running heads of their own kinds. Installed when missing, where that can
# be done; the book alone is measured otherwise.
manuals=(/usr/share/doc/gnuplot/gnuplot.pdf /usr/share/doc/asymptote/asymptote.pdf
    /usr/share/doc/octave/octave.pdf)
manual_packages=(gnuplot-doc asymptote-doc octave-doc)

# Installs the manuals' packages that are missing, where that can be done.
install_manuals() {
    local missing=() i
    # A build used as it is installs nothing either.
    [ "${ORVALEN_BENCH_PREBUILT:-}" != 1 ] || return 0
    for i in "${!manuals[@]}"; do
        [ -f "${manuals[$i]}" ] || missing+=("${manual_packages[$i]}")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        local sudo=()
        [ "$(id -u)" -eq 0 ] || sudo=(sudo -n)
        "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y \
            --no-install-recommends "${missing[@]}" >/dev/null 2>&1 ||
            echo "(the manuals' packages could not be installed: ${missing[*]})"
    fi
}

run_tidy() {
    local found=() i
    install_manuals
    for i in "${manuals[@]}"; do [ -f "$i" ] && found+=("$i"); done
    echo "== Tidying the text of a ${tidy_pages}-page book and of ${#found[@]} manuals"
    TMPDIR=$work "$bin/bench_tidy" "$tidy_pages" "${found[@]}"
}

run_marks() {
    echo "== Chapter marks of a saved file next to its sound"
    TMPDIR=$work "$bin/bench_chapter_marks" 12
}

run_timeleft() {
    local book_pages=${1:-30}
    echo "== The time left of a ${book_pages}-page book, foreseen against heard"
    "$tools/make_book" "$work/timeleft.pdf" "$book_pages" >/dev/null
    pdftotext "$work/timeleft.pdf" "$work/timeleft.txt"
    "$bin/bench_time_left" "$work/timeleft.txt" "$rate" "$voice"
}

run_places() {
    echo "== The listener's places file"
    TMPDIR=$work "$bin/bench_places"
}

run_pronunciations() {
    local book=$work/pron.pdf
    "$tools/make_book" "$book" "$pron_pages" >/dev/null
    "$bin/orvalen" --text "$book" >"$work/pron.txt"
    echo "== A pronunciation list of 1,000 entries on a ${pron_pages}-page book"
    "$bin/bench_pronunciations" "$work/pron.txt" | tee "$work/pron.out"
    figure pronunciations "apply, per million characters" \
        "$(sed -n 's/^  applying it to the whole text: .*(\([0-9.]*\) ms per million.*/\1/p' "$work/pron.out")" ms
}

# the median of numbers, one a line
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR == 0) print -1; else if (NR % 2) print v[(NR + 1) / 2]; else printf "%.1f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Opening Octave's manual and a book of open_pages pages: the whole text,
# the window and start-up (bench_open_book), then the command line's first
# sound against the bare tools' (first_sound, which records the test sink).
run_open() {
    install_manuals
    local docs=() octave=/usr/share/doc/octave/octave.pdf
    [ -f "$octave" ] && docs+=("$octave")
    "$tools/make_book" "$work/book.pdf" "$open_pages" >/dev/null
    "$tools/make_book" "$work/small.pdf" 3 >/dev/null
    docs+=("$work/book.pdf")
    echo "== Opening a big book: ${docs[*]##*/}"
    TMPDIR=$work "$bin/bench_open_book" "$work/small.pdf" "${docs[@]}" | tee "$work/open.out" ||
        echo "(bench_open_book: some runs failed, see above)"
    figure_table open <"$work/open.out"

    if [ -z "${ORVALEN_TEST_SINK:-}" ]; then
        echo "(no test sound server: the command line's first sound is not measured)"
        return
    fi
    echo "the command line: process start to the first sound at the test sink (3 runs, median)"
    local doc program bare i runs_program runs_bare
    for doc in "${docs[@]}"; do
        runs_program=() runs_bare=()
        for i in 1 2 3; do
            # Both start through sh, which expands their arguments itself.
            # shellcheck disable=SC2016
            program=$("$tools/first_sound" "$ORVALEN_TEST_SINK" \
                sh -c 'exec "$1" --speak "$2"' sh "$bin/orvalen" "$doc") || program=-1
            # shellcheck disable=SC2016
            bare=$("$tools/first_sound" "$ORVALEN_TEST_SINK" \
                sh -c 'pdftotext "$1" - | espeak-ng' sh "$doc") || bare=-1
            runs_program+=("$program") runs_bare+=("$bare")
        done
        program=$(printf '%s\n' "${runs_program[@]}" | median)
        bare=$(printf '%s\n' "${runs_bare[@]}" | median)
        printf '  %-52s %s\n' \
            "${doc##*/}: orvalen --speak:" "$program ms (runs: ${runs_program[*]})" \
            "${doc##*/}: pdftotext - | espeak-ng:" "$bare ms (runs: ${runs_bare[*]})" \
            "${doc##*/}: orvalen behind by:" "$(awk -v a="$program" -v b="$bare" 'BEGIN { printf "%.1f", a - b }') ms"
        figure open "${doc##*/}: orvalen --speak to the first sound" "$program" ms
        figure open "${doc##*/}: pdftotext - | espeak-ng to the first sound" "$bare" ms
    done
}

# A novel of about 1 MB as Markdown: chapters of varied sentences, with a
# note now and then. Written to $1.
write_novel() {
    awk -v chapters="$2" 'BEGIN {
        split("The ferry left at dawn with the salt and the letters for the town.|" \
              "Nobody expected the river to rise so quickly, least of all the ferryman.|" \
              "She folded the letter twice, put it in her coat, and walked into the rain.|" \
              "It was, as the old saying goes, a long way to go for a short answer.", s, "|")
        print "---\ntitle: The Salt Road\nauthor: A. Writer\n---\n"
        for (c = 1; c <= chapters; c++) {
            printf "# Chapter %d\n\n", c
            for (p = 1; p <= 40; p++) {
                line = ""
                for (i = 0; i < 6; i++) line = line s[(c + p + i) % 4 + 1] " "
                if (p % 10 == 0) line = line "[^" c "x" p "]"
                print line "\n"
                if (p % 10 == 0) printf "[^%dx%d]: A note on chapter %d.\n\n", c, p, c
            }
        }
    }' >"$1"
}

# Documents pandoc reads: a 1 MB EPUB novel of 60 chapters (or PAGES
# chapters) and a DOCX of 110 chapters (1.9 million characters; or PAGES *
# 110 / 60) written now, against pandoc's own run to plain text.
# shellcheck source=bench/batch.sh
source "$top/bench/batch.sh"

# The value of a "name value" line of a file, to a tenth: got FILE NAME;
# "-" for none.
got() {
    awk -v n="$2" '$1 == n { v = $2 } END { if (v == "") print "-"; else printf "%.1f\n", v }' \
        "$1" 2>/dev/null || echo -
}

run_documents() {
    if ! command -v pandoc >/dev/null; then
        echo "(pandoc is not installed: the documents part is skipped)"
        return
    fi
    write_novel "$work/novel.md" "$document_chapters"
    write_novel "$work/long.md" $((document_chapters * 110 / 60))
    pandoc "$work/novel.md" -o "$work/novel.epub"
    pandoc "$work/long.md" -o "$work/book.docx"
    echo "== Documents pandoc reads: novel.epub ($(du -k "$work/novel.epub" | cut -f1) KB)," \
        "book.docx ($(du -k "$work/book.docx" | cut -f1) KB, $(wc -c <"$work/long.md") characters)"
    local doc name i t0 runs
    for doc in "$work/novel.epub" "$work/book.docx"; do
        name=${doc##*/}
        runs=()
        for i in 1 2 3; do
            t0=$(now)
            pandoc "$doc" -t plain -o /dev/null
            runs+=("$(awk -v a="$t0" -v b="$(now)" 'BEGIN { printf "%.0f", (b - a) * 1000 }')")
        done
        printf '  %-58s %s ms (runs: %s)\n' "$name: pandoc -t plain:" \
            "$(printf '%s\n' "${runs[@]}" | median)" "${runs[*]}"
        figure documents "$name: pandoc -t plain" "$(printf '%s\n' "${runs[@]}" | median)" ms
        # The window in a process of its own, whose memory is sampled with
        # that of the tools it runs (pandoc): from choosing the document to
        # its first text in the box and to the whole text, the read button
        # then to the sound, the longest stall, and the peak memory.
        rm -f "$work/window.out" "$work/window.memory"
        TMPDIR=$work "$tools/tree_memory" "$work/window.memory" \
            "$bin/bench_open_book" -window "$doc" >"$work/window.out" ||
            echo "  ($name: the window's run failed, see above)"
        printf '  %-58s %s\n' \
            "$name: the window: first text in the box:" "$(got "$work/window.out" first-text) ms" \
            "$name: the window: the whole text in the box:" "$(got "$work/window.out" whole-text) ms" \
            "$name: the read button then, to the first sound:" "$(got "$work/window.out" first-sound) ms" \
            "$name: the longest event-loop stall meanwhile:" "$(got "$work/window.out" stall-max) ms" \
            "$name: peak memory, the window's process (VmHWM):" "$(got "$work/window.out" vmhwm-mb) MB" \
            "$name: peak memory, the largest process of all:" "$(got "$work/window.memory" largest-mb) MB" \
            "$name: peak memory, the window and its tools together:" "$(got "$work/window.memory" together-mb) MB"
        figure documents "$name: first text" "$(got "$work/window.out" first-text)" ms
        figure documents "$name: whole text" "$(got "$work/window.out" whole-text)" ms
        figure documents "$name: read button to first sound" "$(got "$work/window.out" first-sound)" ms
        figure documents "$name: longest stall" "$(got "$work/window.out" stall-max)" ms
        figure documents "$name: peak memory of the window's process" "$(got "$work/window.out" vmhwm-mb)" MB
        figure documents "$name: peak memory of the largest process" "$(got "$work/window.memory" largest-mb)" MB
        figure documents "$name: peak memory, window and tools together" "$(got "$work/window.memory" together-mb)" MB
    done
}

case $part in
    read) run_read ;;
    busy) run_busy ;;
    highlight) run_highlight ;;
    rate) run_rate ;;
    export) run_export ;;
    tidy) run_tidy ;;
    marks) run_marks ;;
    places) run_places ;;
    pronunciations) run_pronunciations ;;
    open) run_open ;;
    documents) run_documents ;;
    batch) run_batch "${2:-1000}" ;;
    voices) "$top/bench/voices.sh" "$build" "${2:-30}" ;;
    formats) "$top/bench/formats.sh" "$build" "${2:-300}" "${ORVALEN_BENCH_HOURS:-30}" ;;
    timeleft) run_timeleft "${2:-30}" ;;
    all)
        run_read
        echo
        run_busy
        echo
        run_highlight
        echo
        run_rate
        echo
        run_export
        echo
        run_tidy
        echo
        run_marks
        echo
        run_places
        echo
        run_pronunciations
        echo
        run_timeleft
        echo
        run_open
        echo
        run_documents
        echo
        run_batch "${2:-1000}"
        ;;
esac
