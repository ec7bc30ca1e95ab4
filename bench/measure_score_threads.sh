#!/usr/bin/env bash
# measure_score_threads.sh - somatrix score on a generated cohort file at 1, 2, 4, 8 and all threads: rows a
# second, speed-up over one thread, peak memory, and each output compared byte for byte with one thread's.
# The timed runs write to /dev/null, so that the disk does not set the pace; one more run a thread count
# writes a file for the comparison.
# Usage: bench/measure_score_threads.sh [BUILD_DIR] [ROWS]   (default build/release, 10000000 rows; the
# input and outputs go to a temporary folder under /tmp, about 2.5 GB for 10 million rows, and are removed
# afterwards). SOMATRIX_BENCH_RUNS sets the timed runs a thread count (default 3; the fastest is shown).
set -euo pipefail
build=${1:-build/release}
rows=${2:-10000000}
runs=${SOMATRIX_BENCH_RUNS:-3}
somatrix=$build/cli/somatrix
sheet=$build/bench/somatrix_sheet
for tool in "$somatrix" "$sheet" /usr/bin/time; do
    [ -x "$tool" ] || { echo "error: $tool not found; build the release preset first" >&2; exit 2; }
done
work=$(mktemp -d /tmp/somatrix-threads.XXXXXX)
trap 'rm -rf "$work"' EXIT
cores=$(nproc)

"$sheet" cohort "$rows" >"$work/cohort.csv"
echo "somatrix score, $rows rows ($(du -m "$work/cohort.csv" | cut -f1) MB), $cores cores, load average" \
    "$(cut -d' ' -f1-3 /proc/loadavg) before:"
printf '  %7s %9s %14s %9s %14s  %s\n' threads seconds "rows/s" speed-up "peak RSS KiB" output
single=
for threads in 1 2 4 8 "$cores"; do
    best=
    for ((run = 0; run < runs; run++)); do
        status=0
        /usr/bin/time -f '%e %M' -o "$work/usage" "$somatrix" score "$work/cohort.csv" -o /dev/null \
            --age-unit months --threads "$threads" 2>"$work/stderr" || status=$?
        if [ "$status" -gt 1 ]; then
            echo "error: somatrix score --threads $threads exited with status $status:" >&2
            head -5 "$work/stderr" >&2
            exit 1
        fi
        read -r seconds kilobytes <"$work/usage"
        if [ -z "$best" ] || awk -v a="$seconds" -v b="$best" 'BEGIN { exit !(a < b) }'; then
            best=$seconds
            rss=$kilobytes
        fi
    done
    status=0
    "$somatrix" score "$work/cohort.csv" -o "$work/out.csv" --age-unit months --threads "$threads" \
        2>"$work/messages.$threads" || status=$?
    [ "$status" -le 1 ] || { echo "error: somatrix score --threads $threads exited with status $status" >&2; exit 1; }
    if [ "$threads" = 1 ]; then
        single=$best
        mv "$work/out.csv" "$work/single.csv"
        same="(reference)"
    elif cmp -s "$work/out.csv" "$work/single.csv" && cmp -s "$work/messages.$threads" "$work/messages.1"; then
        same="same bytes and messages"
    else
        same="DIFFERENT from 1 thread"
    fi
    awk -v t="$threads" -v n="$rows" -v s="$best" -v one="$single" -v k="$rss" -v same="$same" \
        'BEGIN { printf "  %7d %9.2f %14.0f %8.2fx %14d  %s\n", t, s, n / s, one / s, k, same }'
done
echo "  load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
