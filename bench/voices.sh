#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The voices side by side: for each English voice of every engine, the time
# from `orvalen --speak` to its first sound, how many times faster than real
# time it synthesizes, and how many words of a few paragraphs of a book
# Debian's speech recogniser (pocketsphinx, pocketsphinx-en-us) mishears when
# the voice speaks them at rate 0; then a book of PAGES pages saved with each
# engine's most natural English voice, against the engine's own command-line
# tool followed by lame.
#
#   bench/voices.sh BUILD_DIR [PAGES]     (PAGES default 30)
#
# Called by bench/run.sh voices, which starts the sound server and, when the
# test script's private Speech Dispatcher is wanted, that too. Figures only.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$1
pages=${2:-30}
bin=$build/bin
work=$(mktemp -d "${TMPDIR:-/tmp}/orvalen-voices.XXXXXX")
trap 'rm -rf "$work"' EXIT
passage=$top/bench/data/passage.txt
sink=${ORVALEN_TEST_SINK:-test_sink}

now() { date +%s.%N; }
since() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", b - a }'; }
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR == 0) print -1; else if (NR % 2) print v[(NR + 1) / 2]; else printf "%.1f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# The words as a recogniser writes them: lower case, letters and apostrophes.
words() { tr '[:upper:]' '[:lower:]' | tr -c "a-z'\n" ' ' | tr -s ' ' '\n' | sed '/^$/d'; }

# The share of the reference's words that the hypothesis gets wrong
# (substituted, left out or added), by the edit distance between the two.
word_error() {
    python3 - "$1" "$2" <<'PY'
import sys
ref = open(sys.argv[1]).read().split()
hyp = open(sys.argv[2]).read().split()
prev = list(range(len(hyp) + 1))
for i, r in enumerate(ref, 1):
    cur = [i] + [0] * len(hyp)
    for j, h in enumerate(hyp, 1):
        cur[j] = min(prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + (r != h))
    prev = cur
print("%.1f" % (100.0 * prev[-1] / max(1, len(ref))))
PY
}

# The English voices: engine, identifier and whether it saves, tab-separated.
english_voices() {
    "$bin/orvalen" --list-voices | awk -F'\t' '$3 ~ /^en/ {
        # espeak-ng lists many English voices: its American one stands for them.
        if ($1 == "espeak-ng" && $2 != "gmw/en-US") next
        print $1 "\t" $2 "\t" $4 }'
}

recognise() {
    local wav=$1 out=$2
    pocketsphinx_continuous -infile "$wav" -logfn /dev/null 2>/dev/null | words >"$out"
}

english_voices >"$work/voices.tsv"
# ORVALEN_BENCH_BOOK_ONLY=1 leaves out the voices' figures, for the book alone.
[ "${ORVALEN_BENCH_BOOK_ONLY:-}" = 1 ] && : >"$work/passage-voices.tsv" ||
    cp "$work/voices.tsv" "$work/passage-voices.tsv"
words <"$passage" >"$work/reference.txt"
echo "== Voices: $(wc -w <"$work/reference.txt") words of a book, at rate 0"
printf '%-20s %-40s %10s %12s %10s\n' engine voice "first (ms)" "x real time" "misheard"
while IFS=$'\t' read -r engine id saves; do
    first=()
    for _ in 1 2 3; do
        first+=("$("$bin/first_sound" "$sink" "$bin/orvalen" --speak --voice "$id" --rate 0 \
            "$passage" || echo -1)")
    done
    first_ms=$(printf '%s\n' "${first[@]}" | median)
    speed=-
    error=-
    if [ "$saves" = yes ]; then
        mkdir -p "$work/$engine"
        t0=$(now)
        "$bin/orvalen" --save-mp3 --out "$work/$engine" --voice "$id" --rate 0 --volume 100 \
            --jobs 1 "$passage" >/dev/null
        t1=$(now)
        mp3=$work/$engine/passage.mp3
        seconds=$("$bin/mp3_duration" "$mp3")
        speed=$(awk -v s="$seconds" -v w="$(since "$t0" "$t1")" 'BEGIN { printf "%.0f", s / w }')
        lame --quiet --decode "$mp3" "$work/decoded.wav"
        sox "$work/decoded.wav" -r 16000 -c 1 -b 16 "$work/16k.wav"
        recognise "$work/16k.wav" "$work/heard.txt"
        error=$(word_error "$work/reference.txt" "$work/heard.txt")%
        rm -rf "$work/$engine"
    fi
    printf '%-20s %-40s %10s %12s %10s\n' "$engine" "$id" "$first_ms" "$speed" "$error"
done <"$work/passage-voices.tsv"
echo "(x real time: the whole save of the passage, MP3 encoding included, one encoder;"
echo " a voice that only reads aloud cannot save, so it has no speed or recognition figure)"

# The book through the engine's own tool, then lame, one after the other.
bare_save() {
    local engine=$1 txt=$2 wav=$work/bare.wav
    case $engine in
        espeak-ng) espeak-ng -v en-us -w "$wav" -f "$txt" ;;
        Flite) flite -voice slt -f "$txt" -o "$wav" ;;
        Festival) text2wave -eval '(voice_cmu_us_slt_arctic_hts)' "$txt" -o "$wav" ;;
        *) return 1 ;;
    esac
    lame --quiet -h "$wav" "$work/bare.mp3"
    rm -f "$wav" "$work/bare.mp3"
}

QT_QPA_PLATFORM=offscreen "$bin/make_book" "$work/book.pdf" "$pages" >/dev/null
"$bin/orvalen" --text "$work/book.pdf" >"$work/book.txt"
echo
echo "== A book of $pages pages ($(wc -c <"$work/book.txt") characters) saved, against the bare tools"
printf '%-12s %-34s %12s %12s %12s %8s\n' engine voice "hours" "program (s)" "bare (s)" ratio
for wanted in Festival Flite espeak-ng; do
    # The engine's first English voice that saves: the list puts its most
    # natural one first.
    id=$(awk -F'\t' -v e="$wanted" '$1 == e && $3 == "yes" { print $2; exit }' "$work/voices.tsv")
    [ -n "$id" ] || continue
    mkdir -p "$work/out"
    t0=$(now)
    "$bin/orvalen" --save-mp3 --out "$work/out" --voice "$id" --rate 0 --volume 100 \
        "$work/book.pdf" >/dev/null
    t1=$(now)
    hours=$(awk -v s="$("$bin/mp3_duration" "$work"/out/*.mp3)" 'BEGIN { printf "%.2f", s / 3600 }')
    rm -rf "$work/out"
    t2=$(now)
    bare_save "$wanted" "$work/book.txt"
    t3=$(now)
    program=$(since "$t0" "$t1")
    bare=$(since "$t2" "$t3")
    printf '%-12s %-34s %12s %12s %12s %8s\n' "$wanted" "$id" "$hours" "$program" "$bare" \
        "$(awk -v a="$program" -v b="$bare" 'BEGIN { printf "%.2f", a / b }')"
done
