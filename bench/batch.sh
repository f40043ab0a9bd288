# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash disable=SC2154  # bin, tools, work and top are run.sh's
# Sourced by bench/run.sh, whose helpers (now, since, median) and folders
# ($bin, $work, $top) it uses: the batch figures (bench/run.sh batch
# [DOCUMENTS]). A collection of DOCUMENTS two-page documents (default 1,000)
# saved by contrib/parallel/save-collection with two job slots of
# `orvalen --save-mp3 --jobs 1` each, against one `orvalen --save-mp3` over
# all of them; what a document costs before any speech; the recipe killed
# half-way and run again; and the same command run once more over a
# finished collection.

# The median of 15 runs of a command, in milliseconds, printed as the figure
# LABEL: batch_cost LABEL COMMAND...
batch_cost() {
    local label=$1 ms
    shift
    ms=$(batch_ms "$@")
    printf '  %-58s %s ms\n' "$label:" "$ms"
    figure batch "$label" "$ms" ms
}

# The median of 15 runs of a command, in milliseconds.
batch_ms() {
    local i t0 runs=()
    for i in $(seq 15); do
        t0=$(now)
        "$@" >/dev/null 2>&1
        runs+=("$(awk -v a="$t0" -v b="$(now)" 'BEGIN { printf "%.1f", (b - a) * 1000 }')")
    done
    printf '%s\n' "${runs[@]}" | median
}
batch_lines() { if [ -f "$1" ]; then wc -l <"$1"; else echo 0; fi; }
batch_per_minute() { awk -v n="$1" -v s="$2" 'BEGIN { printf "%.0f", n * 60 / s }'; }

run_batch() {
    local count=$1 i shelf took t0 out session running before cut again
    export ORVALEN=$bin/orvalen

    # Ten shelves of copies of one two-page document, at a printed novel's
    # density; every name is different, so one output folder can take them all.
    "$tools/make_book" "$work/one.pdf" 2 >"$work/one.txt"
    for ((i = 0; i < count; i++)); do
        shelf=$work/source/shelf-$((i % 10))
        mkdir -p "$shelf"
        cp "$work/one.pdf" "$shelf/doc-$(printf %04d "$i").pdf"
    done
    "$bin/orvalen" --save-mp3 --jobs 1 --out "$work" "$work/one.pdf" >/dev/null 2>&1
    echo "== Batches: $count copies of a two-page PDF ($(cat "$work/one.txt")," \
        "$("$tools/mp3_duration" "$work/one.mp3" | awk '{ printf "%.0f", $1 }') s of speech)," \
        "$(nproc) cores"

    # What each document costs before a word is spoken.
    batch_cost "orvalen --version (process start)" "$bin/orvalen" --version
    batch_cost "pdfinfo alone" "$bin/pdfinfo" "$work/one.pdf"
    batch_cost "pdftotext alone" "$bin/pdftotext" "$work/one.pdf" -
    batch_cost "orvalen --text (start, pdfinfo, pdftotext)" "$bin/orvalen" --text "$work/one.pdf"
    batch_cost "orvalen --save-mp3 --skip-existing of a saved document" \
        "$bin/orvalen" --save-mp3 --skip-existing --out "$work" "$work/one.pdf"
    batch_cost "orvalen --save-mp3 --jobs 1 of the document" \
        "$bin/orvalen" --save-mp3 --jobs 1 --out "$work" "$work/one.pdf"

    # GNU parallel: two slots on this machine, one document a job.
    echo "2/:" >"$work/machines"
    batch_recipe() { "$top/contrib/parallel/save-collection" "$work/machines" "$work/source" "$1"; }
    t0=$(now)
    batch_recipe "$work/parallel" >/dev/null 2>&1
    took=$(since "$t0" "$(now)")
    printf '  %-58s %s s, %s documents a minute\n' "save-collection, 2 slots of --jobs 1:" "$took" \
        "$(batch_per_minute "$count" "$took")"
    figure batch "save-collection, 2 slots of --jobs 1" "$took" s
    # The jobs' own time, as the job log has it, and what is left for GNU
    # parallel's own work between them.
    awk -F'\t' -v took="$took" 'NR > 1 { sum += $4; n++ }
        END { printf "  %-58s %.0f ms a job; GNU parallel between jobs: %.1f ms a job\n",
            "the job log:", sum / n * 1000, (took * 2 - sum) / n * 1000 }' "$work/parallel/joblog"
    figure batch "the job log: a job's own time" \
        "$(awk -F'\t' 'NR > 1 { sum += $4; n++ } END { if (n) printf "%.0f", sum / n * 1000 }' \
            "$work/parallel/joblog")" ms

    # One program over every document, its encoders shared.
    mkdir -p "$work/one-run"
    t0=$(now)
    (cd "$work/source" && "$bin/orvalen" --save-mp3 --out "$work/one-run" \
        --files-from "$work/parallel/documents.list" --null >/dev/null 2>&1) || true
    took=$(since "$t0" "$(now)")
    printf '  %-58s %s s, %s documents a minute (%s saved)\n' "one orvalen --save-mp3 over all:" \
        "$took" "$(batch_per_minute "$count" "$took")" "$(find "$work/one-run" -name '*.mp3' | wc -l)"
    figure batch "one orvalen --save-mp3 over all" "$took" s

    # The recipe killed half-way, every process at once as when the machine is
    # lost, then run again with the same command.
    out=$work/killed
    mkdir -p "$out"
    setsid "$top/contrib/parallel/save-collection" "$work/machines" "$work/source" "$out" \
        >/dev/null 2>&1 &
    session=$!
    while [ "$(batch_lines "$out/report.jsonl")" -lt $((count / 2)) ] && kill -0 "$session" 2>/dev/null; do
        sleep 0.05
    done
    running=$(pgrep -s "$session" -x orvalen | wc -l || true)
    # (The shell's own notice of the killed job is not a figure.)
    exec 3>&2 2>/dev/null
    pkill -KILL -s "$session" || true
    wait "$session" || true
    exec 2>&3 3>&-
    before=$(grep -c '"status":"saved"' "$out/report.jsonl" || true)
    cut=$(find "$out" -name '*.mp3' | wc -l)
    t0=$(now)
    batch_recipe "$out" >/dev/null 2>&1
    took=$(since "$t0" "$(now)")
    again=$(tail -n +$((before + 1)) "$out/report.jsonl" | grep -c '"status":"saved"' || true)
    # The documents under way when the machine was lost are the work done twice.
    printf '  %-58s %s saved, %s under way (done twice), %s MP3 files on disk\n' \
        "killed half-way:" "$before" "$running" "$cut"
    printf '  %-58s %s s; %s saved, %s skipped; saved twice: %s\n' "run again:" "$took" "$again" \
        "$(tail -n +$((before + 1)) "$out/report.jsonl" | grep -c '"status":"skipped"' || true)" \
        "$((before + again - count))"
    figure batch "run again after the kill" "$took" s

    # The same command once more without its job log: every document is
    # looked at, and found saved whole.
    rm "$out/joblog"
    t0=$(now)
    batch_recipe "$out" >/dev/null 2>&1
    took=$(since "$t0" "$(now)")
    printf '  %-58s %s s, %s ms a document\n' "all $count found saved (no job log):" "$took" \
        "$(awk -v s="$took" -v n="$count" 'BEGIN { printf "%.0f", s * 1000 / n }')"
    figure batch "all found saved (no job log)" "$took" s
}
