#!/usr/bin/env bash
# measure_score_io.sh - somatrix score writing a file, against the I/O floor of the same bytes and against
# /dev/null, at 1 and at all threads, with peak memory; then the time per score cell of --reference cdc, who
# and cdc-who on one thread.
# The floor is the scored output, mapped into memory beforehand, written to a new file by somatrix_write_floor
# in pieces of each size of a sweep (4 KiB to 16 MiB), and in 4 MiB pieces with the file's pages made ready
# ahead by other threads as somatrix score does for a new file ("4194304p"); the fastest pattern's time is
# the floor. Every file
# written is removed before the run that writes it, and every timed run starts after a sync, so that no run
# pays for freeing or writing back an earlier one's pages.
# Usage: bench/measure_score_io.sh [BUILD_DIR] [ROWS]   (default build/release, 10000000 rows). The input
# and outputs go to SOMATRIX_BENCH_DIR (default a new folder under /tmp, removed afterwards; about 8 GB for
# 10 million rows); SOMATRIX_BENCH_RUNS sets the timed runs of each case (default 3; the fastest is shown).
set -euo pipefail
build=${1:-build/release}
rows=${2:-10000000}
runs=${SOMATRIX_BENCH_RUNS:-3}
somatrix=$build/cli/somatrix
sheet=$build/bench/somatrix_sheet
floor_tool=$build/bench/somatrix_write_floor
for tool in "$somatrix" "$sheet" "$floor_tool" /usr/bin/time; do
    [ -x "$tool" ] || { echo "error: $tool not found; build the release preset first" >&2; exit 2; }
done
if [ -n "${SOMATRIX_BENCH_DIR:-}" ]; then
    work=$SOMATRIX_BENCH_DIR
    mkdir -p "$work"
else
    work=$(mktemp -d /tmp/somatrix-io.XXXXXX)
    trap 'rm -rf "$work"' EXIT
fi
cores=$(nproc)
sizes="4096 65536 262144 1048576 2097152 4194304 8388608 16777216 4194304p"

# One timed run of a command: "seconds peak-KiB". Status 1 (rows with unreadable fields) is a run.
timed() {
    local status=0
    rm -f "$work/out.csv"
    sync
    /usr/bin/time -f '%e %M' -o "$work/usage" "$@" 2>"$work/stderr" || status=$?
    if [ "$status" -gt 1 ]; then
        echo "error: $* exited with status $status:" >&2
        head -5 "$work/stderr" >&2
        exit 1
    fi
    cat "$work/usage"
}

# The fastest of the runs of a command: "seconds peak-KiB".
fastest() {
    local best= rss= seconds kilobytes
    for ((run = 0; run < runs; run++)); do
        read -r seconds kilobytes < <(timed "$@")
        [ -n "$seconds" ] || exit 1
        if [ -z "$best" ] || awk -v a="$seconds" -v b="$best" 'BEGIN { exit !(a < b) }'; then
            best=$seconds
            rss=$kilobytes
        fi
    done
    echo "$best $rss"
}

# A write pattern of the sweep in words: "4194304 bytes", "4194304 bytes, pages made ahead".
pattern() { if [ "${1%p}" != "$1" ]; then echo "${1%p} bytes, pages made ahead"; else echo "$1 bytes"; fi; }

# The smaller of two numbers.
smaller() { awk -v a="$1" -v b="$2" 'BEGIN { print (b == "" || a < b) ? a : b }'; }

"$sheet" cohort "$rows" >"$work/cohort.csv"
score=("$somatrix" score "$work/cohort.csv" --age-unit months)
"${score[@]}" --threads 1 -o "$work/reference.csv" 2>"$work/reference.messages" || [ $? -eq 1 ]
bytes=$(stat -c %s "$work/reference.csv")
echo "somatrix score, $rows rows ($(du -m "$work/cohort.csv" | cut -f1) MB in, $((bytes / 1000000)) MB out)," \
    "$cores cores, load average $(cut -d' ' -f1-3 /proc/loadavg) before"

echo "I/O floor: the same $bytes bytes written to a new file in pieces of (fastest of $runs):"
declare -A piece_best
for ((run = 0; run < runs; run++)); do
    # shellcheck disable=SC2086 # the sizes are words
    while read -r piece seconds; do
        best=${piece_best[$piece]:-}
        if [ -z "$best" ] || awk -v a="$seconds" -v b="$best" 'BEGIN { exit !(a < b) }'; then
            piece_best[$piece]=$seconds
        fi
    done < <("$floor_tool" "$work/reference.csv" "$work/floor.csv" $sizes)
done
floor=
for piece in $sizes; do
    seconds=${piece_best[$piece]}
    printf '  %-32s %7.2f s %8.0f MB/s\n' "$(pattern "$piece")" "$seconds" "$(awk -v b="$bytes" -v s="$seconds" 'BEGIN { print b / s / 1e6 }')"
    if [ -z "$floor" ] || awk -v a="$seconds" -v b="$floor" 'BEGIN { exit !(a < b) }'; then
        floor=$seconds
        floor_piece=$piece
    fi
done
echo "  floor: $floor s in $(pattern "$floor_piece")"

echo "somatrix score (fastest of $runs):"
printf '  %7s %12s %10s %10s %12s %12s  %s\n' threads "/dev/null s" "file s" "file/floor" "file/null" \
    "peak RSS KiB" output
for threads in 1 "$cores"; do
    # Runs to /dev/null and to the file by turns, so that a change in the machine's load falls on both.
    null= file= rss=0
    for ((run = 0; run < runs; run++)); do
        read -r seconds kilobytes < <(timed "${score[@]}" --threads "$threads" -o /dev/null)
        [ -n "$seconds" ] || exit 1
        null=$(smaller "$seconds" "$null")
        rss=$((kilobytes > rss ? kilobytes : rss))
        read -r seconds kilobytes < <(timed "${score[@]}" --threads "$threads" -o "$work/out.csv")
        [ -n "$seconds" ] || exit 1
        file=$(smaller "$seconds" "$file")
        rss=$((kilobytes > rss ? kilobytes : rss))
    done
    cp "$work/stderr" "$work/messages.$threads"
    if cmp -s "$work/out.csv" "$work/reference.csv" && cmp -s "$work/messages.$threads" "$work/reference.messages"; then
        same="same bytes and messages as one thread"
    else
        same="DIFFERENT from one thread"
    fi
    awk -v t="$threads" -v n="$null" -v f="$file" -v floor="$floor" -v k="$rss" -v same="$same" \
        'BEGIN { printf "  %7d %12.2f %10.2f %10.2f %12.2f %12d  %s\n", t, n, f, f / floor, f / n, k, same }'
done
rm -f "$work/out.csv"

echo "one thread to /dev/null by reference, time per score cell (score columns x rows):"
printf '  %-8s %8s %8s %10s %10s\n' reference seconds columns "ns/cell" "vs cdc"
inputs=$(head -1 "$work/cohort.csv" | tr ',' '\n' | wc -l)
cdc_ns=
for reference in cdc who cdc-who; do
    read -r seconds _ < <(fastest "${score[@]}" --threads 1 --reference "$reference" -o /dev/null)
    columns=$("${score[@]}" --reference "$reference" --columns | sed -n 's/^scores *//p' | tr ',' '\n' | wc -l)
    ns=$(awk -v s="$seconds" -v c="$columns" -v n="$rows" 'BEGIN { printf "%.2f", s * 1e9 / (c * n) }')
    [ -n "$cdc_ns" ] || cdc_ns=$ns
    awk -v r="$reference" -v s="$seconds" -v c="$columns" -v ns="$ns" -v base="$cdc_ns" \
        'BEGIN { printf "  %-8s %8.2f %8d %10.2f %10.2f\n", r, s, c, ns, ns / base }'
done
echo "  ($inputs input columns; load average after: $(cut -d' ' -f1-3 /proc/loadavg))"
