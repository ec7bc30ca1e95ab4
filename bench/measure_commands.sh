#!/usr/bin/env bash
# measure_commands.sh - times somatrix eval and somatrix score on generated inputs: formulas a second and
# peak memory for 10 thousand and 10 million lines, rows a second for a million-row cohort file.
# Usage: bench/measure_commands.sh [BUILD_DIR]   (default build/release; the inputs go to a temporary
# folder under /tmp and are removed afterwards; about a minute).
set -euo pipefail
build=${1:-build/release}
somatrix=$build/cli/somatrix
sheet=$build/bench/somatrix_sheet
for tool in "$somatrix" "$sheet" /usr/bin/time; do
    [ -x "$tool" ] || { echo "error: $tool not found; build the release preset first" >&2; exit 2; }
done
work=$(mktemp -d /tmp/somatrix-measure.XXXXXX)
trap 'rm -rf "$work"' EXIT
# One core, as a sheet is evaluated: SOMATRIX_BENCH_CORE, or the last one (the first takes interrupts).
pin=()
command -v taskset >/dev/null && pin=(taskset -c "${SOMATRIX_BENCH_CORE:-$(($(nproc) - 1))}")

# Prints "seconds peak_kilobytes" of one run, its output thrown away. Status 1 (some line or row
# rejected) is part of a run; anything else stops the measurement.
run() {
    local status=0
    /usr/bin/time -f '%e %M' -o "$work/usage" "${pin[@]}" "$@" >/dev/null 2>"$work/stderr" || status=$?
    if [ "$status" -gt 1 ]; then
        echo "error: $* exited with status $status:" >&2
        head -5 "$work/stderr" >&2
        exit 1
    fi
    tail -1 "$work/usage"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

echo "somatrix eval, typical formulas from a file (median of 3 runs):"
for lines in 10000 10000000; do
    "$sheet" formulas "$lines" >"$work/sheet.txt"
    : >"$work/times"; : >"$work/rss"
    for _ in 1 2 3; do
        read -r seconds kilobytes < <(run "$somatrix" eval "$work/sheet.txt")
        echo "$seconds" >>"$work/times"; echo "$kilobytes" >>"$work/rss"
    done
    seconds=$(median <"$work/times"); kilobytes=$(median <"$work/rss")
    eval "rss_$lines=$kilobytes"
    if [ "$lines" -ge 1000000 ]; then
        awk -v n="$lines" -v s="$seconds" -v k="$kilobytes" \
            'BEGIN { printf "  %9d lines: %.2f s, %.2f million formulas/s, peak RSS %d KiB\n", n, s, n / s / 1e6, k }'
    else
        printf '  %9d lines: peak RSS %d KiB (too short to time)\n' "$lines" "$kilobytes"
    fi
done
awk -v a="$rss_10000" -v b="$rss_10000000" \
    'BEGIN { printf "  peak RSS, 10 million lines over 10 thousand: %.3f\n", b / a }'

echo "somatrix score on one thread, a cohort CSV with every input column mapped (median of 3 runs):"
rows=1000000
"$sheet" cohort "$rows" >"$work/cohort.csv"
: >"$work/times"
for _ in 1 2 3; do
    read -r seconds kilobytes < <(run "$somatrix" score "$work/cohort.csv" -o "$work/scored.csv" --age-unit months --threads 1)
    echo "$seconds" >>"$work/times"
done
seconds=$(median <"$work/times")
awk -v n="$rows" -v s="$seconds" -v k="$kilobytes" \
    'BEGIN { printf "  %9d rows: %.2f s, %.0f thousand rows/s, peak RSS %d KiB\n", n, s, n / s / 1e3, k }'
