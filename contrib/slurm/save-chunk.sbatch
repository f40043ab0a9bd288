#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
#SBATCH --job-name=orvalen
#SBATCH --cpus-per-task=1
#SBATCH --requeue
#
# One task of the job array submit-collection makes: saves its chunk of the
# document list as audio files in the format the options ask for (MP3
# unless --format says otherwise), each document's in a folder of its own
# under OUTPUT (shelf/book.pdf into OUTPUT/shelf/book/).
#
# Usage: sbatch --array=0-K save-chunk.sbatch LIST SOURCE OUTPUT CHUNK [ORVALEN OPTION]...
#
# A task stopped by the scheduler (SIGTERM at its time limit, or scancel)
# lets Orvalen remove its unfinished files; a task whose machine was lost
# leaves cut-off files behind. Either way, the same submission made again
# finds the documents saved whole (--skip-existing) and does only the rest.
set -uo pipefail

if [ $# -lt 4 ] || [ -z "${SLURM_ARRAY_TASK_ID:-}" ]; then
    echo "Usage: sbatch --array=0-K ${0##*/} LIST SOURCE OUTPUT CHUNK [ORVALEN OPTION]..." >&2
    exit 2
fi
list=$1
source=$2
output=$3
chunk=$4
shift 4

mapfile -d '' documents < <(tail -z -n +$((SLURM_ARRAY_TASK_ID * chunk + 1)) "$list" |
    head -z -n "$chunk")

status=0
for document in "${documents[@]}"; do
    folder=$output/${document%.*}
    mkdir -p "$folder" &&
        "${ORVALEN:-orvalen}" --save-mp3 --jobs "${SLURM_CPUS_PER_TASK:-1}" --skip-existing \
            --report "$output/report.jsonl" "$@" --out "$folder" "$source/$document"
    saved=$?
    # A mistake in the options, or a signal, ends the task; a document that
    # failed does not stop the others, and fails the task at the end.
    if [ "$saved" -eq 2 ] || [ "$saved" -ge 128 ]; then exit "$saved"; fi
    [ "$saved" -eq 0 ] || status=1
done
exit "$status"
